/*
 * Checks which reports the print command preselects for each tab and what it builds when the user
 * goes on. The real catalogue is replaced by recording reports that add one line to a shared list
 * when built and draw nothing. selecionadasNaAba() chooses the tab, starts the command by menu or
 * keyboard, notes the selected rows and leaves the window. The tests then compare those rows, or
 * the recorded lines.
 */
#include "platform/db/Database.h"
#include "platform/testing/Windows.h"
#include "reports/Relatorios.h"
#include "reports/frmFiguras.h"
#include "reports/frmImpressaoRelatorios.h"
#include "shell/FormMORV.h"
#include "shell/Menus.h"
#include "shell/tests/JanelaPrincipalTest.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace {

constexpr auto IeImpressa = u"123456785119";

// A report of the catalogue that only writes down what it was built for.
class Registra final : public Pelmar::RelatorioDoCatalogo {
public:
    // Keeps a reference to the caller's list, so all the rows write into the same one in the order
    // they are built.
    Registra(int linha, QStringList& registro)
        : linha_(linha)
        , registro_(registro)
    {}
    void Construir(const std::shared_ptr<platform::db::Database>& BancoDados, const QString& IE,
                   std::int32_t NumeroQOR) override
    {
        // For row 4 the line is "4", the IE, the declaration number and a final 1. That last
        // figure is the pointer test turned into a number: 1 with a database, 0 without.
        registro_
            << QStringLiteral("%1 %2 %3 %4").arg(linha_).arg(IE).arg(NumeroQOR).arg(BancoDados != nullptr);
    }
    // Showing, hiding and printing leave no trace, so the list tells about building alone.
    void Exibir() override {}
    void Ocultar() override {}
    void Imprimir() override {}

private:
    int linha_;
    QStringList& registro_;
};

// The main window with a declaration of March 2012 loaded, and a catalogue whose eighteen rows all exist.
class PrintCommand : public QOR::test::JanelaPrincipalTest {
protected:
    // The declaration is loaded before the catalogue is replaced, and the assertions between them
    // stop the test if the print command is not available for it.
    void SetUp() override
    {
        JanelaPrincipalTest::SetUp();
        // The selection window wears the reports' icon.
        for (const QString& figura : Pelmar::frmFiguras::arquivos()) {
            QFile::copy(platform::test::sourceDir() + QStringLiteral("/../../reports/data/") + figura,
                        ambiente.dataDir() + u'/' + figura);
        }
        const QString ie = QString::fromUtf16(IeImpressa);
        contribuinte(ie);
        nro = declaracao(ie, QStringLiteral("03/2012"), QStringLiteral("01"), 1);
        platform::test::activate(janela.get());
        carregar(ie, QStringLiteral("03/2012"));
        ASSERT_EQ(janela->estado().NroQORAtual, nro);
        ASSERT_TRUE(janela->menus().mnImprimir->isEnabled());
        std::array<std::unique_ptr<Pelmar::RelatorioDoCatalogo>, Pelmar::Relatorios::QuantidadeLinhas> todos;
        for (int linha = 0; linha < Pelmar::Relatorios::QuantidadeLinhas; ++linha) {
            // Each fake carries its own index in the array, so a recorded line identifies the
            // catalogue row that was built.
            todos[static_cast<std::size_t>(linha)] = std::make_unique<Registra>(linha, registro);
        }
        janela->definirRelatorios(std::make_unique<Pelmar::Relatorios>(std::move(todos)));
    }

    // The catalogue rows selected when the print command opens its window on tab `aba`; the window is
    // then left with `botao` (none: closed).
    std::vector<int> selecionadasNaAba(int aba, const char* botao = nullptr, bool teclado = false)
    {
        std::vector<int> linhas;
        // The tab is chosen first because the preselection depends on the current one.
        janela->Pastas().setCurrentIndex(aba);
        platform::test::whenModalShown<Pelmar::frmImpressaoRelatorios>(
            [&](Pelmar::frmImpressaoRelatorios& selecao) {
                // Copied before a button is pressed, while the window and its selection still
                // exist.
                for (const int linha : selecao.selecionadas()) {
                    linhas.push_back(linha);
                }
                if (botao != nullptr) {
                    selecao.findChild<QPushButton*>(QString::fromLatin1(botao))->click();
                } else {
                    selecao.close();
                }
            },
            platform::test::LeftOpen::IsCancelled);
        // A shortcut reaches only the active window, so the main window is activated before Ctrl+P
        // is sent.
        if (teclado) {
            platform::test::activate(janela.get());
            QTest::keyClick(janela.get(), Qt::Key_P, Qt::ControlModifier);
        } else {
            janela->menus().mnImprimir->trigger();
        }
        // Already filled: the handler ran while the command was being carried out. An empty result
        // means no selection or no window.
        return linhas;
    }

    std::int32_t nro = 0;
    QStringList registro;
};

TEST_F(PrintCommand, CtrlPOpensTheCatalogue)
{
    EXPECT_EQ(selecionadasNaAba(0, nullptr, true), std::vector<int>{0});
}

TEST_F(PrintCommand, EachTabPreselectsItsReports)
{
    // Without this call the loop could not count on every one of the tabs being shown.
    janela->mostrarAbaRegistroExp(true);
    // Indexed by tab: tab 5 expects rows 6, 7 and 8. Rows 10 to 13, 15 and 17 are not preselected
    // by any tab.
    const std::vector<int> esperadas[QOR::FormMORV::NumeroAbas] = {{0},       {1, 2}, {3},  {4}, {5},
                                                                   {6, 7, 8}, {9},    {14}, {16}};
    for (int aba = 0; aba < QOR::FormMORV::NumeroAbas; ++aba) {
        EXPECT_EQ(selecionadasNaAba(aba), esperadas[aba]) << aba;
    }
    // The window was closed nine times without a button, and closing must build nothing.
    EXPECT_TRUE(registro.isEmpty());
}

TEST_F(PrintCommand, TheChosenReportsAreBuiltForTheLoadedDeclaration)
{
    // Tab 3 preselects row 4 alone, hence the single line starting with 4.
    selecionadasNaAba(3, "cmdVisualizar");
    EXPECT_EQ(registro, QStringList{QStringLiteral("4 %1 %2 1").arg(QString::fromUtf16(IeImpressa)).arg(nro)});
}

} // namespace
