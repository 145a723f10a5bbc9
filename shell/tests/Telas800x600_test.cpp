/*
 * Checks that the main window and the taxpayer and reference dialogs fit an 800x600 screen, with
 * no text cut, no tab out of sight and no box that has to be scrolled to. A separate first case
 * covers the program's name, font and translations. The other cases share a fixture that fills the
 * database, shrinks the window to that screen and shows a taxpayer. The dialogs open modally from
 * the menus, so a case hands over the code that inspects and closes a dialog before it triggers
 * the menu action.
 */
#include "editors/Vendrasc/ctl_Contribuinte.h"
#include "editors/Vendrasc/frmtbl_CriaContribuinte.h"
#include "editors/Vendrasc/frmtbl_SelecionaContribuinte.h"
#include "platform/ContextKeys.h"
#include "platform/db/Database.h"
#include "platform/testing/ClippedTexts.h"
#include "platform/testing/Windows.h"
#include "platform/ui/PastaAbas.h"
#include "shell/Aplicacao.h"
#include "shell/FormMORV.h"
#include "shell/Menus.h"
#include "shell/tests/JanelaPrincipalTest.h"
#include "utility/reference/frmtbl_CriaReferencia.h"
#include "utility/reference/frmtbl_SelecionaReferencia.h"

#include <QAction>
#include <QApplication>
#include <QFontInfo>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

using QOR::FormMORV;

namespace {

TEST(Aplicacao, TheProgramIsNamedQorWritesInItsFontAndQtSpeaksPortuguese)
{
    QOR::prepararAplicacao();
    EXPECT_EQ(QCoreApplication::applicationName(), QStringLiteral("QOR"));
    // QFontInfo tells the font really matched, not the one asked for, so a substitute for a
    // missing font shows up here.
    const QFontInfo fonte(QApplication::font());
    EXPECT_EQ(fonte.family(), QStringLiteral("Liberation Sans")) << "installed by tools/setup-deps.sh";
    EXPECT_EQ(fonte.pointSize(), 8);
    // translate() gives back the source text when it finds no translation, so any other text
    // proves that a catalogue is loaded, without tying the test to its wording.
    EXPECT_NE(QCoreApplication::translate("QFileDialog", "Look in:"), QStringLiteral("Look in:"))
        << "Qt's own texts come from qt6-translations-l10n, installed by tools/setup-deps.sh";
    EXPECT_NE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Cancel"));
}

// The main window on the smallest screen the program supports, a taxpayer shown, with the data a user
// types; every dialog of the taxpayer and reference commands opened from its menus.
class TelasEm800x600 : public QOR::test::JanelaPrincipalTest {
protected:
    // The rows are stored before setIE() puts the taxpayer on its tab, and the window is shrunk
    // before it is activated, so the cases start from the small size.
    void SetUp() override
    {
        JanelaPrincipalTest::SetUp();
        const QString ie = QString::fromUtf16(Ie);
        contribuinte(ie, QStringLiteral("Comércio Atacadista de Alimentos Exemplo Ltda."));
        contribuinte(QStringLiteral("123.456.785.019"),
                     QStringLiteral("Indústria de Móveis Santa Luzia S/A"));
        // Without a WHERE clause, both taxpayers get the same address.
        banco->execute(
            QStringLiteral(R"(UPDATE "tblContribuinte" SET "CNPJ" = ?, "Localização" = ?, "Número" = ?,
                                          "Bairro" = ?, "CEP" = ?, "Município" = ?)"),
            {QStringLiteral("12.345.678/0001-95"), QStringLiteral("Avenida Presidente Getúlio Vargas"),
             QStringLiteral("1234"), QStringLiteral("Centro"), QStringLiteral("69005-010"),
             QStringLiteral("Cidade Exemplo")});
        declaracao(ie, QStringLiteral("03/2004"), QStringLiteral("01"), 1);
        declaracao(ie, QStringLiteral("10/2000"), QStringLiteral("02"), 2, QStringLiteral("08/2000"));
        declaracao(ie, QStringLiteral("12/2005"), QStringLiteral("04"), 3);
        platform::Settings::write(platform::context::IEAtual, ie);
        // As the window opens on that screen: at most the screen less an ordinary frame.
        janela->resize(janela->size().boundedTo(FormMORV::TamanhoMinimoTela.shrunkBy(platform::UsualFrame)));
        platform::test::activate(janela.get());
        janela->ctl_Contribuinte().setIE(ie); // the taxpayer tab shows it
    }

