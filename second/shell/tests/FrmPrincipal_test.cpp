#include "controls/Calvetro/ctl_MASK.h"
#include "platform/ContextKeys.h"
#include "platform/Settings.h"
#include "platform/ui/Ui.h"
#include "second/editors/Dulmeno/frmtbl_CriaContribuinte.h"
#include "second/editors/Dulmeno/frmtbl_ExcluiContribuinte.h"
#include "second/editors/Dulmeno/ListaContribuintes.h"
#include "second/editors/Dulmeno/frmtbl_SelecionaContribuinte.h"
#include "second/editors/Dulmeno/qvCtlContribuinte.h"
#include "second/editors/testing/QvTelaTest.h"
#include "second/shell/Declaracao.h"
#include "second/shell/Ezrawin/Global.h"
#include "second/shell/Ezrawin/ListaDeclaracoes.h"
#include "second/shell/Ezrawin/frmCriar.h"
#include "second/shell/Ezrawin/frmSelecionar.h"
#include "second/shell/FrmAbout.h"
#include "second/shell/FrmPrincipal.h"
#include "second/shell/QuadroFixo.h"
#include "second/shell/Relatorios.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QTabWidget>

namespace QvTela::test {

namespace ctx = platform::context;

namespace {

struct Printed {
    QString ie;
    std::int32_t declaration;
    std::int32_t mask;
    bool database;
};

class RecordedReports : public QV::Relatorios {
public:
    explicit RecordedReports(QList<Printed>& calls)
        : calls_(calls)
    {
    }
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
        Ezrawin::Global::resetForTests();
        window = std::make_unique<QV::FrmPrincipal>();
        platform::test::activate(window.get());
    }
    ~MainWindow() override
    {
        window.reset();
        QV::Relatorios::instalar({});
        Ezrawin::Global::resetForTests();
    }

    void trigger(const char* item) { window->item(QString::fromLatin1(item))->trigger(); }

