/*
 * Runs the consistency check from the main window's menu and compares three results: what its
 * screen shows, which messages are given and what is stored in the declaration's row. The fixture
 * loads a declaration that should pass, and a test may spoil the data before calling consistir().
 * That helper triggers the menu, lets the test inspect the modal screen and closes it. Only then
 * does the test read the row again through coluna().
 */
#include "checks/ctl_Consistir.h"
#include "editors/Vendrasc/ctl_Contribuinte.h"
#include "platform/ContextKeys.h"
#include "platform/Installation.h"
#include "platform/Value.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/testing/ClippedTexts.h"
#include "platform/testing/Windows.h"
#include "shell/FormMORV.h"
#include "shell/MenuContribuinte.h"
#include "shell/Menus.h"
#include "shell/frmConsistirNormal.h"
#include "shell/tests/JanelaPrincipalTest.h"
#include "utility/reference/RefInterface.h"

#include <QAction>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

using platform::Value;

constexpr auto IeConsistida = u"123456785119";

// The main window with a declaration of March 2012 loaded, as after the reference menus.
class CheckThroughTheMenu : public QOR::test::JanelaPrincipalTest {
protected:
    // The rows are stored first, then the window selects the taxpayer and after it the reference.
    // The two closing assertions stop a test whose declaration was not loaded or whose menu is
    // disabled, since nothing after that would mean anything.
    void SetUp() override
    {
        JanelaPrincipalTest::SetUp();
        chavesDeAutenticacao();
        const QString ie = QString::fromUtf16(IeConsistida);
        contribuinte(ie);
        banco->execute(QStringLiteral(R"(UPDATE "tblContribuinte" SET "CNPJ" = ?)"),
                       {QStringLiteral("11.222.333/0001-81")});
        nro = declaracao(ie, QStringLiteral("03/2012"), QStringLiteral("01"), 1);
        // Consistente starts at 0, so a true value found later must come from the check.
        banco->execute(QStringLiteral(R"(UPDATE "tblQOR" SET "OrigemPrefDig" = '0', "Consistente" = 0)"));
        janela->show();
        platform::Settings::write(platform::context::IEAtual, ie);
        janela->ctl_Contribuinte().setIE(ie);
        QOR::MenuContribuinte(*janela).MostrarContribuinte();
        platform::Settings::write(platform::context::RefAtual, QStringLiteral("03/2012"));
        janela->referencias().setIE(ie);
        janela->referencias().SelecionarRefLote(ie, QStringLiteral("03/2012"));
        ASSERT_EQ(janela->estado().NroQORAtual, nro);
        ASSERT_TRUE(janela->menus().mnConsistir->isEnabled());
    }

    // Builds a new recordset at each call, so it sees what the check has just stored for the
    // declaration numbered nro.
    Value coluna(const QString& nome) const
    {
        return platform::db::Recordset::matching(banco, QStringLiteral("tblQOR"),
                                                 {{QStringLiteral("NroQOR"), nro}})
            .field(nome);
    }

    // Opens the check from the menu; `naTela` acts on its screen, then the screen's close button closes it.
    void consistir(const std::function<void(Hulvane::ctl_Consistir&)>& naTela)
    {
        // Set inside the handler and tested at the end. Without it, a window that never opened
        // would skip all the inner expectations and the test would still pass.
        bool mostrada = false;
        // The handler has to be in place before the menu is triggered, because the modal window is
        // dealt with while trigger() is still running.
        platform::test::whenModalShown<QOR::frmConsistirNormal>([&](QOR::frmConsistirNormal& janelaCheck) {
            mostrada = true;
            EXPECT_EQ(janelaCheck.windowTitle(), QStringLiteral("Consistir "));
            naTela(*janelaCheck.ctl_Consistir1);
            // The window, its help texts and what the tree shows fit the smallest screen.
            EXPECT_LE(janelaCheck.frameGeometry().width(), 800);
            EXPECT_LE(janelaCheck.frameGeometry().height(), 600);
            // Child rows are opened first so that their texts are measured for clipping too, not
            // only the top level.
            janelaCheck.ctl_Consistir1->ListaDeLocais->expandAll();
            const QStringList cortados = platform::test::clippedTexts(janelaCheck);
            EXPECT_TRUE(cortados.isEmpty()) << cortados.join(u'\n').toStdString();
            QTest::mouseClick(janelaCheck.ctl_Consistir1->butFechar, Qt::LeftButton);
            EXPECT_FALSE(janelaCheck.isVisible());
        });
        janela->menus().mnConsistir->trigger();
        EXPECT_TRUE(mostrada);
    }

    // Number of the declaration under test, given by SetUp and used as the key in coluna().
    std::int32_t nro = 0;
};

TEST_F(CheckThroughTheMenu, ACleanDeclarationIsConsistentAndClosingStampsIt)
{
    consistir([](Hulvane::ctl_Consistir& tela) {
        EXPECT_EQ(tela.Mensagem->toPlainText(), QStringLiteral("Esta referência de QOR está Consistente!"));
        EXPECT_EQ(tela.ListaDeLocais->topLevelItemCount(), 0);
    });
    // Comparing the whole list also proves that no other message was given.
    EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral("Consistência efetuada com sucesso!")});
    EXPECT_EQ(coluna(QStringLiteral("Consistente")), Value(true));
    EXPECT_EQ(coluna(QStringLiteral("Autenticação")).textOrEmpty().size(), 32);
    EXPECT_NE(coluna(QStringLiteral("Autenticação")), Value::null());
}

TEST_F(CheckThroughTheMenu, AMissingCnpjIsCriticalAndLeavesTheDeclarationNotConsistent)
{
    // The window has already loaded the taxpayer with a CNPJ, so the expected failure depends on
    // the check seeing the stored row as it is now.
    banco->execute(QStringLiteral(R"(UPDATE "tblContribuinte" SET "CNPJ" = NULL)"));
    consistir([](Hulvane::ctl_Consistir& tela) {
        EXPECT_EQ(tela.Mensagem->toPlainText(), QStringLiteral("Esta referência de QOR está Inconsistente!"));
        // Guards the item access below. An assertion inside a lambda leaves only the lambda, so
        // the window is still closed by consistir().
        ASSERT_EQ(tela.ListaDeLocais->topLevelItemCount(), 1);
        EXPECT_EQ(Hulvane::ctl_Consistir::chave(*tela.ListaDeLocais->topLevelItem(0)->child(0)),
                  QStringLiteral("H:CNPJ"));
    });
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(dialogs.messages()[0].text, QStringLiteral("Esta referência de QOR possui inconsistências!\r\n"
                                                         "Não será possível fazer sua transmissão."));
    EXPECT_EQ(dialogs.messages()[0].icon, platform::Icon::Critical);
    EXPECT_EQ(dialogs.messages()[0].title, QStringLiteral("Atenção!"));
    EXPECT_EQ(coluna(QStringLiteral("Consistente")), Value(false));
    // A failed check leaves both columns in step: Consistente false and no authentication text.
    EXPECT_EQ(coluna(QStringLiteral("Autenticação")), Value::null());
}

} // namespace
