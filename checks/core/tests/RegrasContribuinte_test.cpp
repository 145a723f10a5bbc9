/*
 * Runs the taxpayer checks against declarations stored in a fixture database and compares what
 * they leave in the shared context: the item list and the stop flag. For each table row the
 * previous taxpayer and declaration are deleted, new ones are stored, and NroQOR is pointed at the
 * new declaration before ConsisteContribuinte runs. An item's key joins a letter and a field name,
 * and the last test looks up the explanation that belongs to such a letter.
 */
#include "checks/core/Contexto.h"
#include "checks/core/RegrasContribuinte.h"
#include "checks/core/tests/DeclaracaoFixture.h"
#include "platform/ContextKeys.h"
#include "platform/Settings.h"
#include "platform/db/Database.h"

#include <gtest/gtest.h>

namespace {

using namespace Hulvane;
using platform::Value;

class TaxpayerRules : public ::testing::Test {
protected:
    // googletest builds a new TaxpayerRules object for each test, so this member is constructed
    // afresh and destroyed with it.
    Hulvane::test::DeclaracaoFixture fixture;
};

TEST_F(TaxpayerRules, RegimeMonthAndRegistrationOfTheDeclarationUnderCheck)
{
    const Value cnpj = QStringLiteral("11.222.333/0001-81");
    const Value cnae = QStringLiteral("5211-7/01");
    // The input mask with no digit typed is neither null nor empty text, yet the cases expect the
    // same item for it as for null.
    const Value semCnpj = QStringLiteral("__.___.___/____-__");
    const Value semCnae = QStringLiteral("____-_/__");
    struct Case {
        const char* caso;
        const char16_t* ie;
        const char16_t* regime;
        QDate ref1;
        Value cnpj;
        Value cnae;
        const char16_t* chave; // empty: no item
        bool parar;
    };
    const Case cases[] = {
        {"RES up to 12/2000", u"100000020117", u"02", QDate(2000, 12, 20), cnpj, cnae, u"", false},
        {"RES from 01/2001", u"100000020117", u"02", QDate(2001, 1, 20), cnpj, cnae, u"X:Referência", true},
        {"RES from 01/2001, registration not read", u"100000020117", u"02", QDate(2001, 1, 20), Value::null(),
         Value::null(), u"X:Referência", true},
        {"Vardeno-ST from 07/2000", u"100000020117", u"04", QDate(2000, 7, 20), cnpj, cnae, u"", false},
        {"Vardeno-ST up to 06/2000", u"100000020117", u"04", QDate(2000, 6, 20), cnpj, cnae, u"Y:Referência",
         true},
        {"Dispensado, registration not read", u"100000020117", u"03", QDate(2012, 3, 20), Value::null(),
         Value::null(), u"", false},
        {"no CNPJ", u"100000020117", u"01", QDate(2012, 3, 20), Value::null(), cnae, u"H:CNPJ", false},
        {"CNPJ as the empty mask", u"100000020117", u"01", QDate(2012, 3, 20), semCnpj, cnae, u"H:CNPJ",
         false},
        {"no CNPJ nor CNAE", u"100000020117", u"01", QDate(2012, 3, 20), Value::null(), Value::null(),
         u"I:CNAE", false},
        {"CNAE as the empty mask", u"100000020117", u"01", QDate(2012, 3, 20), cnpj, semCnae, u"I:CNAE",
         false},
        {"CNPJ of wrong check digits is filled", u"100000020117", u"01", QDate(2012, 3, 20),
         Value(QStringLiteral("11.222.333/0001-99")), cnae, u"", false},
        {"national ST, complete", u"800000000019", u"01", QDate(2012, 3, 20), cnpj, cnae, u"", false},
        {"national ST without CNAE", u"800000000019", u"01", QDate(2012, 3, 20), cnpj, semCnae,
         u"V:ContribuinteSTNacional", false},
    };
    // Another declaration is selected elsewhere: its regime and month play no part.
    platform::Settings::write(platform::context::RegTribAtual, QStringLiteral("04"));
    platform::Settings::write(platform::context::RefAtual, QStringLiteral("01/1999"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caso);
        const QString ie = QString::fromUtf16(c.ie);
        // Cases reuse registration 100000020117 with other CNPJ and CNAE values, so the rows of
        // the previous case must go first.
        fixture.banco->execute(QStringLiteral(R"(DELETE FROM "tblQOR")"));
        fixture.banco->execute(QStringLiteral(R"(DELETE FROM "tblContribuinte")"));
        fixture.contribuinte(ie, c.cnpj, c.cnae);
        Contexto& ctx = contexto();
        ctx.NroQOR = fixture.declaracao(ie, QString::fromUtf16(c.regime), c.ref1);
        // The context outlives a pass of the loop, so items left by the previous case would spoil
        // the count.
        ctx.itens.esvazia();
        // Starting from the opposite value makes the later comparison fail if the flag is left
        // untouched. It also shows that a raised flag does not keep this group from running: the H
        // case starts raised and still gets its item.
        ctx.parar = !c.parar; // the group sets it either way

        ConsisteContribuinte();

        const QString chave = QString::fromUtf16(c.chave);
        if (chave.isEmpty()) {
            EXPECT_EQ(ctx.itens.Count(), 0);
        } else {
            // An assertion rather than an expectation, because the next checks read items 1 and 2.
            ASSERT_EQ(ctx.itens.Count(), 2);
            EXPECT_EQ(ctx.itens.Item(1),
                      (QStringList{QStringLiteral("Contribuinte"), QStringLiteral("Contribuinte ")}));
            // The label is the key without its letter and colon: "X:Referência" gives
            // "Referência".
            EXPECT_EQ(ctx.itens.Item(2), (QStringList{QStringLiteral("Contribuinte"), chave, chave.mid(2)}));
        }
        EXPECT_EQ(ctx.parar, c.parar);
        EXPECT_FALSE(ctx.bloqueio);
    }
}

TEST_F(TaxpayerRules, NothingWithoutAnOpenFileOrARow)
{
    Contexto& ctx = contexto();
    // No declaration is stored in this test, so the number matches no row; the run must still
    // lower the flag raised below.
    ctx.NroQOR = std::int32_t(4711);
    ctx.parar = true;
    ConsisteContribuinte();
    EXPECT_EQ(ctx.itens.Count(), 0);
    EXPECT_FALSE(ctx.parar);

    // Nothing here creates this file, so the second run has no database to read.
    platform::Settings::write(platform::context::DbAtual, fixture.path(QStringLiteral("nenhum.mdb")));
    ConsisteContribuinte();
    EXPECT_EQ(ctx.itens.Count(), 0);
}

TEST_F(TaxpayerRules, ExplanationsByLetter)
{
    EXPECT_EQ(ExplicaContribuinte(QStringLiteral("H")), QStringLiteral("Preencha o CNJP!"));
    EXPECT_EQ(ExplicaContribuinte(QStringLiteral("I")), QStringLiteral("Preencha o CNAE!"));
    EXPECT_EQ(ExplicaContribuinte(QStringLiteral("Q")), QStringLiteral("CNAE inválido para a referência!"));
    EXPECT_EQ(
        ExplicaContribuinte(QStringLiteral("V")),
        QStringLiteral("Contribuintes com Inscrição Estadual iniciando com o dígito 8 (ST-Nacional) não "
                       "podem entregar a apuração no programa QOR!"));
    EXPECT_EQ(ExplicaContribuinte(QStringLiteral("X")),
              QStringLiteral("Contribuintes com Regime Tributário = RES só podem existir para Referências "
                             "iguais ou anteriores 12/2000!"));
    EXPECT_EQ(ExplicaContribuinte(QStringLiteral("Y")),
              QStringLiteral("Contribuintes com Regime Tributário = Vardeno-ST só podem existir para "
                             "Referências iguais ou posteriores a 07/2000!"));
    // A letter without a text gives an empty string; Qt compares null and empty strings as equal.
    EXPECT_EQ(ExplicaContribuinte(QStringLiteral("A")), QString());
}

} // namespace
