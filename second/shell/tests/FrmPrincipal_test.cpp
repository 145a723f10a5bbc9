/*
 * Drives the main window of a tax-declaration program through its menus and checks what the user
 * sees against what the database holds. The MainWindow fixture builds one window per test. Tests
 * seed taxpayers and declarations with SQL or helpers, load them through the selection dialogs,
 * and then read back tabs, header labels, menu state and table fields. Order matters with dialogs:
 * a handler given to whenShown, or an answer given to answerNext, has to be in place before the
 * menu item that needs it is triggered. The global state and the installed report factory outlive
 * a window, so the fixture resets them around each test.
 */
#include "controls/Calvetro/ctl_MASK.h"
#include "controls/Kesmalt/ctl_CurrencyBox.h"
#include "editors/Vendrasc/ListaContribuintes.h"
#include "editors/Vendrasc/frmtbl_CriaContribuinte.h"
#include "platform/ContextKeys.h"
#include "platform/Currency.h"
#include "platform/Settings.h"
#include "platform/testing/ClippedTexts.h"
#include "platform/ui/PastaAbas.h"
#include "platform/ui/Ui.h"
#include "second/declaration/Kolvessa/qvCtlGerar.h"
#include "second/declaration/Sulvarn/qvCtlConsistencia.h"
#include "second/editors/Abrelto/qvCtlEntradaInter.h"
#include "second/editors/Dulmeno/frmtbl_ExcluiContribuinte.h"
#include "second/editors/Dulmeno/frmtbl_SelecionaContribuinte.h"
#include "second/editors/Dulmeno/qvCtlContribuinte.h"
#include "second/editors/Elvaskin/qvCtlTorluMain.h"
#include "second/editors/Pelrond/qvCtlEntradas.h"
#include "second/editors/testing/QvTelaTest.h"
#include "second/shell/Declaracao.h"
#include "second/shell/Ezrawin/Global.h"
#include "second/shell/Ezrawin/ListaDeclaracoes.h"
#include "second/shell/Ezrawin/frmCriar.h"
#include "second/shell/Ezrawin/frmSelecionar.h"
#include "second/shell/FrmAbout.h"
#include "second/shell/FrmConsistir.h"
#include "second/shell/FrmGerar.h"
#include "second/shell/FrmImpPrf.h"
#include "second/shell/FrmImportExport.h"
#include "second/shell/FrmPrincipal.h"
#include "second/shell/QuadroFixo.h"
#include "second/shell/Relatorios.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

namespace QvTela::test {

namespace ctx = platform::context;

namespace {

// One call to Executar, flattened to plain values. The database is kept only as "a non-null
// pointer was passed", so a recorded call does not hold the connection open.
struct Printed {
    QString ie;
    std::int32_t declaration;
    std::int32_t mask;
    bool database;
};

// Takes the place of real printing: Executar only appends its arguments to a list. The list
// belongs to the test and is held by reference, so calls recorded by separate instances end up
// together, and the list has to outlive every instance that is still used.
class RecordedReports : public QV::Relatorios {
public:
    explicit RecordedReports(QList<Printed>& calls)
        : calls_(calls)
    {}
    void Executar(const std::shared_ptr<platform::db::Database>& BancoDados, const QString& IE,
                  std::int32_t Declaracao, std::int32_t OpcoesSelecionadas) override
    {
        calls_.append({IE, Declaracao, OpcoesSelecionadas, BancoDados != nullptr});
    }

private:
    QList<Printed>& calls_;
};

} // namespace

class MainWindow : public QvTelaTest {
protected:
    MainWindow()
    {
        // The reset comes before the window is built, so the constructor already sees fresh global
        // state and not what an earlier test left behind.
        Ezrawin::Global::resetForTests();
        window = std::make_unique<QV::FrmPrincipal>();
        // Focus, and with it the simulated typing in the tests, depends on an active window.
        platform::test::activate(window.get());
    }
    ~MainWindow() override
    {
        // The window goes first, while the state it was built on still stands. Only then is the
        // report factory replaced by an empty one, which drops the printing test's lambda; the
        // list that lambda refers to has already ended with the test body.
        window.reset();
        QV::Relatorios::instalar({});
        Ezrawin::Global::resetForTests();
    }

    void trigger(const char* item) { window->item(QString::fromLatin1(item))->trigger(); }

    // Chooses the taxpayer, then its declaration of `year`, through the menus.
    void load(const QString& ie, int year)
    {
        // The handler is armed before the menu item is triggered, because the trigger returns only
        // once the dialog has closed. That is also why the second dialog can rely on the taxpayer
        // picked in the first.
        whenShown<Dulmeno::frmtbl_SelecionaContribuinte>([&](Dulmeno::frmtbl_SelecionaContribuinte& dialog) {
            // The match is on the exact text, and value(0) gives a null pointer when nothing
            // matches. The taxpayer must therefore be in the database before load is called, and
            // the same goes for the year below.
            dialog.lista().findItems(ie, Qt::MatchExactly).value(0)->setSelected(true);
            clickButton(dialog, "cmdOK");
        });
        trigger("mnSelecionarContribuinte");
        whenShown<Ezrawin::frmSelecionar>([&](Ezrawin::frmSelecionar& dialog) {
            dialog.lista().findItems(QString::number(year), Qt::MatchExactly).value(0)->setSelected(true);
            clickButton(dialog, "cmdOK");
        });
        trigger("mnselecionarexercicio");
    }
    // Returns the indices of the enabled tabs in ascending order, so a test can compare the whole
    // set with one literal list and also notice a tab that is enabled unexpectedly.
    QList<int> enabledTabs() const
    {
        QList<int> tabs;
        for (int tab = 0; tab < QV::FrmPrincipal::NumeroAbas; ++tab) {
            if (window->Pastas().isTabEnabled(tab)) {
                tabs << tab;
            }
        }
        return tabs;
    }
    // Reads one column without a WHERE clause, so the answer is definite only while the test has a
    // single declaration. The column name is spliced into the text because SQL parameters can bind
    // values but not identifiers.
    platform::Value field(const char* column)
    {
        return scalar(QStringLiteral("SELECT \"%1\" FROM \"tblDeclaração\"").arg(QString::fromUtf8(column)));
    }

