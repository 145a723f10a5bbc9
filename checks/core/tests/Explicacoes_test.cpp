/*
 * Checks which item keys podeAlternar lets through under which permission and what explicaNo
 * answers for a node. Both work with the permissions in the process-wide contexto(), so each test
 * resets it before and after and sets the flags itself.
 */
#include "checks/core/Contexto.h"
#include "checks/core/Explicacoes.h"

#include <gtest/gtest.h>

namespace {

using namespace Hulvane;

TEST(DoubleClickPermissions, EachLetterFollowsItsPermission)
{
    Contexto::resetForTests();
    struct Case {
        const char16_t* chaves;
        bool Permissoes::*permissao; // nullptr: none
        bool semPermissao;
    };
    const Case cases[] = {
        {u"AO", &Permissoes::cfops, false},
        {u"B", &Permissoes::zfmAlc, false},
        {u"C", &Permissoes::saidasInterestaduais, false},
        {u"D", &Permissoes::entradasInterestaduais, false},
        {u"EJ", &Permissoes::torlu, false},
        {u"FLMN", &Permissoes::apuracao, false},
        {u"K", &Permissoes::saldoCredorST, false},
        {u"HIVXY", &Permissoes::contribuinte, false},
        {u"PRSTUW", nullptr, false},
        {u"1Z", nullptr, true},
    };
    Permissoes& permissoes = contexto().permissoes;
    for (const Case& c : cases) {
        // Each letter is a case of its own: AO is tried as A:x and O:x.
        for (const QChar letra : QString::fromUtf16(c.chaves)) {
            const QString chave = QString(letra) + QStringLiteral(":x");
            SCOPED_TRACE(chave.toStdString());
            // Clears the flag set for the previous letter, which could otherwise let this one
            // through.
            permissoes = {};
            EXPECT_EQ(podeAlternar(chave), c.semPermissao);
            if (c.permissao != nullptr) {
                permissoes.*c.permissao = true;
                EXPECT_TRUE(podeAlternar(chave));
            }
        }
    }
    EXPECT_TRUE(podeAlternar(QString()));
    // A refused CNAE never: the taxpayer permission is cleared first.
    permissoes.contribuinte = true;
    // The order matters: the flag checked next is cleared by this call, which refuses although the
    // permission was set.
    EXPECT_FALSE(podeAlternar(QStringLiteral("Q:Cnae")));
    EXPECT_FALSE(permissoes.contribuinte);
    Contexto::resetForTests();
}

TEST(NodeExplanations, TaxpayerItemsClearTheTaxpayerPermission)
{
    Contexto::resetForTests();
    // Set first, so that the false below can only come from explicaNo.
    contexto().permissoes.contribuinte = true;
    EXPECT_EQ(explicaNo({QStringLiteral("I:CNAE"), QStringLiteral("CNAE"), QStringLiteral("Contribuinte"),
                         QStringLiteral("Contribuinte\\CNAE")}),
              QStringLiteral("Preencha o CNAE!"));
    EXPECT_FALSE(contexto().permissoes.contribuinte);
    EXPECT_EQ(explicaNo({QStringLiteral("Contribuinte"), QStringLiteral("Contribuinte"), {}, {}}), QString());
    Contexto::resetForTests();
}

} // namespace