    // What is cut in `tela` once its layouts have settled (a layout that changes asks its parent's to
    // follow), told on one line each.
    static std::string cortados(const QWidget& tela)
    {
        // A null receiver means the events of every object, but only layout requests are
        // delivered, so nothing else that is pending runs here.
        for (int i = 0; i < 5; ++i) {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        }
        // With nothing cut this is an empty string. The cases compare it with "" so that a failure
        // prints the cut texts themselves.
        return platform::test::clippedTexts(tela).join(u'\n').toStdString();
    }

    // A bare UTF-16 literal, because a QString cannot be constexpr; each use turns it into one.
    static constexpr auto Ie = u"110.042.490.114";
};

TEST_F(TelasEm800x600, TheMainWindowFitsTheScreenAndAPageTallerThanItsTabScrolls)
{
    ASSERT_TRUE(janela->Pastas().isVisible());
    const QSize aberta = janela->size();
    // Opened on a larger screen, the window took the size that shows its pages whole, frame and all inside.
    FormMORV outra;
    EXPECT_TRUE(outra.screen()->availableGeometry().contains(outra.frameGeometry()));
    // boundedTo() takes the smaller value for width and height separately, so on a screen with
    // room enough the size is the hint itself.
    EXPECT_EQ(outra.size(), outra.sizeHint().boundedTo(outra.screen()->availableGeometry().size().shrunkBy(
                                platform::UsualFrame)));
    // expandedTo() takes the larger of the two for each dimension: a hint of 700x400 and a set
    // minimum of 640x480 would give 700x480.
    const QSize minimo = janela->minimumSizeHint().expandedTo(janela->minimumSize());
    EXPECT_LE(minimo.width(), 800);
    EXPECT_LE(minimo.height(), 600);

    // Whatever a tab hosts: here a page far taller than the screen.
    auto* alto = new QWidget;
    alto->setMinimumSize(300, 2000);
    // The layout makes the page the parent of the new widget, which is then deleted with it.
    janela->pagina(2)->layout()->addWidget(alto);
    janela->Pastas().setTabEnabled(2, true);
    janela->Pastas().setCurrentIndex(2);
    // Lets the new layout take effect first; a window that grew with its page would otherwise
    // still show its old size below.
    QCoreApplication::processEvents();
    EXPECT_EQ(janela->size(), aberta);
    // The tab widget holds the scroll area, and pagina() gives the widget inside it. Code that
    // wants the page's contents must use pagina(), not currentWidget().
    auto* rolagem = qobject_cast<QScrollArea*>(janela->Pastas().currentWidget());
    ASSERT_NE(rolagem, nullptr);
    // The maximum is 0 when the whole page fits, so a positive one means there is something to
    // scroll.
    EXPECT_GT(rolagem->verticalScrollBar()->maximum(), 0);
    EXPECT_EQ(rolagem->widget(), janela->pagina(2));
}

TEST_F(TelasEm800x600, NoTextOfTheTaxpayerAndReferenceScreensIsCut)
{
    EXPECT_EQ(cortados(*janela), "") << "main window, taxpayer tab";

    // Handed over before the trigger() below, which does not return until the modal dialog is
    // closed.
    platform::test::whenModalShown<Vendrasc::frmtbl_CriaContribuinte>(
        [](Vendrasc::frmtbl_CriaContribuinte& d) {
            // The masked box is a composite whose inner line edit takes the keys; the digits are
            // typed without punctuation.
            QTest::keyClicks(d.findChild<QWidget*>(QStringLiteral("MaskEdBoxIE"))
                                 ->findChild<QLineEdit*>(QStringLiteral("Mask1")),
                             QStringLiteral("987654321000"));
            QTest::keyClicks(d.findChild<QLineEdit*>(QStringLiteral("txtRS")),
                             QStringLiteral("Comercio Atacadista de Alimentos Exemplo Ltda."));
            QTest::keyClicks(d.findChild<QWidget*>(QStringLiteral("MaskEdBoxCNPJ"))
                                 ->findChild<QLineEdit*>(QStringLiteral("Mask1")),
                             QStringLiteral("12345678000195"));
            EXPECT_EQ(cortados(d), "") << "Cria novo Contribuinte";
            // The handler has to close the dialog itself, or trigger() would never return;
            // cancelling ends it without confirming the typed taxpayer.
            d.findChild<QPushButton*>(QStringLiteral("cmdCancelar"))->click();
        });
    janela->menus().mnNovoContribuinte->trigger();

    platform::test::whenModalShown<Vendrasc::frmtbl_SelecionaContribuinte>(
        [](Vendrasc::frmtbl_SelecionaContribuinte& d) {
            EXPECT_EQ(cortados(d), "") << "Seleção de Contribuinte";
            d.findChild<QPushButton*>(QStringLiteral("cmdOK"))->click();
        });
    janela->menus().mnSelecionarContribuinte->trigger();

    platform::test::whenModalShown<Wolvane::frmtbl_CriaReferencia>([](Wolvane::frmtbl_CriaReferencia& d) {
        EXPECT_EQ(cortados(d), "") << "Cria nova Referência";
        // Each option is checked after its own click, since choosing one may change what the
        // dialog shows.
        for (const char* opcao : {"OptButRPA", "OptButRES", "OptButDispensado", "OptButMEST"}) {
            auto* botao = d.findChild<QRadioButton*>(QString::fromLatin1(opcao));
            // Aims at the round mark at the left edge. A radio button reacts only on its mark and
            // text, so the centre of a wide one could miss.
            QTest::mouseClick(botao, Qt::LeftButton, {}, QPoint(6, botao->height() / 2));
            EXPECT_EQ(cortados(d), "") << "Cria nova Referência, " << opcao;
        }
        d.findChild<QPushButton*>(QStringLiteral("cmdCancelar"))->click();
    });
    janela->menus().mnNovaReferencia->trigger();

    platform::test::whenModalShown<Wolvane::frmtbl_SelecionaReferencia>(
        [](Wolvane::frmtbl_SelecionaReferencia& d) {
            EXPECT_EQ(cortados(d), "") << "Seleção de Referência";
            d.findChild<QPushButton*>(QStringLiteral("cmdOK"))->click();
        });
    janela->menus().mnSelecionarReferencia->trigger();
    EXPECT_EQ(cortados(*janela), "") << "main window, reference loaded";
    const QTabBar& barra = *janela->Pastas().tabBar();
    // The declaration just loaded is the one of 10/2000, the only one of the three stored months
    // before 2002.
    ASSERT_EQ(barra.count(), 8) << "no export registrations before 2002";
    EXPECT_EQ(barra.currentIndex(), 1);
    EXPECT_EQ(platform::test::tabsOutOfSight(barra), QStringList());
}

// Every page, reached by a click on its tab, shows its boxes and buttons whole with nothing to scroll, and
// the strip shows its nine tabs: for a RES month of 2000 and an RPA month with export registrations.
TEST_F(TelasEm800x600, EveryPageShowsItsBoxesAndButtonsWithoutScrolling)
{
    for (const char* mes : {"10/2000", "03/2004"}) {
        carregar(QString::fromUtf16(Ie), QString::fromLatin1(mes));
        QTabWidget& pastas = janela->Pastas();
        ASSERT_TRUE(pastas.isVisible()) << mes;
        QTabBar& barra = *pastas.tabBar();
        EXPECT_EQ(platform::test::tabsOutOfSight(barra), QStringList()) << mes;
        for (int aba = 0; aba < pastas.count(); ++aba) {
            pastas.setTabEnabled(aba, true); // a tab the month leaves locked is shown all the same
            QTest::mouseClick(&barra, Qt::LeftButton, {}, barra.tabRect(aba).center());
            // Stops here if the click did not change the page, as the check below would then look
            // at the previous one.
            ASSERT_EQ(pastas.currentIndex(), aba) << mes;
            for (int i = 0; i < 5; ++i) {
                QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            }
            EXPECT_EQ(platform::test::outOfSight(*qobject_cast<QScrollArea*>(pastas.currentWidget()))
                          .join(u'\n')
                          .toStdString(),
                      "")
                << mes << ", " << pastas.tabText(aba).trimmed().toStdString();
        }
    }
    // Checked after the loop, so it applies to 03/2004, the last month loaded; 10/2000 has one tab
    // less.
    EXPECT_EQ(janela->Pastas().count(), FormMORV::NumeroAbas);
}

} // namespace
