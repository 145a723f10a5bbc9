/*
 * Runs print jobs against a printer that logs its calls and draws on a recording surface, with
 * error dialogs answered from a script. The fixture's document has five pages that print as p1 to
 * p5, so the surface's texts show which pages came out and in what order, while the printer's
 * calls show how each job began, changed pages and ended. Failures, cancels and dialog answers
 * must be set up before executar, which returns once the run is over. The closing test checks how
 * the print options turn into a page range.
 */
#include "reports/engine/testing/RecordingSurface.h"
#include "platform/testing/ScriptedDialogs.h"
#include "reports/engine/ExecucaoImpressao.h"
#include "reports/engine/frmImpressao.h"

#include <QProgressBar>
#include <QPushButton>
#include <functional>
#include <gtest/gtest.h>

namespace Pradlin {
namespace {

// A printer that writes down what it was asked, and fails or cancels where a test says.
class RecordingPrinter final : public DispositivoImpressao {
public:
    bool iniciar() override { return registrar(QStringLiteral("iniciar"), falhasIniciar); }
    Surface& superficie() override { return surface; }
    bool novaPagina() override { return registrar(QStringLiteral("novaPagina"), falhasNovaPagina); }
    bool terminar() override { return registrar(QStringLiteral("terminar"), falhasTerminar); }
    // Dropping a job has no result to report, so it is logged directly and cannot be made to fail.
    void abandonar() override { calls << QStringLiteral("abandonar"); }

    test::RecordingSurface surface;
    QStringList calls;
    // Each counter says how many of the next calls of its kind return false. It counts down with
    // every failure, so 1 fails once and lets a retry succeed.
    int falhasIniciar = 0;
    int falhasNovaPagina = 0;
    int falhasTerminar = 0;
    // Runs inside novaPagina, before its result is known, so a test can step in halfway through a
    // job.
    std::function<void()> aoTrocarDePagina;

private:
    // The call is logged before it can fail, so failed attempts show up in `calls` too. The
    // counter is taken by reference so that the countdown reaches the member.
    bool registrar(const QString& call, int& falhas)
    {
        calls << call;
        if (call == QStringLiteral("novaPagina") && aoTrocarDePagina) {
            aoTrocarDePagina();
        }
        if (falhas > 0) {
            --falhas;
            return false;
        }
        return true;
    }
};

class ExecucaoImpressaoTest : public ::testing::Test {
protected:
    ExecucaoImpressaoTest()
    {
        for (int pagina = 1; pagina <= 5; ++pagina) {
            // The first text opens page one by itself, so a new page is asked for from the second
            // on.
            if (pagina > 1) {
                documento.NovaPagina();
            }
            documento.AdicionarTexto(0, 0, 10, 1, QStringLiteral("p%%p"), Esquerda, Superior,
                                     QStringLiteral("Arial"), 10, false, false, false, Preto);
        }
    }

    QStringList executar(ExecucaoImpressao::Intervalo intervalo)
    {
        // Each call makes a new run, but the printer and the progress window belong to the fixture
        // and keep what earlier runs left.
        ExecucaoImpressao execucao(documento, printer, progresso);
        execucao.executar(intervalo);
        return execucao.mensagens();
    }

    void cancelarNaProximaTroca()
    {
        // Clicks the window's real button, so the cancel takes the same path as the user's.
        printer.aoTrocarDePagina = [this] {
            progresso.findChild<QPushButton*>(QStringLiteral("cmdCancelar"))->click();
        };
    }

