/*
 * Takes references through their menus and real dialogs: creating, selecting and deleting a
 * declaration, and what each step does to the header, the tabs, the settings and the table. The
 * dialogs are modal, so each step first registers a callback that will operate the dialog and then
 * triggers the menu action, which returns once the dialog is closed. Message boxes are answered by
 * script, and results are read from the window and directly from the database. All tests start
 * with one taxpayer stored and shown.
 */
#include "editors/Nobrelt/ctl_ICMS.h"
#include "editors/Vendrasc/ctl_Contribuinte.h"
#include "platform/ContextKeys.h"
#include "platform/Value.h"
#include "platform/db/Database.h"
#include "platform/testing/Windows.h"
#include "shell/FormMORV.h"
#include "shell/MenuArquivo.h"
#include "shell/MenuContribuinte.h"
#include "shell/Menus.h"
#include "shell/QuadroFixo.h"
#include "shell/tests/JanelaPrincipalTest.h"
#include "utility/reference/RefInterface.h"
#include "utility/reference/frmtbl_CriaReferencia.h"
#include "utility/reference/frmtbl_ExcluiReferencia.h"
#include "utility/reference/frmtbl_SelecionaReferencia.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <functional>
#include <gtest/gtest.h>

using QOR::FormMORV;

namespace {

// Finds a child widget by object name; the names are UTF-16 because some carry accents, such as
// MEBMêsAnoRPA. The check is EXPECT because Google Test's ASSERT can only be used in functions
// returning void, so after a reported failure the caller gets null.
template <typename W> W* filho(const QWidget& pai, const char16_t* nome)
{
    auto* widget = pai.findChild<W*>(QString::fromUtf16(nome));
    EXPECT_NE(widget, nullptr) << QString::fromUtf16(nome).toStdString();
    return widget;
}

// The click can close the dialog, so a caller that goes on using it has to check whether it is
// still visible.
void clica(const QWidget& dialogo, const char16_t* botao)
{
    QTest::mouseClick(filho<QPushButton>(dialogo, botao), Qt::LeftButton);
}

class ReferencesThroughTheMenus : public QOR::test::JanelaPrincipalTest {
protected:
    void SetUp() override
    {
        // The base setup makes the window and the database handle, so it comes first. The
        // taxpayer's row is then stored before the editor is given its number.
        JanelaPrincipalTest::SetUp();
        janela->show();
        contribuinte(QString::fromUtf16(Ie));
        platform::Settings::write(platform::context::IEAtual, QString::fromUtf16(Ie));
        janela->ctl_Contribuinte().setIE(QString::fromUtf16(Ie)); // the editor shows it and tells the window
    }

    std::int32_t declaracoes() const
    {
        // Counts the whole table without a filter, which is enough because each test works on a
        // database of its own.
        return banco
            ->scalar(QStringLiteral(R"(SELECT count(*) FROM "tblQOR")"), {}, platform::db::FieldType::Long)
            .toLong();
    }

