/*
 * Checks what loading a reference does to the main window and how edits on the pages feed back to
 * the declaration. A test stores taxpayer, declaration and detail rows first, since loading reads
 * them, then calls carregar and looks at the enabled tabs, the header, the menus and the pages.
 * Month, regime, taxpayer and stored CFOP lines decide the tabs. The Consistente column is the
 * common witness: loading leaves it true, and an edit on a page must turn it false. Answers to
 * questions are queued in dialogs before the action that asks, and the recorded messages are
 * counted afterwards.
 */
#include "data/fixed/testing/EscreveTabelasFixas.h"
#include "editors/Orvanta/ctl_CFOPs.h"
#include "editors/Restova/ctl_CFOPSaida.h"
#include "editors/Sarnoth/ctl_RegistroExp.h"
#include "editors/Ulmarek/ctl_CFOPEntrada.h"
#include "editors/Vendrasc/ctl_Contribuinte.h"
#include "editors/Yarrenx/ctl_ZFMALC.h"
#include "platform/ContextKeys.h"
#include "platform/Dates.h"
#include "platform/db/Database.h"
#include "platform/ui/Ui.h"
#include "shell/FormMORV.h"
#include "shell/MenuArquivo.h"
#include "shell/MenuContribuinte.h"
#include "shell/Menus.h"
#include "shell/QuadroFixo.h"
#include "shell/tests/JanelaPrincipalTest.h"
#include "utility/reference/RefInterface.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

using platform::Value;
using QOR::FormMORV;

namespace {

// The main window in single-file mode on its own database, with taxpayers and declarations of every
// type and regime.
class LoadingAReference : public QOR::test::JanelaPrincipalTest {
protected:
    void SetUp() override
    {
        // Written as the build writes the shipped file, read-only; the declaration file links it on opening:
        // the CFOP descriptions the CFOP lines page shows, the states the interstate exits page offers and
        // the free-zone municipalities the free-zone page reads.
        ::FixedTables::test::escreveTabelasFixas(
            ambiente.dataDir() + QStringLiteral("/tblFixas.fix"),
            {{QStringLiteral("tblQuadroCFOPs"),
              QStringLiteral("Descrição:TEXT_MEMO\tConjunto:TEXT(1)\tGrupo 15:TEXT(6)\tGrupo 26:TEXT(6)\t"
                             "Grupo 37:TEXT(6)"),
              {QStringLiteral("Venda de produção do estabelecimento\t2\t5.101\t6.101\t7.101")}},
             {QStringLiteral("tblEstados"),
              QStringLiteral("Código:TEXT(2):KEY\tSigla:TEXT(2)\tEstado:TEXT(50)"),
              {QStringLiteral("01\tAC\tAcre"), QStringLiteral("04\tAM\tAmazonas"),
               QStringLiteral("05\tBA\tBahia"), QStringLiteral("25\tSC\tSanta Catarina"),
               QStringLiteral("26\tKQ\tEstado-sede (KQ)")}},
             {QStringLiteral("tblMunicípiosZFM_ALC"),
              QStringLiteral("CódMunicípio:TEXT(5):KEY\tMunicípio:TEXT(50)\tUF:TEXT(2)\tCódigoUF:TEXT(2)"),
              {QStringLiteral("20401\tManaus\tAM\t04")}}});
        // Opening the declaration file links the fixed tables, so they are written before the base
        // set-up runs.
        JanelaPrincipalTest::SetUp();
    }

    // Stores a CFOP line with a zero ValorContábil; isentas is zero as well unless given. Call it
    // before carregar, because the lines are read at loading to decide the detail tabs.
    void linha(std::int32_t numero, const QString& cfop, const platform::Currency& isentas = {})
    {
        banco->execute(
            QStringLiteral(
                R"(INSERT INTO "tblDetalhesCFOPs" ("NroQOR", "CFOP", "ValorContábil", "IsentasNãoTrib") VALUES (?, ?, 0, ?))"),
            {numero, cfop, isentas});
    }