    std::unique_ptr<QV::FrmPrincipal> window;
    const QString ie = ieEndingIn(u'1');
};

TEST_F(MainWindow, ANewTaxpayerShowsTheExercicioMenuAndANewYearLoadsIt)
{
    whenShown<Dulmeno::frmtbl_CriaContribuinte>([&](Dulmeno::frmtbl_CriaContribuinte& dialog) {
        typeInto(dialog.findChild<Dresmond::qvCtlMask*>(QStringLiteral("MaskEdBoxIE")), ie);
        auto* rs = dialog.findChild<QLineEdit*>(QStringLiteral("txtRS"));
        // The focus reason is given explicitly because Qt line edits react to it: arriving by Tab
        // selects the existing text, so what is typed next replaces it.
        rs->setFocus(Qt::TabFocusReason);
        typeText(rs, QStringLiteral("EMPRESA"));
        typeInto(dialog.findChild<Dresmond::qvCtlMask*>(QStringLiteral("MaskEdBoxCNPJ")), Cnpj);
        typeInto(dialog.findChild<Dresmond::qvCtlMask*>(QStringLiteral("MaskEdBoxCNAE")), validCnae());
        clickButton(dialog, "cmdOK");
    });
    trigger("mnNovoContribuinte");
    // No message came up, so the dialog accepted the four values as typed.
    EXPECT_TRUE(dialogs.texts().isEmpty());
    EXPECT_TRUE(window->mnexercicio->menuAction()->isVisible());
    EXPECT_TRUE(window->Pastas().isVisible());
    // A taxpayer without a year opens only the first tab; the others need a declaration.
    EXPECT_EQ(enabledTabs(), QList<int>{0});
    EXPECT_EQ(window->IESel->text(), ie);
    EXPECT_EQ(window->RSSel->text(), QStringLiteral("EMPRESA"));

    // The year decides the tabs: 1999 opens 0 to 2, and 2001 adds 5 and 6. Tabs 3 and 4 stay shut
    // in both passes, as they depend on monthly data as well. The second pass creates its year
    // while the first is still loaded, so it also checks that the header and tabs move on to the
    // new one.
    for (const auto& [year, tabs] :
         {std::pair{1999, QList<int>{0, 1, 2}}, std::pair{2001, QList<int>{0, 1, 2, 5, 6}}}) {
        whenShown<Ezrawin::frmCriar>([&](Ezrawin::frmCriar& dialog) {
            typeText(&dialog.txtMes(), QString::number(year));
            clickButton(dialog, "cmdOK");
        });
        trigger("mnnovoexercicio");
        EXPECT_EQ(enabledTabs(), tabs) << year;
        EXPECT_EQ(window->Pastas().currentIndex(), 1);
        EXPECT_EQ(window->exercicioSel->text(), QString::number(year));
        EXPECT_EQ(window->TGSel->text(), QStringLiteral("Normal"));
        EXPECT_TRUE(window->item(QStringLiteral("mnImprimir"))->isEnabled());
        EXPECT_TRUE(window->item(QStringLiteral("mnnormal"))->isChecked());
        // Not answered yet: neither option is chosen.
        EXPECT_FALSE(window->OptDeclaro[0]->isChecked());
        EXPECT_FALSE(window->OptDeclaro[1]->isChecked());
    }
}

TEST_F(MainWindow, AlterouClearsConsistenteOnceAndTheNextWritesNothing)
{
    addTaxpayer(ie);
    addDeclaration(ie, 2000);
    // The flag is set directly in the table, with -1 as true, so there is something for the first
    // change to clear.
    exec(QStringLiteral("UPDATE \"tblDeclaração\" SET \"Consistente\" = -1"));
    load(ie, 2000);
    // Emitting the screen's own signal acts as an edit would, without typing into a particular
    // box.
    emit window->ctlContribuinte().Alterou();
    EXPECT_FALSE(field("Consistente").toBool());
    // SQLite's total_changes() counts the rows inserted, updated or deleted on this connection
    // since it was opened. An UPDATE that stores the value already there still counts, so an equal
    // number shows that no row was written at all, which comparing field values could not show.
    const auto changes = [&] {
        return scalar(QStringLiteral("SELECT total_changes()")).toLong();
    };
    const std::int32_t before = changes();
    emit window->ctlContribuinte().Alterou();
    EXPECT_EQ(changes(), before);
}

TEST_F(MainWindow, TheFramingAnswerIsShownAndStored)
{
    addTaxpayer(ie);
    addDeclaration(ie, 2001);
    // An empty answer counts as unanswered, as the check counts it.
    exec(QStringLiteral("UPDATE \"tblDeclaração\" SET \"DeAcordo\" = NULL, \"Consistente\" = -1"));
    // Loading an unanswered declaration must leave both options clear and the NULL in place.
    // Choosing a default here would store an answer the user never gave.
    load(ie, 2001);
    EXPECT_FALSE(window->OptDeclaro[0]->isChecked());
    EXPECT_FALSE(window->OptDeclaro[1]->isChecked());
    EXPECT_TRUE(field("DeAcordo").isNull());

    window->Pastas().setCurrentIndex(6);
    // Option index and stored value run opposite ways: OptDeclaro[1] stores 0 and OptDeclaro[0]
    // stores 1. The first click also turns Consistente from -1 to false, since a changed answer
    // makes the earlier check outdated.
    window->OptDeclaro[1]->click();
    EXPECT_EQ(field("DeAcordo").toLong(), 0);
    EXPECT_FALSE(field("Consistente").toBool());
    window->OptDeclaro[0]->click();
    EXPECT_EQ(field("DeAcordo").toLong(), 1);

    // Shows the answer again from the declaration: the stored 1 has to come back as option 0.
    window->declaracao().MostrarDeAcordo();
    EXPECT_TRUE(window->OptDeclaro[0]->isChecked());

    // The statements name their alíneas in one pair of quotes.
    const auto declaracao = [this](int linha) {
        // The text is converted to std::string so that a failed comparison prints readable accents
        // and quotes.
        return window->findChild<QLabel*>(QStringLiteral("lbldeclara1_%1").arg(linha))->text().toStdString();
    };
    EXPECT_EQ(
        declaracao(1),
        "Declaro que preencho os requisitos mencionados na alínea \"a\" do inciso I ou II do artigo 1º;");
    EXPECT_EQ(declaracao(2),
              "Declaro que preencherei o requisito da alínea \"b\" do inciso I ou II do artigo 1º;");
}

TEST_F(MainWindow, TypesPaintTheHeaderAndColigidaAsksFirst)
{
    addTaxpayer(ie);
    addDeclaration(ie, 2001);
    load(ie, 2001);
    // Showing a type paints the header and moves the check mark but does not store it: further
    // down, the row still holds type 1 after this call has shown type 2.
    window->quadro().MostrarTipo(QStringLiteral("2"), true);
    EXPECT_EQ(window->TGSel->text(), QStringLiteral("Substitutiva"));
    // The colours are written with blue in the high byte and red in the low one. 0x0080C0FF is
    // thus red 255, green 192, blue 128, an orange background, and 0x00FF0000 is pure blue text.
    EXPECT_EQ(window->IESel->palette().color(QPalette::Window), platform::colorFromBgr(0x0080C0FF));
    EXPECT_EQ(window->IESel->palette().color(QPalette::WindowText), platform::colorFromBgr(0x00FF0000));
    EXPECT_TRUE(window->item(QStringLiteral("mnsubstitutiva"))->isChecked());
    EXPECT_FALSE(window->item(QStringLiteral("mnnormal"))->isChecked());
    // An empty type is ignored, so the header keeps the last type shown.
    window->quadro().MostrarTipo(QString(), true);
    EXPECT_EQ(window->TGSel->text(), QStringLiteral("Substitutiva"));

    // The answers are queued before each trigger. No leaves Tipo at 1, and Yes stores 3.
    dialogs.answerNext(platform::Answer::No);
    trigger("mncoligida");
    EXPECT_EQ(field("Tipo").toLong(), 1);
    dialogs.answerNext(platform::Answer::Yes);
    trigger("mncoligida");
    // This has to stop the test on failure, because first() below requires a non-empty list. Two
    // messages also show that the question is asked again after a No.
    ASSERT_EQ(dialogs.messages().size(), 2);
    EXPECT_EQ(
        dialogs.messages().first().text,
        QStringLiteral("Uso exclusivo do Fisco Estadual. Esta declaração somente poderá ser transmitida pelo "
                       "Fiscal.\r\n") +
            QString(46, u' ') + QStringLiteral("Confirma Seleção?"));
    EXPECT_EQ(dialogs.messages().first().buttons, platform::Buttons::YesNo);
    EXPECT_EQ(field("Tipo").toLong(), 3);
    EXPECT_EQ(window->TGSel->text(), QStringLiteral("Coligida"));
    EXPECT_EQ(window->IESel->palette().color(QPalette::Window), QColor(Qt::black));
    // The header now reads Coligida while this setting still holds Normal: neither showing a type
    // nor choosing Coligida rewrites it.
    EXPECT_EQ(platform::Settings::read(ctx::QvTipoAtual), QStringLiteral("Normal"));
}

TEST_F(MainWindow, ColigidaAnsweredNoLeavesTheCheckMarkOnTheTypeShown)
{
    addTaxpayer(ie);
    addDeclaration(ie, 2001);
    load(ie, 2001);
    ASSERT_EQ(window->TGSel->text(), QStringLiteral("Normal"));
    // Collects every checked type item, so one comparison catches both a missing mark and two
    // marks at once.
    const auto marcados = [this] {
        QStringList nomes;
        for (const char* item : {"mnnormal", "mnsubstitutiva", "mncoligida"}) {
            if (window->item(QString::fromLatin1(item))->isChecked()) {
                nomes << QString::fromLatin1(item);
            }
        }
        return nomes;
    };
    ASSERT_EQ(marcados(), QStringList{QStringLiteral("mnnormal")});
    dialogs.answerNext(platform::Answer::No);
    // Triggering a checkable action moves its check mark before the program gets to ask. After a
    // No the mark must therefore be put back on the type still in force, or menu and header would
    // disagree.
    trigger("mncoligida");
    EXPECT_EQ(marcados(), QStringList{QStringLiteral("mnnormal")});
    EXPECT_EQ(window->TGSel->text(), QStringLiteral("Normal"));
    trigger("mnsubstitutiva");
    EXPECT_EQ(marcados(), QStringList{QStringLiteral("mnsubstitutiva")});
}

TEST_F(MainWindow, PrintingPreselectsTheReportsOfTheCurrentTab)
{
    QList<Printed> calls;
    // The factory builds a new recorder whenever it is asked, and they share one list, so the
    // calls line up in the order of the tabs visited.
    QV::Relatorios::instalar([&calls] { return std::make_unique<RecordedReports>(calls); });
    addTaxpayer(ie);
    const std::int32_t numero = addDeclaration(ie, 2001);
    load(ie, 2001);
    // The loop goes through every tab index, enabled or not, because setCurrentIndex can also
    // select a disabled page.
    for (int tab = 0; tab < QV::FrmPrincipal::NumeroAbas; ++tab) {
        window->Pastas().setCurrentIndex(tab);
        trigger("mnImprimir");
    }
    QList<std::int32_t> masks;
    for (const Printed& call : calls) {
        masks << call.mask;
        EXPECT_EQ(call.ie, ie);
        EXPECT_EQ(call.declaration, numero);
        EXPECT_TRUE(call.database);
    }
    // Each tab preselects its own report bits. Tabs 0 to 4 give 1 shifted left by the index, so
    // tab 3 gives 8. Tab 5 gives 224, which is 32 + 64 + 128, three reports at once. Tab 6
    // preselects nothing, yet the call is still made with 0.
    EXPECT_EQ(masks, (QList<std::int32_t>{1, 2, 4, 8, 16, 224, 0}));
}

TEST_F(MainWindow, DeletingTheYearLeavesTheTaxpayerWithoutAFiscalYear)
{
    addTaxpayer(ie);
    addDeclaration(ie, 2001);
    load(ie, 2001);
    // Opening the year selection and cancelling it unloads the current year instead of keeping it.
    // The taxpayer stays in the header, only the first tab remains enabled, and printing is
    // switched off because it needs a declaration.
    whenShown<Ezrawin::frmSelecionar>(
        [&](Ezrawin::frmSelecionar& dialog) { clickButton(dialog, "cmdCancelar"); });
    trigger("mnselecionarexercicio");
    EXPECT_EQ(enabledTabs(), QList<int>{0});
    EXPECT_TRUE(window->exercicioSel->text().isEmpty());
    EXPECT_EQ(window->IESel->text(), ie);
    EXPECT_FALSE(window->item(QStringLiteral("mnImprimir"))->isEnabled());
}

TEST_F(MainWindow, DeletingTheTaxpayerHidesTheExercicioMenuAndACancelledDeletionShowsItAgain)
{
    addTaxpayer(ie);
    addDeclaration(ie, 2001);
    load(ie, 2001);
    // Cancelling the deletion keeps the taxpayer but not the loaded year, which has to be selected
    // again. The menu for years must stay visible for that.
    whenShown<Dulmeno::frmtbl_ExcluiContribuinte>(
        [&](Dulmeno::frmtbl_ExcluiContribuinte& dialog) { clickButton(dialog, "cmdCancelar"); });
    trigger("mnExcluirContribuinte");
    EXPECT_EQ(window->IESel->text(), ie);
    EXPECT_TRUE(window->exercicioSel->text().isEmpty());
    EXPECT_EQ(enabledTabs(), QList<int>{0});
    EXPECT_TRUE(window->mnexercicio->menuAction()->isVisible());

    whenShown<Dulmeno::frmtbl_ExcluiContribuinte>([&](Dulmeno::frmtbl_ExcluiContribuinte& dialog) {
        dialog.lista().topLevelItem(0)->setSelected(true);
        // The confirmation is answered in advance, because the click on the next line runs it
        // before returning.
        dialogs.answerNext(platform::Answer::Ok);
        clickButton(dialog, "cmdOK");
    });
    trigger("mnExcluirContribuinte");
    EXPECT_EQ(count(QStringLiteral("tblContribuinte")), 0);
    // Deleting the taxpayer takes its declarations along; none may be left without an owner.
    EXPECT_EQ(count(QStringLiteral("tblDeclaração")), 0);
    EXPECT_FALSE(window->mnexercicio->menuAction()->isVisible());
    EXPECT_FALSE(window->Pastas().isVisible());
    EXPECT_TRUE(window->IESel->text().isEmpty());
}

// Three conditions meet for each interstate tab: a year from 2001 on, a month with regime 1, and
// data for that side. Tab 3 wants an entry detail row, tab 4 untaxed interstate exits. The 2000
// case fails only on the year and the 2003 case only on the regime, while 2001 and 2002 each
// supply one side and so open one tab.
TEST_F(MainWindow, TheInterstateTabsFollowTheMonthlyScreensFromFiscalYear2001On)
{
    addTaxpayer(ie);
    const auto cinco = platform::Currency::fromUnits(5);
    // year, regime of January, an entry detail row, untaxed interstate exits; tabs 3 and 4 after loading
    const struct {
        int ano;
        int regime;
        bool detalheDeEntrada;
        bool saidasNaoTributadas;
        bool aba3;
        bool aba4;
    } casos[] = {
        {2000, 1, true, true, false, false},
        {2001, 1, true, false, true, false},
        {2002, 1, false, true, false, true},
        {2003, 0, true, true, false, false},
    };
    for (const auto& caso : casos) {
        const std::int32_t declaracao = addDeclaration(ie, caso.ano);
        // The values are given by position, without column names, so this relies on the table's
        // column order: declaration, month, regime.
        exec(QStringLiteral("INSERT INTO \"tblReferência\" VALUES (?, 1, ?)"), {declaracao, caso.regime});
        exec(QStringLiteral("INSERT INTO \"tblEntradas\" (\"Declaração\", \"Ref\") VALUES (?, 1)"),
             {declaracao});
        exec(QStringLiteral(
                 "INSERT INTO \"tblSaídas\" (\"Declaração\", \"Ref\", \"SaídaInterNtrib\") VALUES (?, 1, ?)"),
             {declaracao, caso.saidasNaoTributadas ? cinco : platform::Currency()});
        if (caso.detalheDeEntrada) {
            exec(QStringLiteral(
                     "INSERT INTO \"tblDetalhesInterUFs\" (\"Declaração\", \"Ref\", \"Tipo\", \"UF\") "
                     "VALUES (?, 1, 0, '11')"),
                 {declaracao});
        }
        // Earlier cases stay in the database, so loading must weigh only the chosen year's rows.
        // When 2002 is loaded, the detail row of 2001 is still there and must not open tab 3.
        load(ie, caso.ano);
        EXPECT_EQ(window->Pastas().isTabEnabled(3), caso.aba3) << caso.ano;
        EXPECT_EQ(window->Pastas().isTabEnabled(4), caso.aba4) << caso.ano;
        // Tab 5 depends on the year alone, whatever the regime or the amounts.
        EXPECT_EQ(window->Pastas().isTabEnabled(5), caso.ano >= 2001) << caso.ano;
    }
    // A change on the entries screen weighs both tabs again.
    window->Pastas().setCurrentIndex(1);
    platform::test::activate(window.get());
    Pelrond::qvCtlEntradas& entradas = window->ctlEntradas();
    auto* face = entradas.caixa(1, 1)->findChild<QLineEdit*>(QStringLiteral("Lbl"));
    // Focus has to arrive before the keys, as the box is edited in place. No Enter or change of
    // focus follows, so the check below also shows that the amount is stored while typing.
    face->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(face, QStringLiteral("7"));
    // Four declarations exist by now. The highest number picks the one added last, 2003, which is
    // the one loaded.
    EXPECT_EQ(scalar(QStringLiteral("SELECT \"EntradaInter\" FROM \"tblEntradas\" WHERE \"Declaração\" = "
                                    "(SELECT max(\"Declaração\") FROM \"tblDeclaração\")"))
                  .toCurrency(),
              platform::Currency::fromUnits(7));
    EXPECT_FALSE(window->Pastas().isTabEnabled(3)); // an "ME" month, whatever its amounts
}

TEST_F(MainWindow, ShowingEveryScreenKeepsTheDeclarationConsistentAndTheFirstChangeClearsIt)
{
    addTaxpayer(ie);
    const std::int32_t declaracao = addDeclaration(ie, 2005);
    const auto cem = platform::Currency::fromUnits(100);
    // Month 1 gets regime 1 and month 2 regime 0, and the rows that follow give data to both, so
    // the screens have to show both kinds of month without changing them.
    exec(QStringLiteral("INSERT INTO \"tblReferência\" VALUES (?, 1, 1), (?, 2, 0)"),
         {declaracao, declaracao});
    exec(QStringLiteral(
             "INSERT INTO \"tblEntradas\" (\"Declaração\", \"Ref\", \"EntradaInter\", \"ImpAquisição\") "
             "VALUES (?, 1, ?, 1), (?, 2, 0, 0)"),
         {declaracao, cem, declaracao});
    exec(QStringLiteral("INSERT INTO \"tblSaídas\" (\"Declaração\", \"Ref\", \"SaídaInter\", \"ImpDevido\", "
                        "\"SaídaInternaNtrib\") VALUES (?, 1, ?, 1, 0), (?, 2, 0, 0, ?)"),
         {declaracao, cem, declaracao, cem});
    // Tipo 0 is the detail of entries and Tipo 1 that of exits. One of each is needed for tabs 3
    // and 4 to open in the loop below.
    exec(QStringLiteral("INSERT INTO \"tblDetalhesInterUFs\" (\"Declaração\", \"Ref\", \"Tipo\", \"UF\", "
                        "\"ValorContábil_1\") VALUES (?, 1, 0, '11', ?), (?, 1, 1, '12', ?)"),
         {declaracao, cem, declaracao, cem});
    exec(QStringLiteral("INSERT INTO \"tblTORLU\" (\"Declaração\", \"CódTORLU\", \"Município\", \"Valor\") "
                        "VALUES (?, '1.1', '11001', ?), (?, '3.7', NULL, ?)"),
         {declaracao, cem, declaracao, cem});
    exec(QStringLiteral("UPDATE \"tblDeclaração\" SET \"Consistente\" = -1"));
    load(ie, 2005);
    const auto changes = [&] {
        return scalar(QStringLiteral("SELECT total_changes()")).toLong();
    };
    // The count is taken after loading, so only the browsing that follows is measured.
    const std::int32_t before = changes();
    for (int tab = 1; tab <= 5; ++tab) {
        // A disabled tab would mean its screen was never really offered, and the unchanged count
        // would then prove nothing about it.
        ASSERT_TRUE(window->Pastas().isTabEnabled(tab)) << tab;
        window->Pastas().setCurrentIndex(tab);
        // For tabs 1 to 5 the remainder runs 1, 2, 0, 1, 2, so all three groups of that screen are
        // visited.
        window->ctlTorlu().grupos().setCurrentIndex(tab % 3);
    }
    // Going back shows each screen a second time, when it already holds data; that must not write
    // anything either.
    for (int tab = 5; tab >= 1; --tab) {
        window->Pastas().setCurrentIndex(tab);
    }
    EXPECT_EQ(changes(), before);
    EXPECT_TRUE(field("Consistente").toBool());
    // The state code '11' stored above is shown as its abbreviation.
    EXPECT_EQ(window->ctlEntradaInter().lista()->topLevelItem(0)->text(0), u"RO");

    platform::test::activate(window.get());
    // This box stores EntradaInterna in the row of month 1, while caixa(1, 1) in the previous test
    // stored EntradaInter. A single key is enough to clear the Consistente flag that all the
    // browsing left alone.
    auto* face = window->ctlEntradas().caixa(1, 0)->findChild<QLineEdit*>(QStringLiteral("Lbl"));
    face->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(face, QStringLiteral("3"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT \"EntradaInterna\" FROM \"tblEntradas\" WHERE \"Ref\" = 1"))
                  .toCurrency(),
              platform::Currency::fromUnits(3));
    EXPECT_FALSE(field("Consistente").toBool());
}