    static constexpr auto Ie = u"100000020117";
};

TEST_F(ReferencesThroughTheMenus, CreateSelectAndDelete)
{
    ASSERT_TRUE(janela->Pastas().isVisible()) << "the taxpayer is shown";
    ASSERT_TRUE(janela->menus().mnReferencia->isVisible());

    // A refusal first: no regime chosen.
    platform::test::whenModalShown<Wolvane::frmtbl_CriaReferencia>(
        [this](Wolvane::frmtbl_CriaReferencia& dialogo) {
            clica(dialogo, u"cmdOK");
            ASSERT_EQ(dialogs.messages().size(), 1);
            EXPECT_EQ(dialogs.messages()[0].text, QStringLiteral("Escolha um Regime Tributário!"));
            EXPECT_EQ(dialogs.messages()[0].title, QStringLiteral("Atenção!"));
            // The refusal leaves the dialog open, so the callback has to cancel it; otherwise
            // trigger() would not return.
            clica(dialogo, u"cmdCancelar");
        });
    janela->menus().mnNovaReferencia->trigger();
    EXPECT_EQ(declaracoes(), 0);
    EXPECT_TRUE(janela->quadro().RefSel->text().isEmpty());

    platform::test::whenModalShown<Wolvane::frmtbl_CriaReferencia>(
        [](Wolvane::frmtbl_CriaReferencia& dialogo) {
            auto* rpa = filho<QRadioButton>(dialogo, u"OptButRPA");
            // Clicks near the left edge, where the round mark is. The centre of a wide radio
            // button can lie outside the area that the style accepts as a hit.
            QTest::mouseClick(rpa, Qt::LeftButton, {}, QPoint(6, rpa->height() / 2));
            // Only the digits are typed, into the line edit inside the month box: 032004 appears
            // as 03/2004 in the header.
            QTest::keyClicks(
                filho<QWidget>(dialogo, u"MEBMêsAnoRPA")->findChild<QLineEdit*>(QStringLiteral("Mask1")),
                QStringLiteral("032004"));
            clica(dialogo, u"cmdOK");
        });
    janela->menus().mnNovaReferencia->trigger();
    EXPECT_EQ(declaracoes(), 1);
    EXPECT_EQ(janela->quadro().RefSel->text(), QStringLiteral("03/2004"));
    EXPECT_EQ(janela->quadro().RTSel->text(), QStringLiteral("RPA"));
    EXPECT_EQ(janela->quadro().TGSel->text(), QStringLiteral("Normal"));
    EXPECT_EQ(janela->Pastas().currentIndex(), 1);
    EXPECT_TRUE(janela->menus().mnConsistir->isEnabled());
    EXPECT_EQ(platform::Settings::read(platform::context::RefAtual), QStringLiteral("03/2004"));

    // OK is pressed without choosing a row, so the dialog has to come up with the only declaration
    // already selected.
    platform::test::whenModalShown<Wolvane::frmtbl_SelecionaReferencia>(
        [](Wolvane::frmtbl_SelecionaReferencia& dialogo) { clica(dialogo, u"cmdOK"); });
    janela->menus().mnSelecionarReferencia->trigger();
    EXPECT_EQ(janela->quadro().RefSel->text(), QStringLiteral("03/2004"));
    EXPECT_TRUE(janela->Pastas().isTabEnabled(1));

    // The confirmation appears while the dialog handles its OK button, so the answer must be
    // waiting before the menu is triggered.
    dialogs.answerNext(platform::Answer::Ok);
    platform::test::whenModalShown<Wolvane::frmtbl_ExcluiReferencia>(
        [](Wolvane::frmtbl_ExcluiReferencia& dialogo) {
            auto* lista = filho<QTreeWidget>(dialogo, u"ListView1");
            // An item view receives its mouse events on the viewport, and visualItemRect gives its
            // rectangle in the viewport's coordinates.
            QTest::mouseClick(lista->viewport(), Qt::LeftButton, {},
                              lista->visualItemRect(lista->topLevelItem(0)).center());
            clica(dialogo, u"cmdOK");
        });
    janela->menus().mnExcluirReferencia->trigger();
    EXPECT_EQ(declaracoes(), 0);
    EXPECT_TRUE(janela->quadro().RefSel->text().isEmpty());
    EXPECT_FALSE(janela->Pastas().isTabEnabled(1)) << "back to the taxpayer shown";
    // The refusal from the first step is still in the list, so the confirmation is looked for at
    // its end.
    EXPECT_TRUE(dialogs.messages().last().text.startsWith(
        QStringLiteral("Deseja realmente excluir esta Referência?")));
}

// A declaration made through the menus, of the month typed for the regime's option.
void criaPeloMenu(FormMORV& janela, const char16_t* opcao, const char16_t* caixa, const QString& mes)
{
    // The arguments are captured by value, so the callback stays valid even if it runs after this
    // function has returned.
    platform::test::whenModalShown<Wolvane::frmtbl_CriaReferencia>(
        [opcao, caixa, mes](Wolvane::frmtbl_CriaReferencia& dialogo) {
            auto* botao = filho<QRadioButton>(dialogo, opcao);
            QTest::mouseClick(botao, Qt::LeftButton, {}, QPoint(6, botao->height() / 2));
            QTest::keyClicks(filho<QWidget>(dialogo, caixa)->findChild<QLineEdit*>(QStringLiteral("Mask1")),
                             mes);
            clica(dialogo, u"cmdOK");
            // An accepted declaration closes the dialog, so one still visible was refused. Left
            // open, it would keep trigger() from returning.
            if (dialogo.isVisible()) {
                clica(dialogo, u"cmdCancelar"); // refused: the message says why
            }
        });
    janela.menus().mnNovaReferencia->trigger();
}

TEST_F(ReferencesThroughTheMenus, ATaxpayerEditAfterTheDeclarationLeftTheScreenMarksNoDeclaration)
{
    criaPeloMenu(*janela, u"OptButRPA", u"MEBMêsAnoRPA", QStringLiteral("032004"));
    ASSERT_EQ(declaracoes(), 1);
    const auto consistente = [this] {
        // Reads the flag without naming taxpayer or month, which works because the table holds
        // exactly one declaration here.
        return banco
            ->scalar(QStringLiteral(R"(SELECT "Consistente" FROM "tblQOR")"), {},
                     platform::db::FieldType::Long)
            .toLong();
    };
    auto* razao = janela->ctl_Contribuinte().findChild<QLineEdit*>(QStringLiteral("txtRS"));
    struct Saida {
        const char* como;
        std::function<void()> sair;
    };
    // Two ways for the declaration to leave the screen. Both go through the same edit below, since
    // either could leave the editor acting on a declaration no longer shown.
    const Saida saidas[] = {
        {"the reference cleared",
         [this] {
             // Cancelling the selection is not neutral: it clears the reference that was chosen
             // before.
             platform::test::whenModalShown<Wolvane::frmtbl_SelecionaReferencia>(
                 [](Wolvane::frmtbl_SelecionaReferencia& dialogo) { clica(dialogo, u"cmdCancelar"); });
             janela->menus().mnSelecionarReferencia->trigger();
         }},
        {"the declaration hidden",
         [this] {
             QOR::MenuContribuinte(*janela).OcultarDeclaracao();
         }},
    };
    for (const Saida& saida : saidas) {
        SCOPED_TRACE(saida.como);
        // Each round loads the declaration again, because the previous way out removed it from the
        // screen.
        platform::test::whenModalShown<Wolvane::frmtbl_SelecionaReferencia>(
            [](Wolvane::frmtbl_SelecionaReferencia& dialogo) { clica(dialogo, u"cmdOK"); });
        janela->menus().mnSelecionarReferencia->trigger();
        ASSERT_TRUE(janela->Pastas().isTabEnabled(1)) << "the declaration is loaded";
        // Set directly in the table after loading, so that each round starts from -1 whatever the
        // loading or the previous round did to the flag.
        banco->execute(QStringLiteral(R"(UPDATE "tblQOR" SET "Consistente" = -1)"));

        saida.sair();
        janela->ctl_Contribuinte().setIE(QString::fromUtf16(Ie)); // the taxpayer shown again, to edit it
        QTest::keyClicks(razao, QStringLiteral(" S/A"));
        // Without this check the last one could pass merely because the typed text never reached
        // the taxpayer.
        ASSERT_EQ(janela->quadro().RSSel->text(), razao->text()) << "the edit was stored";
        EXPECT_EQ(consistente(), -1) << "the declaration no longer shown stays consistent";
    }
}

TEST_F(ReferencesThroughTheMenus, TheCnaeRulesGetTheTaxpayersDigitsHoweverTheCodeWasStored)
{
    // Activities refused from 08/2003 on for the Dispensado regime, stored without and with punctuation.
    for (const char16_t* cnae : {u"8093401", u"8093-4/01"}) {
        SCOPED_TRACE(QString::fromUtf16(cnae).toStdString());
        // Cleared in each round, because texts() is compared as a whole and would otherwise still
        // hold the message of the round before.
        dialogs.clear();
        banco->execute(QStringLiteral(R"(UPDATE "tblContribuinte" SET "CNAE" = ?)"),
                       {QString::fromUtf16(cnae)});
        // The row was changed behind the editor's back, so the taxpayer is set again to have the
        // new code read.
        janela->ctl_Contribuinte().setIE(QString::fromUtf16(Ie));
        // 08/2003 is the first month the rule covers, so this also shows that the limit itself is
        // included.
        criaPeloMenu(*janela, u"OptButDispensado", u"MEBMêsAnoDISPENSADO", QStringLiteral("082003"));
        EXPECT_EQ(declaracoes(), 0);
        EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral("CNAE inválido para a referência")});
    }
}