    // Chooses the taxpayer, then its declaration of `year`, through the menus.
    void load(const QString& ie, int year)
    {
        whenShown<Dulmeno::frmtbl_SelecionaContribuinte>([&](Dulmeno::frmtbl_SelecionaContribuinte& dialog) {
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
        rs->setFocus(Qt::TabFocusReason);
        typeText(rs, QStringLiteral("EMPRESA"));
        typeInto(dialog.findChild<Dresmond::qvCtlMask*>(QStringLiteral("MaskEdBoxCNPJ")), Cnpj);
        typeInto(dialog.findChild<Dresmond::qvCtlMask*>(QStringLiteral("MaskEdBoxCNAE")), validCnae());
        clickButton(dialog, "cmdOK");
    });
    trigger("mnNovoContribuinte");
    EXPECT_TRUE(dialogs.texts().isEmpty());
    EXPECT_TRUE(window->mnexercicio->menuAction()->isVisible());
    EXPECT_TRUE(window->Pastas().isVisible());
    EXPECT_EQ(enabledTabs(), QList<int>{0});
    EXPECT_EQ(window->IESel->text(), ie);
    EXPECT_EQ(window->RSSel->text(), QStringLiteral("EMPRESA"));

    for (const auto& [year, tabs] : {std::pair{1999, QList<int>{0, 1, 2}}, std::pair{2001, QList<int>{0, 1, 2, 3, 4, 5, 6}}}) {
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
    exec(QStringLiteral("UPDATE \"tblDeclaração\" SET \"Consistente\" = -1"));
    load(ie, 2000);
    emit window->ctlContribuinte().Alterou();
    EXPECT_FALSE(field("Consistente").toBool());
    const auto changes = [&] { return scalar(QStringLiteral("SELECT total_changes()")).toLong(); };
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
    load(ie, 2001);
    EXPECT_FALSE(window->OptDeclaro[0]->isChecked());
    EXPECT_FALSE(window->OptDeclaro[1]->isChecked());
    EXPECT_TRUE(field("DeAcordo").isNull());

    window->Pastas().setCurrentIndex(6);
    window->OptDeclaro[1]->click();
    EXPECT_EQ(field("DeAcordo").toLong(), 0);
    EXPECT_FALSE(field("Consistente").toBool());
    window->OptDeclaro[0]->click();
    EXPECT_EQ(field("DeAcordo").toLong(), 1);

    window->declaracao().MostrarDeAcordo();
    EXPECT_TRUE(window->OptDeclaro[0]->isChecked());
}

TEST_F(MainWindow, TypesPaintTheHeaderAndColigidaAsksFirst)
{
    addTaxpayer(ie);
    addDeclaration(ie, 2001);
    load(ie, 2001);
    window->quadro().MostrarTipo(QStringLiteral("2"), true);
    EXPECT_EQ(window->TGSel->text(), QStringLiteral("Substitutiva"));
    EXPECT_EQ(window->IESel->palette().color(QPalette::Window), platform::colorFromBgr(0x0080C0FF));
    EXPECT_EQ(window->IESel->palette().color(QPalette::WindowText), platform::colorFromBgr(0x00FF0000));
    EXPECT_TRUE(window->item(QStringLiteral("mnsubstitutiva"))->isChecked());
    EXPECT_FALSE(window->item(QStringLiteral("mnnormal"))->isChecked());
    window->quadro().MostrarTipo(QString(), true);
    EXPECT_EQ(window->TGSel->text(), QStringLiteral("Substitutiva"));

    dialogs.answerNext(platform::Answer::No);
    trigger("mncoligida");
    EXPECT_EQ(field("Tipo").toLong(), 1);
    dialogs.answerNext(platform::Answer::Yes);
    trigger("mncoligida");
    ASSERT_EQ(dialogs.messages().size(), 2);
    EXPECT_EQ(dialogs.messages().first().text,
              QStringLiteral("Uso exclusivo do Fisco Estadual. Esta declaração somente poderá ser transmitida pelo "
                             "Fiscal.\r\n") +
                  QString(46, u' ') + QStringLiteral("Confirma Seleção?"));
    EXPECT_EQ(dialogs.messages().first().buttons, platform::Buttons::YesNo);
    EXPECT_EQ(field("Tipo").toLong(), 3);
    EXPECT_EQ(window->TGSel->text(), QStringLiteral("Coligida"));
    EXPECT_EQ(window->IESel->palette().color(QPalette::Window), QColor(Qt::black));
    EXPECT_EQ(platform::Settings::read(ctx::QvTipoAtual), QStringLiteral("Normal"));
}

TEST_F(MainWindow, PrintingPreselectsTheReportsOfTheCurrentTab)
{
    QList<Printed> calls;
    QV::Relatorios::instalar([&calls] { return std::make_unique<RecordedReports>(calls); });
    addTaxpayer(ie);
    const std::int32_t numero = addDeclaration(ie, 2001);
    load(ie, 2001);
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
    EXPECT_EQ(masks, (QList<std::int32_t>{1, 2, 4, 8, 16, 224, 0}));
}

TEST_F(MainWindow, DeletingTheYearLeavesTheTaxpayerWithoutAFiscalYear)
{
    addTaxpayer(ie);
    addDeclaration(ie, 2001);
    load(ie, 2001);
    whenShown<Ezrawin::frmSelecionar>([&](Ezrawin::frmSelecionar& dialog) { clickButton(dialog, "cmdCancelar"); });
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
    whenShown<Dulmeno::frmtbl_ExcluiContribuinte>(
        [&](Dulmeno::frmtbl_ExcluiContribuinte& dialog) { clickButton(dialog, "cmdCancelar"); });
    trigger("mnExcluirContribuinte");
    EXPECT_EQ(window->IESel->text(), ie);
    EXPECT_TRUE(window->exercicioSel->text().isEmpty());
    EXPECT_EQ(enabledTabs(), QList<int>{0});
    EXPECT_TRUE(window->mnexercicio->menuAction()->isVisible());

    whenShown<Dulmeno::frmtbl_ExcluiContribuinte>([&](Dulmeno::frmtbl_ExcluiContribuinte& dialog) {
        dialog.lista().topLevelItem(0)->setSelected(true);
        dialogs.answerNext(platform::Answer::Ok);
        clickButton(dialog, "cmdOK");
    });
    trigger("mnExcluirContribuinte");
    EXPECT_EQ(count(QStringLiteral("tblContribuinte")), 0);
    EXPECT_EQ(count(QStringLiteral("tblDeclaração")), 0);
    EXPECT_FALSE(window->mnexercicio->menuAction()->isVisible());
    EXPECT_FALSE(window->Pastas().isVisible());
    EXPECT_TRUE(window->IESel->text().isEmpty());
}

TEST_F(MainWindow, TheAboutWindowShowsTitleAndVersion)
{
    QV::FrmAbout about(window.get());
    EXPECT_EQ(about.windowTitle(), QStringLiteral("Sobre Declaração do Vardeno"));
    EXPECT_EQ(about.lblTitle->text(), QStringLiteral("Declaração do Vardeno"));
    EXPECT_EQ(about.lblVersion->text(), QStringLiteral("Versão 01.00 (30/01/2002)"));
    about.StartSysInfo();
    EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral("System Information Is Unavailable At This Time")});
}

} // namespace QvTela::test