// On the smallest screen the window and a frame fit, the strip shows its seven tabs, and every page, reached
// by a click on its tab, shows its boxes and buttons whole with nothing to scroll: the interstate screens
// with a state listed, the municipal-share codes each.
TEST_F(MainWindow, OnTheSmallestScreenEveryTabAndEveryPageIsWhole)
{
    // Opened on a larger screen, frame and all inside; on the smallest, that screen less an ordinary frame.
    EXPECT_TRUE(window->screen()->availableGeometry().contains(window->frameGeometry()));
    // boundedTo takes the smaller width and the smaller height separately, so the window can only
    // shrink to 800 by 600 less the frame and is never enlarged.
    window->resize(window->size().boundedTo(QSize(800, 600).shrunkBy(platform::UsualFrame)));
    addTaxpayer(ie, QStringLiteral("Cerâmica Águas Claras Ltda."));
    const std::int32_t declaracao = addDeclaration(ie, 2005);
    const auto cem = platform::Currency::fromUnits(100);
    exec(QStringLiteral("INSERT INTO \"tblReferência\" VALUES (?, 1, 1)"), {declaracao});
    exec(QStringLiteral(
             "INSERT INTO \"tblEntradas\" (\"Declaração\", \"Ref\", \"EntradaInter\") VALUES (?, 1, ?)"),
         {declaracao, cem});
    exec(QStringLiteral(
             "INSERT INTO \"tblSaídas\" (\"Declaração\", \"Ref\", \"SaídaInter\") VALUES (?, 1, ?)"),
         {declaracao, cem});
    // With these two detail rows and a year after 2000, all seven tabs are enabled, which the loop
    // over the tabs insists on.
    exec(QStringLiteral("INSERT INTO \"tblDetalhesInterUFs\" (\"Declaração\", \"Ref\", \"Tipo\", \"UF\") "
                        "VALUES (?, 1, 0, '11'), (?, 1, 1, '12')"),
         {declaracao, declaracao});
    load(ie, 2005);
    QTabWidget& pastas = window->Pastas();
    ASSERT_TRUE(pastas.isVisible());
    QTabBar& barra = *pastas.tabBar();
    EXPECT_EQ(platform::test::tabsOutOfSight(barra), QStringList());
    // Checks the page now showing. Pending layout requests are delivered first, since sizes are
    // stale until then, and in several rounds because laying out one widget can post a request for
    // another. Joining the hidden parts into one string makes a failure name them. The cast
    // requires each page to be a scroll area.
    const auto inteira = [&](const QString& onde) {
        for (int i = 0; i < 5; ++i) {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        }
        EXPECT_EQ(platform::test::outOfSight(*qobject_cast<QScrollArea*>(pastas.currentWidget()))
                      .join(u'\n')
                      .toStdString(),
                  "")
            << onde.toStdString();
    };
    for (int aba = 0; aba < pastas.count(); ++aba) {
        ASSERT_TRUE(pastas.isTabEnabled(aba)) << aba;
        // A real click on the middle of the tab, unlike setCurrentIndex, works only if the tab is
        // enabled and can be reached there.
        QTest::mouseClick(&barra, Qt::LeftButton, {}, barra.tabRect(aba).center());
        ASSERT_EQ(pastas.currentIndex(), aba);
        inteira(pastas.tabText(aba).simplified());
    }
    // The loop above ended on the last tab, so the page with the code groups has to be brought
    // back before its inner tabs can be clicked.
    pastas.setCurrentIndex(5);
    Elvaskin::qvCtlTorluMain& torlu = window->ctlTorlu();
    QTabBar& grupos = *torlu.grupos().tabBar();
    // Groups 0 and 1 have an inner row of tabs, and the null entry stands for group 2, which is
    // checked as a single page. The cast gives the list one element type; a bare nullptr would not
    // let it be deduced.
    for (QTabWidget* codigos : {&torlu.codigos1(), &torlu.codigos2(), static_cast<QTabWidget*>(nullptr)}) {
        const int grupo = codigos == nullptr ? 2 : codigos == &torlu.codigos1() ? 0 : 1;
        QTest::mouseClick(&grupos, Qt::LeftButton, {}, grupos.tabRect(grupo).center());
        inteira(torlu.grupos().tabText(grupo));
        // The null test comes first in the condition, so the group without inner tabs skips the
        // loop without being dereferenced.
        for (int aba = 0; codigos != nullptr && aba < codigos->count(); ++aba) {
            if (codigos->isTabVisible(aba)) {
                QTest::mouseClick(codigos->tabBar(), Qt::LeftButton, {},
                                  codigos->tabBar()->tabRect(aba).center());
                inteira(codigos->tabText(aba));
            }
        }
    }
}