    Documento documento;
    RecordingPrinter printer;
    frmImpressao progresso;
    platform::test::ScriptedDialogs dialogs;
};

TEST_F(ExecucaoImpressaoTest, OnePageOneCopyIsOneJobWithoutACopyPart)
{
    // The range is first page, last page, copies. Progress counts within the range, so page 3 on
    // its own is "1 de 1", and a single page needs no novaPagina.
    EXPECT_EQ(executar({3, 3, 1}), QStringList{QStringLiteral("Imprimindo página 1 de 1")});
    EXPECT_EQ(printer.calls, (QStringList{QStringLiteral("iniciar"), QStringLiteral("terminar")}));
    EXPECT_EQ(printer.surface.texts, QStringList{QStringLiteral("p3")});
    EXPECT_TRUE(dialogs.messages().isEmpty());
}

TEST_F(ExecucaoImpressaoTest, EachCopyIsAJobOfThePagesInTheRange)
{
    EXPECT_EQ(executar({2, 3, 2}), (QStringList{QStringLiteral("Imprimindo página 1 de 2, cópia 1 de 2"),
                                                QStringLiteral("Imprimindo página 2 de 2, cópia 1 de 2"),
                                                QStringLiteral("Imprimindo página 1 de 2, cópia 2 de 2"),
                                                QStringLiteral("Imprimindo página 2 de 2, cópia 2 de 2")}));
    // Within a job novaPagina comes only between pages: two pages need one, and the second copy
    // starts over with iniciar.
    EXPECT_EQ(printer.calls, (QStringList{QStringLiteral("iniciar"), QStringLiteral("novaPagina"),
                                          QStringLiteral("terminar"), QStringLiteral("iniciar"),
                                          QStringLiteral("novaPagina"), QStringLiteral("terminar")}));
    EXPECT_EQ(printer.surface.texts, (QStringList{QStringLiteral("p2"), QStringLiteral("p3"),
                                                  QStringLiteral("p2"), QStringLiteral("p3")}));
    const auto* barra = progresso.findChild<QProgressBar*>(QStringLiteral("pbrProgresso"));
    ASSERT_NE(barra, nullptr);
    // The bar counts pages over all copies: 2 pages times 2 copies.
    EXPECT_EQ(barra->maximum(), 4);
    EXPECT_EQ(barra->value(), 4);
}

TEST_F(ExecucaoImpressaoTest, ACancelDropsTheJobInProgressAndStartsNoFurtherCopy)
{
    cancelarNaProximaTroca();
    executar({1, 5, 2});
    // The cancel arrives while moving to page 2. That page is not drawn although the printer
    // reported success, abandonar takes the place of terminar, and the second copy never reaches
    // iniciar.
    EXPECT_EQ(printer.calls, (QStringList{QStringLiteral("iniciar"), QStringLiteral("novaPagina"),
                                          QStringLiteral("abandonar")}));
    EXPECT_EQ(printer.surface.texts, QStringList{QStringLiteral("p1")});
    EXPECT_TRUE(progresso.Cancelado());
}

TEST_F(ExecucaoImpressaoTest, APrinterFailureRetriedGoesOn)
{
    printer.falhasNovaPagina = 1;
    dialogs.answerNext(platform::Answer::Retry);
    executar({1, 2, 1});
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(dialogs.messages()[0].text, QStringLiteral("Erro ao imprimir relatório."));
    EXPECT_EQ(dialogs.messages()[0].title, QStringLiteral("Relatório"));
    EXPECT_EQ(dialogs.messages()[0].buttons, platform::Buttons::RetryCancel);
    EXPECT_EQ(dialogs.messages()[0].icon, platform::Icon::Exclamation);
    // A retry repeats the failed page change alone; page 1 is not drawn again.
    EXPECT_EQ(printer.calls, (QStringList{QStringLiteral("iniciar"), QStringLiteral("novaPagina"),
                                          QStringLiteral("novaPagina"), QStringLiteral("terminar")}));
    EXPECT_EQ(printer.surface.texts, (QStringList{QStringLiteral("p1"), QStringLiteral("p2")}));
}

TEST_F(ExecucaoImpressaoTest, APrinterFailureGivenUpDropsTheJobWithoutAnError)
{
    printer.falhasNovaPagina = 1;
    dialogs.answerNext(platform::Answer::Cancel);
    executar({1, 5, 2});
    // Giving up ends like a cancel: the open job is dropped and the second copy is not started.
    EXPECT_EQ(printer.calls, (QStringList{QStringLiteral("iniciar"), QStringLiteral("novaPagina"),
                                          QStringLiteral("abandonar")}));
}

TEST_F(ExecucaoImpressaoTest, AnUnavailablePrinterIsToldAndNothingPrints)
{
    printer.falhasIniciar = 1;
    dialogs.answerNext(platform::Answer::Cancel);
    executar({1, 5, 1});
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(dialogs.messages()[0].text,
              QStringLiteral(
                  "Erro ao imprimir relatório. Não há uma impressora instalada ou esta está indisponível."));
    // No job was opened, so there is nothing to end or to drop.
    EXPECT_EQ(printer.calls, QStringList{QStringLiteral("iniciar")});
    EXPECT_TRUE(printer.surface.texts.isEmpty());
}

TEST_F(ExecucaoImpressaoTest, ADocumentRebuiltDuringTheRunLeavesTheRunItsPages)
{
    // Empties the document at the first page change. Pages 2 and 3 still print, so the run must
    // hold its own pages from the start and not read them from the document as it goes.
    printer.aoTrocarDePagina = [this] {
        documento.Inicializar();
    };
    executar({1, 3, 1});
    EXPECT_EQ(printer.surface.texts,
              (QStringList{QStringLiteral("p1"), QStringLiteral("p2"), QStringLiteral("p3")}));
    EXPECT_EQ(documento.quantidadePaginas(), 0);
}

TEST_F(ExecucaoImpressaoTest, AnEmptyRangePrintsNothing)
{
    // A first page above the last one means an empty range, and then the printer is not even
    // started.
    executar({1, 0, 1});
    EXPECT_TRUE(printer.calls.isEmpty());
}

} // namespace
} // namespace Pradlin

namespace Pradlin {
namespace {

TEST(IntervaloEscolhido, BoundsThePagesTheOptionsAskFor)
{
    using Intervalo = ExecucaoImpressao::Intervalo;
    // A bound of -1 is left open and takes the end of the document, so -1 to 2 gives 1 to 2.
    // Bounds past the end come back to the last page: from 4 in a document of 3 gives 3 to 3. No
    // pages give 1 to 0, the empty range.
    const struct {
        int paginas;
        bool intervalo;
        int de, ate;
        int primeira, ultima;
    } casos[] = {
        {5, false, 2, 3, 1, 5},  {5, true, 2, 3, 2, 3}, {3, true, 4, -1, 3, 3},   {5, true, -1, 2, 1, 2},
        {5, true, -1, -1, 1, 5}, {5, true, 2, 9, 2, 5}, {0, false, -1, -1, 1, 0},
    };
    for (const auto& caso : casos) {
        const Intervalo intervalo = Intervalo::escolhido(caso.paginas, caso.intervalo, caso.de, caso.ate, 2);
        EXPECT_EQ(intervalo.primeira, caso.primeira) << caso.paginas << ' ' << caso.de << ' ' << caso.ate;
        EXPECT_EQ(intervalo.ultima, caso.ultima) << caso.paginas << ' ' << caso.de << ' ' << caso.ate;
        EXPECT_EQ(intervalo.copias, 2);
    }
}

} // namespace
} // namespace Pradlin