TEST_F(ReferencesThroughTheMenus, AFiscalOfficeDeclarationTakesTheKeysOnItsAssessment)
{
    const QString fisco = QStringLiteral("800000000019");
    contribuinte(fisco, QStringLiteral("Posto Fiscal de Pará"));
    // Replaces the taxpayer shown by the setup, in the settings and in the editor, so that the
    // menus below work for the fiscal office.
    platform::Settings::write(platform::context::IEAtual, fisco);
    janela->ctl_Contribuinte().setIE(fisco);
    platform::test::activate(janela.get());
    // Where the keys go once the main window is active again.
    const auto noIcms = [this] {
        // A window remembers its focus widget even while it is inactive, so the answer does not
        // depend on the desktop giving activation back after a modal dialog.
        QWidget* foco = janela->focusWidget();
        // The focus may be on the ICMS editor itself or on a field inside it; both count.
        return foco != nullptr && (foco == &janela->ctl_ICMS() || janela->ctl_ICMS().isAncestorOf(foco));
    };

    criaPeloMenu(*janela, u"OptButRPA", u"MEBMêsAnoRPA", QStringLiteral("032012"));
    // Two taxpayers are stored by now, but the count is of declarations, so one is right. A
    // refused creation would stop the test here and not show up as a focus failure.
    ASSERT_EQ(declaracoes(), 1);
    EXPECT_EQ(janela->Pastas().currentIndex(), FormMORV::AbaICMS);
    EXPECT_TRUE(noIcms()) << "after Nova";

    // The same declaration is reached again by selection, which has to end on the same tab and
    // focus as creation did.
    platform::test::whenModalShown<Wolvane::frmtbl_SelecionaReferencia>(
        [](Wolvane::frmtbl_SelecionaReferencia& dialogo) { clica(dialogo, u"cmdOK"); });
    janela->menus().mnSelecionarReferencia->trigger();
    EXPECT_EQ(janela->Pastas().currentIndex(), FormMORV::AbaICMS);
    EXPECT_TRUE(noIcms()) << "after Selecionar";
}

} // namespace