TEST_F(MainWindow, ConsistirOpensTheCheckOnTheLoadedDeclarationWithItsRegistrationAndCnae)
{
    addTaxpayer(ie);
    const std::int32_t declaracao = addDeclaration(ie, 2000);
    load(ie, 2000);
    // Written after loading, so nothing the load may store under this key can replace it before
    // the check opens.
    platform::Settings::write(platform::context::QvCNAEAtual, validCnae());
    // The expectations inside the handler run only if the window appears. This flag turns a window
    // that never opened into a failure instead of a silent pass.
    bool mostrada = false;
    whenShown<QV::FrmConsistir>([&](QV::FrmConsistir& janela) {
        mostrada = true;
        EXPECT_EQ(janela.windowTitle(), QStringLiteral("Consistência"));
        EXPECT_EQ(janela.tela().Declaracao().toLong(), declaracao);
        EXPECT_EQ(janela.tela().IE(), platform::Value(window->IESel->text()));
        EXPECT_EQ(janela.tela().CNAE(), platform::Value(validCnae()));
        // A year without entries: the one finding keeps the declaration from being consistent.
        EXPECT_EQ(janela.tela().ListaDeLocais->topLevelItemCount(), 1);
        // On the smallest screen the window opens at the screen's design size, every text whole.
        EXPECT_GE(janela.width(), platform::twipsToPixels(10185));
        // A twip is 1/1440 inch, so at 96 dots per inch a pixel is 15 twips and the lower limits
        // are 679 by 420 pixels. The upper limits below include the frame, which must fit the
        // screen too.
        EXPECT_GE(janela.height(), platform::twipsToPixels(6300));
        EXPECT_LE(janela.frameGeometry().width(), 800);
        EXPECT_LE(janela.frameGeometry().height(), 600);
        EXPECT_EQ(platform::test::clippedTexts(janela).join(u'\n').toStdString(), "");
        QTest::mouseClick(janela.tela().butFechar, Qt::LeftButton);
        EXPECT_FALSE(janela.isVisible());
    });
    EXPECT_TRUE(window->item(QStringLiteral("mnconsistir"))->isEnabled());
    trigger("mnconsistir");
    EXPECT_TRUE(mostrada);
    EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral("Esta declaração possui inconsistências!")});
    EXPECT_FALSE(field("Consistente").toBool());
}