    // Stores the state row of a CFOP line and leaves its amounts unset. The state is given by its
    // two-digit code, such as 04, and not by the abbreviation the page shows.
    void interestadual(std::int32_t numero, const QString& cfop, const QString& uf)
    {
        banco->execute(
            QStringLiteral(R"(INSERT INTO "tblDetalhesInterUFs" ("NroQOR", "CFOP", "UF") VALUES (?, ?, ?))"),
            {numero, cfop, uf});
    }

    // Focus moves as for a user only in the active window.
    void mostrarAtiva()
    {
        janela->show();
        QApplication::setActiveWindow(janela.get());
        EXPECT_TRUE(QTest::qWaitForWindowActive(janela.get()));
    }

    // Gives one character per tab: its digit if enabled, a dash if not, so a failed comparison
    // shows at once which tab differs. With tabs 0, 1, 6 and 7 enabled the result is 01----67-.
    // One digit per tab is enough for up to ten tabs.
    QString abasHabilitadas() const
    {
        QString abas;
        for (int aba = 0; aba < FormMORV::NumeroAbas; ++aba) {
            abas += janela->Pastas().isTabEnabled(aba) ? QChar(u'0' + aba) : u'-';
        }
        return abas;
    }
};

// One row of the tab rules: what is stored and loaded, then what the window must show for it. The
// texts are plain UTF-16 literals, turned into QString in the test body.
struct ReferenceCase {
    const char16_t* ie;
    const char16_t* mes;
    const char16_t* regime;
    int tipo;
    const char16_t* abas; // enabled tabs, "-" for a disabled one
    bool abaExportacao;   // the export-registration tab shown (left out, it is no enabled tab either)
    const char16_t* textoRegime;
    const char16_t* textoTipo;
    // The header background in the numeric form given by platform::bgrFromColor, not in QColor's
    // own component order.
    int fundo;
    // Whether the declaration types can be chosen, checked on the Normal entry of the menu.
    bool tiposHabilitados;
};

class TabRules : public LoadingAReference, public ::testing::WithParamInterface<ReferenceCase> {};

// Loads a declaration without CFOP lines for each row of the table, so the tabs seen depend on
// month, regime, type and taxpayer alone. The check and transmit entries must be enabled in every
// case.
TEST_P(TabRules, FollowTheMonthRegimeAndTaxpayer)
{
    const auto& c = GetParam();
    const QString ie = QString::fromUtf16(c.ie);
    contribuinte(ie);
    const auto numero = declaracao(ie, QString::fromUtf16(c.mes), QString::fromUtf16(c.regime), c.tipo);
    carregar(ie, QString::fromUtf16(c.mes));

    EXPECT_EQ(janela->estado().NroQORAtual, numero);
    EXPECT_EQ(abasHabilitadas(), QString::fromUtf16(c.abas));
    // Visibility is checked apart from the string above, where a hidden tab and a shown but
    // disabled one both give a dash. The last row has this tab shown but not enabled.
    EXPECT_EQ(janela->Pastas().isTabVisible(8), c.abaExportacao);
    const QOR::QuadroFixo& quadro = janela->quadro();
    EXPECT_EQ(quadro.IESel->text(), ie);
    EXPECT_EQ(quadro.RefSel->text(), QString::fromUtf16(c.mes));
    EXPECT_EQ(quadro.RTSel->text(), QString::fromUtf16(c.textoRegime));
    EXPECT_EQ(quadro.TGSel->text(), QString::fromUtf16(c.textoTipo));
    EXPECT_EQ(platform::bgrFromColor(quadro.RSSel->palette().color(QPalette::Window)), c.fundo);
    EXPECT_EQ(janela->menus().mnNormal->isEnabled(), c.tiposHabilitados);
    EXPECT_TRUE(janela->menus().mnConsistir->isEnabled());
    EXPECT_TRUE(janela->menus().mnTransmitir->isEnabled());
    // Loading selects tab 1 in every row, including the last one, whose expected string has tab 1
    // disabled.
    EXPECT_EQ(janela->Pastas().currentIndex(), 1);
}

// The first two rows differ just in the month, 12/2000 against 01/2001, and the expected change is
// tab 5 becoming enabled. The next two vary regime and type as well as the month. The last uses
// another taxpayer, for whom tabs 0 and 6 alone are enabled and the types cannot be changed. Tabs
// 2 to 4 are disabled in all rows because no CFOP lines are stored.
INSTANTIATE_TEST_SUITE_P(Cases, TabRules,
                         ::testing::Values(ReferenceCase{u"100000020117", u"12/2000", u"01", 1, u"01----67-",
                                                         false, u"RPA", u"Normal", 65535, true},
                                           ReferenceCase{u"100000020117", u"01/2001", u"01", 1, u"01---567-",
                                                         false, u"RPA", u"Normal", 65535, true},
                                           ReferenceCase{u"100000020117", u"01/2002", u"02", 2, u"01---5678",
                                                         true, u"RES", u"Substitutiva", 8438015, true},
                                           ReferenceCase{u"100000020117", u"03/2004", u"04", 3, u"01-----78",
                                                         true, u"Vardeno-ST", u"Coligida", 0, true},
                                           ReferenceCase{u"876543216110", u"01/2012", u"01", 1, u"0-----6--",
                                                         true, u"RPA", u"Normal", 65535, false}));

TEST_F(LoadingAReference, ADeclarationWithoutARegimeIsNotLoaded)
{
    const QString ie = QStringLiteral("100000020117");
    contribuinte(ie);
    // Inserted by hand because the declaracao helper is always given a regime; here the regime
    // column is left out of the statement.
    banco->execute(QStringLiteral(R"(INSERT INTO "tblQOR" ("IE", "Tipo", "Ref1") VALUES (?, ?, ?))"),
                   {ie, std::int32_t(1), Value(QDate(2004, 3, 20))});
    carregar(ie, QStringLiteral("03/2004"));
    // The refused load leaves the taxpayer tab alone enabled and, as checked next, no reference in
    // the header.
    EXPECT_EQ(abasHabilitadas(), QStringLiteral("0--------"));
    EXPECT_TRUE(janela->quadro().RefSel->text().isEmpty());
}

TEST_F(LoadingAReference, AnEditMarksTheDeclarationNotConsistent)
{
    const QString ie = QStringLiteral("100000020117");
    contribuinte(ie);
    const auto numero = declaracao(ie, QStringLiteral("03/2004"), QStringLiteral("01"), 1);
    carregar(ie, QStringLiteral("03/2004"));
    // Called directly, without a page, to pin down both columns it writes: Consistente becomes
    // false and OrigemPrefDig becomes 1.
    janela->MarcaQorInconsistente();
    EXPECT_EQ(banco->scalar(QStringLiteral(R"(SELECT "Consistente" FROM "tblQOR" WHERE "NroQOR" = ?)"),
                            {numero}, platform::db::FieldType::Boolean),
              Value(false));
    EXPECT_EQ(banco->scalar(QStringLiteral(R"(SELECT "OrigemPrefDig" FROM "tblQOR" WHERE "NroQOR" = ?)"),
                            {numero}, platform::db::FieldType::Text),
              Value(QStringLiteral("1")));
}

TEST_F(LoadingAReference, ATaxpayerEditRefreshesTheHeaderAndKeepsTheReference)
{
    const QString ie = QStringLiteral("100000020117");
    contribuinte(ie);
    const auto numero = declaracao(ie, QStringLiteral("03/2004"), QStringLiteral("01"), 1);
    janela->show();
    carregar(ie, QStringLiteral("03/2004"));
    // Loading leaves tab 1 current, so the taxpayer tab has to be chosen before its field can take
    // the focus.
    janela->Pastas().setCurrentIndex(0);

    auto* razao = janela->ctl_Contribuinte().findChild<QLineEdit*>(QStringLiteral("txtRS"));
    ASSERT_NE(razao, nullptr);
    QApplication::setActiveWindow(janela.get());
    razao->setFocus(Qt::TabFocusReason);
    // With the old name selected, the first key replaces it instead of adding to it.
    razao->selectAll();
    QTest::keyClicks(razao, QStringLiteral("Nova Razao"));

    EXPECT_EQ(janela->quadro().RSSel->text(), QStringLiteral("Nova Razao"));
    EXPECT_EQ(janela->quadro().RefSel->text(), QStringLiteral("03/2004")) << "the reference stays loaded";
    EXPECT_EQ(janela->Pastas().currentIndex(), 0);
    EXPECT_TRUE(janela->Pastas().isTabEnabled(1));
    // A change to the taxpayer also counts as a change to the loaded declaration.
    EXPECT_EQ(banco->scalar(QStringLiteral(R"(SELECT "Consistente" FROM "tblQOR" WHERE "NroQOR" = ?)"),
                            {numero}, platform::db::FieldType::Boolean),
              Value(false));
    // The focus has not left the field, so the name must be stored while it is being typed.
    EXPECT_EQ(banco->scalar(QStringLiteral(R"(SELECT "RazãoSocial" FROM "tblContribuinte" WHERE "IE" = ?)"),
                            {ie}, platform::db::FieldType::Text),
              Value(QStringLiteral("Nova Razao")));
}

TEST_F(LoadingAReference, TheCfopLinesDecideTheDetailTabsAndTheirEditsMarkTheDeclaration)
{
    const QString ie = QStringLiteral("100000020117");
    contribuinte(ie);
    const auto numero = declaracao(ie, QStringLiteral("03/2005"), QStringLiteral("01"), 1);
    // An entry line, 2.101, and an exit line, 6.101, with a state row for the exit. Together they
    // enable tabs 2, 3 and 4, which the declaration without lines at the end of this test leaves
    // disabled.
    linha(numero, QStringLiteral("2.101"));
    linha(numero, QStringLiteral("6.101"), platform::Currency::fromUnits(50));
    interestadual(numero, QStringLiteral("6.101"), QStringLiteral("01"));
    mostrarAtiva();
    carregar(ie, QStringLiteral("03/2005"));

    EXPECT_EQ(abasHabilitadas(), QStringLiteral("012345678"));
    EXPECT_EQ(janela->Pastas().currentIndex(), 1);
    EXPECT_EQ(janela->ctl_CFOPs().NroQOR(), Value(numero));
    EXPECT_EQ(platform::Settings::read(platform::context::RefAtual), QStringLiteral("03/2005"));
    auto* lista = janela->ctl_CFOPs().findChild<QTreeWidget*>(QStringLiteral("LV"));
    ASSERT_NE(lista, nullptr);
    ASSERT_EQ(lista->topLevelItemCount(), 2);
    EXPECT_EQ(lista->topLevelItem(1)->text(0), QStringLiteral("6.101"));
    // Runs the query again at each call, so the same check can be made before and after the edit.
    const auto consistente = [&] {
        return banco->scalar(QStringLiteral(R"(SELECT "Consistente" FROM "tblQOR" WHERE "NroQOR" = ?)"),
                             {numero}, platform::db::FieldType::Boolean);
    };
    EXPECT_EQ(consistente(), Value(true)) << "loading is no change";

    // The box is a composite widget: the keys must go to the line edit inside it, found by type
    // because it is the one wanted whatever its name.
    auto* valorContabil =
        janela->ctl_CFOPs().findChild<QWidget*>(QStringLiteral("txtCampo1"))->findChild<QLineEdit*>();
    valorContabil->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(valorContabil, QStringLiteral("5"));
    // A single key is enough to mark the declaration; no leaving of the field is needed.
    EXPECT_EQ(consistente(), Value(false));
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.texts().join(u'|').toStdString();

    // A declaration without lines leaves the detail tabs with nothing to show.
    const auto vazia = declaracao(ie, QStringLiteral("04/2005"), QStringLiteral("01"), 1);
    // Loading a second month must also undo the tabs that the first one enabled: 012345678 becomes
    // 01---5678.
    carregar(ie, QStringLiteral("04/2005"));
    EXPECT_EQ(janela->estado().NroQORAtual, vazia);
    EXPECT_EQ(abasHabilitadas(), QStringLiteral("01---5678"));
}

TEST_F(LoadingAReference, TheInterstateExitsPageShowsAndHidesTheFreeZoneTab)
{
    const QString ie = QStringLiteral("100000020117");
    contribuinte(ie);
    const auto numero = declaracao(ie, QStringLiteral("03/2005"), QStringLiteral("01"), 1);
    linha(numero, QStringLiteral("6.101"), platform::Currency::fromUnits(50));
    interestadual(numero, QStringLiteral("6.101"), QStringLiteral("04"));
    mostrarAtiva();
    carregar(ie, QStringLiteral("03/2005"));
    // The page already knows the declaration number after the load, before its tab is chosen.
    EXPECT_EQ(janela->ctl_CFOPSaida().NroQOR(), Value(numero));
    EXPECT_TRUE(janela->Pastas().isTabEnabled(4));

    // Choosing the tab loads the page; removing the only free-zone state takes the free-zone tab away.
    janela->Pastas().setCurrentIndex(3);
    Restova::ctl_CFOPSaida& saidas = janela->ctl_CFOPSaida();
    auto* uf = saidas.findChild<QComboBox*>(QStringLiteral("cmbSigla"));
    // The stored row holds code 04, which the fixed states table written in the set-up turns into
    // AM.
    ASSERT_EQ(uf->currentText(), QStringLiteral("AM"));
    // Removing asks for confirmation, so the answer has to be waiting before the click.
    dialogs.answerNext(platform::Answer::Yes);
    QTest::mouseClick(saidas.findChild<QPushButton*>(QStringLiteral("Remover")), Qt::LeftButton);
    // The tab goes at once, without loading the reference again.
    EXPECT_FALSE(janela->Pastas().isTabEnabled(4));
    EXPECT_EQ(banco->scalar(QStringLiteral(R"(SELECT "Consistente" FROM "tblQOR" WHERE "NroQOR" = ?)"),
                            {numero}, platform::db::FieldType::Boolean),
              Value(false));

    // Adding it again brings the tab back.
    QTest::mouseClick(saidas.findChild<QPushButton*>(QStringLiteral("Inserir")), Qt::LeftButton);
    // Typed in lower case on purpose: the entry must still be taken as AM once Return confirms it.
    QTest::keyClicks(uf, QStringLiteral("am"));
    QTest::keyClick(uf, Qt::Key_Return);
    EXPECT_TRUE(janela->Pastas().isTabEnabled(4));
    // The one message is the question about the removal; inserting the state again raised none.
    EXPECT_EQ(dialogs.messages().size(), 1) << dialogs.texts().join(u'|').toStdString();
}

TEST_F(LoadingAReference, ColigidaAsksFirstAndNoChangesNothing)
{
    const QString ie = QStringLiteral("100000020117");
    contribuinte(ie);
    const auto numero = declaracao(ie, QStringLiteral("03/2004"), QStringLiteral("01"), 1);
    carregar(ie, QStringLiteral("03/2004"));
    // Reads the stored type, where 1 is Normal, 2 Substitutiva and 3 Coligida, to compare it with
    // what the menu and the header show.
    const auto tipo = [&] {
        return banco->scalar(QStringLiteral(R"(SELECT "Tipo" FROM "tblQOR" WHERE "NroQOR" = ?)"), {numero},
                             platform::db::FieldType::Long);
    };

    dialogs.answerNext(platform::Answer::No);
    janela->menus().mnColigida->trigger();
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(dialogs.messages()[0].text,
              QStringLiteral("Uso exclusivo do Fisco Estadual. Esta Qor somente poderá "
                             "ser transmitida pelo Fiscal.\r\n") +
                  QString(46, u' ') + QStringLiteral("Confirma Seleção?"));
    EXPECT_EQ(dialogs.messages()[0].icon, platform::Icon::Critical);
    // Triggering a checkable action changes its mark before the handler runs, so after a No the
    // mark must be back on Normal, in step with the header and the stored 1.
    EXPECT_TRUE(janela->menus().mnNormal->isChecked());
    EXPECT_FALSE(janela->menus().mnColigida->isChecked());
    EXPECT_EQ(janela->quadro().TGSel->text(), QStringLiteral("Normal"));
    EXPECT_EQ(tipo(), Value(std::int32_t(1)));

    dialogs.answerNext(platform::Answer::Yes);
    janela->menus().mnColigida->trigger();
    EXPECT_TRUE(janela->menus().mnColigida->isChecked());
    EXPECT_EQ(janela->quadro().TGSel->text(), QStringLiteral("Coligida"));
    EXPECT_EQ(tipo(), Value(std::int32_t(3)));

    janela->menus().mnSubstitutiva->trigger();
    EXPECT_EQ(tipo(), Value(std::int32_t(2))) << "no question for the other types";
    // Still the two questions asked for Coligida, one answered No and one Yes.
    EXPECT_EQ(dialogs.messages().size(), 2);
}

TEST_F(LoadingAReference, TheInterstateEntriesAndFreeZoneTabsShowTheDeclarationAndTheirEditsMarkIt)
{
    const QString ie = QStringLiteral("100000020117");
    contribuinte(ie);
    const auto numero =
        declaracao(ie, QStringLiteral("03/2005"), QStringLiteral("02"), 1, QStringLiteral("01/2005"));
    linha(numero, QStringLiteral("2.101"));
    linha(numero, QStringLiteral("6.110"), platform::Currency::fromUnits(50));
    // The 6.110 line gets its row for state 04 with an amount of 50, giving the free-zone page a
    // CFOP to offer.
    banco->execute(
        QStringLiteral(R"(INSERT INTO "tblDetalhesInterUFs" ("NroQOR", "CFOP", "UF", "ValorContábil_1")
                          VALUES (?, '6.110', '04', 50))"),
        {numero});
    janela->show();
    QApplication::setActiveWindow(janela.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(janela.get()));
    carregar(ie, QStringLiteral("03/2005"));
    const auto consistente = [&] {
        return banco->scalar(QStringLiteral(R"(SELECT "Consistente" FROM "tblQOR" WHERE "NroQOR" = ?)"),
                             {numero}, platform::db::FieldType::Boolean);
    };

    janela->Pastas().setCurrentIndex(2);
    auto& entradas = janela->ctl_CFOPEntrada();
    EXPECT_EQ(entradas.NroQOR(), Value(numero));
    // The entries page picks the 2.101 line and passes over 6.110, which is an exit.
    EXPECT_EQ(entradas.CFOP(), QStringLiteral("2.101"));
    EXPECT_EQ(consistente(), Value(true)) << "showing is no change";
    QTest::mouseClick(entradas.findChild<QPushButton*>(QStringLiteral("Inserir")), Qt::LeftButton);
    auto* sigla = entradas.findChild<QComboBox*>(QStringLiteral("cmbSigla"));
    QTest::keyClicks(sigla, QStringLiteral("SC"));
    // Tab leaves the box and so confirms the typed state; the mark is read after that.
    QTest::keyClick(sigla, Qt::Key_Tab);
    EXPECT_EQ(consistente(), Value(false));

    // Sets the mark back to true, stored as -1, because the entries edit has cleared it. Without
    // this the check after the free-zone insertion would pass even if that page marked nothing.
    // The statement has no condition, which is enough with a single declaration stored.
    banco->execute(QStringLiteral(R"(UPDATE "tblQOR" SET "Consistente" = -1)"));
    janela->Pastas().setCurrentIndex(4);
    auto& zfm = janela->ctl_ZFMALC();
    EXPECT_EQ(zfm.NroQOR(), Value(numero));
    EXPECT_EQ(zfm.findChild<QComboBox*>(QStringLiteral("cmbCFOP"))->currentText(), QStringLiteral("6.110"));
    QTest::mouseClick(zfm.findChild<QPushButton*>(QStringLiteral("Inserir")), Qt::LeftButton);
    // Pressing Inserir is already an edit, before any field of the new row is filled in.
    EXPECT_EQ(consistente(), Value(false));
    auto* municipio = zfm.findChild<QComboBox*>(QStringLiteral("cmbMunicípio"));
    QTest::keyClicks(municipio, QStringLiteral("20401"));
    QTest::keyClick(municipio, Qt::Key_Tab);
    auto* data =
        zfm.findChild<QWidget*>(QStringLiteral("txtData"))->findChild<QLineEdit*>(QStringLiteral("Mask1"));
    data->setFocus(Qt::TabFocusReason);
    // Typed as digits without separators: 15 December 2004, while the loaded reference is 03/2005.
    // The years 2004 and 2005 differ, which is what the page must object to.
    QTest::keyClicks(data, QStringLiteral("15122004"));
    // Drops earlier messages, so that the first one read below comes from the Consistir button.
    dialogs.clear();
    QTest::mouseClick(zfm.findChild<QPushButton*>(QStringLiteral("Consistir")), Qt::LeftButton);
    ASSERT_FALSE(dialogs.messages().isEmpty());
    EXPECT_EQ(dialogs.messages()[0].text,
              QStringLiteral("Ano da emissão não pode ser diferente do ano de Referência!"))
        << "the page holds the date against the loaded reference";
}

TEST_F(LoadingAReference, TheExportRegistrationTabListsTheDeclarationsNumbersAndItsEditsMarkIt)
{
    const QString ie = QStringLiteral("100000020117");
    contribuinte(ie);
    const auto numero = declaracao(ie, QStringLiteral("03/2005"), QStringLiteral("01"), 1);
    // The statement names no columns, so the values follow the table's own column order:
    // declaration number, then registration number.
    banco->execute(QStringLiteral(R"(INSERT INTO "tblRegistroExportação" VALUES (?, ?))"),
                   {numero, QStringLiteral("01/0000000001")});
    janela->show();
    QApplication::setActiveWindow(janela.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(janela.get()));
    carregar(ie, QStringLiteral("03/2005"));
    // Choosing the taxpayer again (Contribuinte > Selecionar) takes the tab out while the tabs are locked;
    // the next load shows it usable.
    QOR::MenuContribuinte(*janela).MostrarContribuinte();
    // Puts the tab in the state that the second load must recover from; a first load alone would
    // not show that it becomes usable again.
    QOR::MenuContribuinte(*janela).OcultarAbaRegistroExp();
    carregar(ie, QStringLiteral("03/2005"));
    EXPECT_TRUE(janela->Pastas().isTabEnabled(FormMORV::AbaRegistroExp));
    EXPECT_TRUE(janela->ctl_RegistroExp1().isEnabled());

    auto& pagina = janela->ctl_RegistroExp1();
    EXPECT_EQ(pagina.NroQOR(), Value(numero));
    janela->Pastas().setCurrentIndex(FormMORV::AbaRegistroExp);
    auto* lista = pagina.findChild<QTreeWidget*>(QStringLiteral("ListViewRE"));
    // The stored row must be listed when the tab is chosen; its number is in column 1, not in
    // column 0.
    ASSERT_EQ(lista->topLevelItemCount(), 1);
    EXPECT_EQ(lista->topLevelItem(0)->text(1), QStringLiteral("01/0000000001"));

    QTest::mouseClick(pagina.findChild<QPushButton*>(QStringLiteral("Inserir")), Qt::LeftButton);
    // Twelve digits typed without the slash that the stored number carries; Return then confirms
    // the entry and the list grows from one row to two.
    QTest::keyClicks(pagina.findChild<QLineEdit*>(QStringLiteral("txtRE")), QStringLiteral("020000000002"));
    QTest::keyClick(pagina.findChild<QLineEdit*>(QStringLiteral("txtRE")), Qt::Key_Return);
    EXPECT_EQ(lista->topLevelItemCount(), 2);
    EXPECT_EQ(banco->scalar(QStringLiteral(R"(SELECT "Consistente" FROM "tblQOR" WHERE "NroQOR" = ?)"),
                            {numero}, platform::db::FieldType::Boolean),
              Value(false));
}

} // namespace