TEST_F(MainWindow, TheAboutWindowShowsTitleAndVersion)
{
    // The window is only constructed, never shown, so its labels can be read without a handler for
    // a dialog.
    QV::FrmAbout about(window.get());
    EXPECT_EQ(about.windowTitle(), QStringLiteral("Sobre Declaração do Vardeno"));
    EXPECT_EQ(about.lblTitle->text(), QStringLiteral("Declaração do Vardeno"));
    EXPECT_EQ(about.lblVersion->text(), QStringLiteral("Versão 01.00 (30/01/2002)"));
    about.StartSysInfo();
    EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral("System Information Is Unavailable At This Time")});
}

} // namespace QvTela::test

namespace QvTela::test {

TEST_F(MainWindow, ThePreFormattedImportOpensWithoutWaiting)
{
    trigger("mnImportarPreFormatado");
    // No handler is needed here: the import window is not modal, so the trigger returns while it
    // is still open. It is found as a child of the main window.
    auto* janela = window->findChild<QV::FrmImpPrf*>();
    ASSERT_NE(janela, nullptr);
    EXPECT_TRUE(janela->isVisible());
    EXPECT_FALSE(janela->isModal());
    EXPECT_TRUE(window->isEnabled());
    // Asked again, the same window comes forward: a second one would share its scratch database.
    trigger("mnImportarPreFormatado");
    EXPECT_EQ(window->findChildren<QV::FrmImpPrf*>().size(), 1);
    // Closed through its own button, so it is not left open when the fixture takes the main window
    // down.
    janela->cmdFim->click();
}

TEST_F(MainWindow, TheDeclarationCommandsOpenTheExchangeWindowInTheirModeWithoutTaxpayer)
{
    addTaxpayer(ie);
    addDeclaration(ie, 2001);
    for (const auto& [comando, modo] :
         {std::pair{"mnImpExpDeclara", u"Importar"}, std::pair{"mnExportarQORs", u"Exportar"}}) {
        // Loaded anew in each pass, because the exchange window leaves no taxpayer selected. The
        // second pass would otherwise start without one and check nothing about clearing it.
        load(ie, 2001);
        QString aberta;
        whenShown<QV::FrmImportExport>([&](QV::FrmImportExport& janela) {
            // Copied out for the check after the trigger. If the window never opened, the string
            // stays empty and that comparison fails.
            aberta = janela.NomeFrm();
            EXPECT_TRUE(janela.isModal());
            // The tabs and the menu are already hidden while the exchange window is open, not just
            // after it closes.
            EXPECT_FALSE(window->Pastas().isVisible());
            EXPECT_FALSE(window->mnexercicio->menuAction()->isVisible());
            janela.Fechar->click();
        });
        trigger(comando);
        EXPECT_EQ(aberta, QString::fromUtf16(modo));
        EXPECT_TRUE(window->IESel->text().isEmpty());
    }
}

TEST_F(MainWindow, ClosingTheGenerateWindowLeavesNoTaxpayerAndTheExercicioMenuHidden)
{
    addTaxpayer(ie);
    addDeclaration(ie, 2001);
    load(ie, 2001);
    ASSERT_TRUE(window->mnexercicio->menuAction()->isVisible());
    bool mostrada = false;
    whenShown<QV::FrmGerar>([&](QV::FrmGerar& janela) {
        mostrada = true;
        EXPECT_EQ(janela.windowTitle(), QStringLiteral("Geração do Arquivo de Transmissão"));
        EXPECT_EQ(platform::test::clippedTexts(janela), QStringList()) << "on the smallest screen";
        EXPECT_LE(janela.frameGeometry().width(), 800);
        // The screen's buttons sit at fixed places: all of them inside the window.
        for (QPushButton* botao : janela.tela().findChildren<QPushButton*>()) {
            // Buttons on pages not currently shown are left out, as they would not be visible even
            // with the window open.
            if (botao->isVisibleTo(&janela)) {
                // Button positions are relative to their own parent, so the corner is first mapped
                // to the window's coordinates; only then can it be compared with the window's
                // rectangle.
                const QRect onde(botao->mapTo(&janela, QPoint(0, 0)), botao->size());
                EXPECT_TRUE(janela.rect().contains(onde)) << botao->objectName().toStdString();
            }
        }
        // The button is looked up within the first page and not in the whole window, so a button
        // of the same name on another page could not be clicked instead.
        clickButton(*janela.tela().findChild<QTabWidget*>()->widget(0), "butFechar");
        EXPECT_FALSE(janela.isVisible());
    });
    trigger("mnGerar");
    EXPECT_TRUE(mostrada);
    EXPECT_FALSE(window->Pastas().isVisible());
    EXPECT_FALSE(window->mnexercicio->menuAction()->isVisible());
    EXPECT_TRUE(window->IESel->text().isEmpty());
    EXPECT_TRUE(window->exercicioSel->text().isEmpty());
}

TEST_F(MainWindow, TheGenerateWindowReopensTheChosenDeclaration)
{
    addTaxpayer(ie, QStringLiteral("EMPRESA GERADA"));
    addDeclaration(ie, 2000);
    const std::int32_t escolhida = addDeclaration(ie, 2001);
    // Only the 2001 declaration becomes type 2 and consistent. The 2000 one stays as it was added,
    // so the list of the second page must hold exactly one row, and choosing it leaves no doubt
    // which declaration was meant.
    exec(QStringLiteral(
             "UPDATE \"tblDeclaração\" SET \"Tipo\" = 2, \"Consistente\" = -1 WHERE \"Declaração\" = ?"),
         {escolhida});
    whenShown<QV::FrmGerar>([&](QV::FrmGerar& janela) {
        EXPECT_FALSE(window->mnexercicio->menuAction()->isVisible());
        QWidget* substitutivas = janela.tela().findChild<QTabWidget*>()->widget(1);
        janela.tela().findChild<QTabWidget*>()->setCurrentIndex(1);
        auto* lista = substitutivas->findChild<QTreeWidget*>(QStringLiteral("LV"));
        ASSERT_EQ(lista->topLevelItemCount(), 1);
        lista->topLevelItem(0)->setSelected(true);
        // Editing closes the window and loads the selected declaration into the main window,
        // whereas closing it leaves no taxpayer at all.
        clickButton(*substitutivas, "butEditar");
        EXPECT_FALSE(janela.isVisible());
    });
    trigger("mnGerar");
    EXPECT_TRUE(dialogs.texts().isEmpty());
    EXPECT_TRUE(window->mnexercicio->menuAction()->isVisible());
    EXPECT_TRUE(window->Pastas().isVisible());
    EXPECT_EQ(window->Pastas().currentIndex(), 1);
    EXPECT_EQ(window->Pastas().tabText(1), QStringLiteral("Entradas"));
    EXPECT_EQ(window->IESel->text(), ie);
    EXPECT_EQ(window->RSSel->text(), QStringLiteral("EMPRESA GERADA"));
    EXPECT_EQ(window->exercicioSel->text(), QStringLiteral("2001"));
    EXPECT_EQ(window->TGSel->text(), QStringLiteral("Substitutiva"));
    EXPECT_EQ(window->IESel->palette().color(QPalette::Window), platform::colorFromBgr(0x0080C0FF));
    EXPECT_EQ(window->IESel->palette().color(QPalette::WindowText), platform::colorFromBgr(0x00FF0000));
    EXPECT_TRUE(window->item(QStringLiteral("mnsubstitutiva"))->isChecked());
    // The header could be right while the screens still show something else, so the entries screen
    // is asked which declaration it holds.
    EXPECT_EQ(window->ctlEntradas().Declaração(), escolhida);
}

} // namespace QvTela::test
