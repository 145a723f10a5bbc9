/*
 * Drives whole reports from building to output: saved as PDF, shown in the preview, and printed
 * through the PDF printer, singly and in batches. Most tests start from the sample document of
 * construir and then act as a user would, through toolbar buttons, options and dialogs. Dialog
 * answers are queued before the action that needs them, and a file dialog with nothing queued
 * counts as cancelled. The PDFs go to the test environment's folder and are read back with
 * poppler's command line tools, which must be installed for those checks to pass.
 */
#include "platform/Error.h"
#include "platform/testing/ScriptedDialogs.h"
#include "platform/testing/TestEnvironment.h"
#include "reports/engine/ImpressoraAtual.h"
#include "reports/engine/LoteImpressao.h"
#include "reports/engine/Relatorio.h"
#include "reports/engine/frmOpcoesImpressao.h"
#include "reports/engine/frmVisualizacao.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPrinterInfo>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <gtest/gtest.h>

namespace Pradlin {
namespace {

// A document of `paginas` pages, each with a title, a frame and its page number.
void construir(Relatorio& relatorio, int paginas)
{
    relatorio.Inicializar();
    // The title is also the caption of the preview and the file name suggested for a PDF, so tests
    // compare against this very text.
    relatorio.DefinirTitulo(QStringLiteral("Resumo dos CFOPs"));
    for (int pagina = 1; pagina <= paginas; ++pagina) {
        // NovaPagina on an empty document already makes two pages, so calling it before the first
        // page would leave a blank one in front.
        if (pagina > 1) {
            relatorio.NovaPagina();
        }
        relatorio.AdicionarCaixa(0, 0, 17, 0.8, true, 8421376, 8421376, 1);
        relatorio.AdicionarTexto(0, 1, 17, 1, QStringLiteral("Declaração do contribuinte"), Centro, Meio,
                                 QStringLiteral("Arial"), 14, true, false, false, Preto);
        relatorio.AdicionarCaixaArredondada(0, 2.5, 17, 3, false, 0.1, Preto, Branco, 1);
        // The line break in the text must survive as far as the PDF, where a test looks for
        // "Segunda linha" on each page.
        relatorio.AdicionarTextoMultiLinhas(0.2, 2.6, 16.6, 2.8,
                                            QStringLiteral("Operações com mercadorias sujeitas ao regime de "
                                                           "substituição tributária\r\nSegunda linha"),
                                            Esquerda, Superior, QStringLiteral("Times New Roman"), 10, false,
                                            false, false, Preto);
        relatorio.AdicionarLinha(0, 25, 17, 0, false, 8421376, 1, 0);
        relatorio.AdicionarTexto(0, 25.1, 17, 0.5, QStringLiteral("Página %%p de %%P"), Direita, Superior,
                                 QStringLiteral("Arial"), 8, false, false, false, Preto);
    }
}

// The output of a poppler tool, or a failure that says what is missing.
QString runPoppler(const QString& tool, const QStringList& arguments)
{
    const QString program = QStandardPaths::findExecutable(tool);
    // ADD_FAILURE is used because gtest's FAIL returns without a value and cannot stand in a
    // function that returns one. The caller goes on with an empty string, so its own checks fail
    // as well.
    if (program.isEmpty()) {
        ADD_FAILURE()
            << tool.toStdString()
            << " was not found: install poppler-utils (tools/setup-deps.sh does) to check PDF output";
        return {};
    }
    QProcess process;
    process.start(program, arguments);
    // waitForFinished is also false when the program could not start or is still running after 30
    // seconds.
    if (!process.waitForFinished(30000) || process.exitCode() != 0) {
        ADD_FAILURE() << tool.toStdString() << " failed: " << process.readAllStandardError().toStdString();
        return {};
    }
    return QString::fromUtf8(process.readAllStandardOutput());
}

// One field of pdfinfo's report, such as "Pages" or "Page size".
QString pdfInfo(const QString& pdf, const QString& field)
{
    const QString info = runPoppler(QStringLiteral("pdfinfo"), {pdf});
    // The multiline option lets ^ and $ match at every line, so "Pages" is found only at the start
    // of one. The field goes into the pattern as it is, so it must hold no characters special to
    // regular expressions.
    const auto match =
        QRegularExpression(QStringLiteral("^%1:\\s+(.*)$").arg(field), QRegularExpression::MultilineOption)
            .match(info);
    // A missing field gives an empty string, the same as a failed run of the tool.
    return match.hasMatch() ? match.captured(1).trimmed() : QString();
}

class RelatorioPdf : public ::testing::Test {
protected:
    platform::test::TestEnvironment environment;
    Relatorio relatorio;
};

TEST_F(RelatorioPdf, AThreePageDocumentGivesThreePagesWhoseTextsReadBack)
{
    construir(relatorio, 3);
    const QString pdf = environment.path(QStringLiteral("resumo.pdf"));
    relatorio.SalvarComoPdf(pdf);

    // The final "-" sends the text to standard output, where runPoppler reads it; -layout keeps
    // the text placed as on the page.
    const QString texto =
        runPoppler(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    // pdftotext ends every page with a form feed.
    const QStringList paginas = texto.split(u'\f', Qt::SkipEmptyParts);
    // The piece after the last form feed is empty and is skipped; kept, it would make four parts
    // of three pages.
    ASSERT_EQ(paginas.size(), 3) << texto.toStdString();
    for (int n = 1; n <= 3; ++n) {
        const QString& pagina = paginas[n - 1];
        EXPECT_TRUE(pagina.contains(QStringLiteral("Página %1 de 3").arg(n))) << pagina.toStdString();
        EXPECT_TRUE(pagina.contains(QStringLiteral("Declaração do contribuinte"))) << pagina.toStdString();
        EXPECT_TRUE(pagina.contains(QStringLiteral("Segunda linha"))) << pagina.toStdString();
    }
    EXPECT_EQ(pdfInfo(pdf, QStringLiteral("Pages")).toStdString(), "3");
    // 21 by 29.7 cm at 72 points to the inch is 595.3 by 841.9 points, which rounds to these.
    EXPECT_EQ(pdfInfo(pdf, QStringLiteral("Page size")).toStdString(), "595 x 842 pts (A4)");
}

TEST_F(RelatorioPdf, TakesTheDocumentsPaperAndOrientation)
{
    relatorio.ConfigurarPaginasPorPadrao(A4_Paisagem);
    relatorio.AdicionarTexto(0, 0, 10, 1, QStringLiteral("Paisagem"), Esquerda, Superior,
                             QStringLiteral("Arial"), 10, false, false, false, Preto);
    const QString pdf = environment.path(QStringLiteral("paisagem.pdf"));
    relatorio.SalvarComoPdf(pdf);
    EXPECT_EQ(pdfInfo(pdf, QStringLiteral("Page size")).toStdString(), "842 x 595 pts (A4)");

    Relatorio personalizado;
    personalizado.ConfigurarPaginas(Retrato, 10, 15);
    // Nothing was added before this call, yet two pages are expected: the blank first page counts.
    personalizado.NovaPagina();
    const QString outro = environment.path(QStringLiteral("personalizado.pdf"));
    personalizado.SalvarComoPdf(outro);
    EXPECT_EQ(pdfInfo(outro, QStringLiteral("Pages")).toStdString(), "2");
    // 10 cm is 283.5 points and 15 cm is 425.2.
    EXPECT_EQ(pdfInfo(outro, QStringLiteral("Page size")).toStdString(), "283 x 425 pts");
}

TEST_F(RelatorioPdf, AFailedSaveRaisesAndLeavesTheEarlierFile)
{
    construir(relatorio, 1);
    try {
        // Nothing creates the folder "nao-existe", so the file cannot be written there.
        relatorio.SalvarComoPdf(environment.path(QStringLiteral("nao-existe/relatorio.pdf")));
        FAIL() << "no error";
    } catch (const platform::Error& error) {
        EXPECT_EQ(error.number(), platform::errc::PathFileAccess);
        EXPECT_TRUE(error.message().startsWith(QStringLiteral("Não foi possível gravar o arquivo PDF")));
    }

    const QString pdf = environment.path(QStringLiteral("relatorio.pdf"));
    {
        // The block closes the file, and so writes it out, before the report is saved over it.
        QFile antigo(pdf);
        ASSERT_TRUE(antigo.open(QIODevice::WriteOnly));
        antigo.write("antigo");
    }
    relatorio.SalvarComoPdf(pdf);
    QFile novo(pdf);
    ASSERT_TRUE(novo.open(QIODevice::ReadOnly));
    EXPECT_TRUE(novo.readAll().startsWith("%PDF"));
    // Lists hidden files as well, so that no scratch file with ".pdf-" in its name goes unnoticed.
    EXPECT_EQ(QDir(environment.root()).entryList(QDir::Files | QDir::Hidden).filter(QStringLiteral(".pdf-")),
              QStringList());
    // Nor a scratch file of the copy into place.
    EXPECT_EQ(QDir(environment.root()).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("relatorio.pdf")});
}

class RelatorioPreview : public ::testing::Test {
protected:
    // Looks the window up at every call because Exibir replaces it: a reference kept from before
    // would mean the earlier window. A preview must be open.
    frmVisualizacao& janela()
    {
        frmVisualizacao* visualizacao = relatorio.visualizacao();
        EXPECT_NE(visualizacao, nullptr);
        return *visualizacao;
    }
    bool habilitado(const char* chave) { return janela().botao(QString::fromLatin1(chave))->isEnabled(); }

    Relatorio relatorio;
};

TEST_F(RelatorioPreview, OpensOnPageOneOfThreeMovesToThreeAndBack)
{
    construir(relatorio, 3);
    relatorio.Exibir();
    ASSERT_NE(relatorio.visualizacao(), nullptr);
    EXPECT_TRUE(janela().isVisible());
    EXPECT_EQ(janela().windowTitle(), QStringLiteral("Resumo dos CFOPs"));
    EXPECT_EQ(relatorio.paginaAtual(), 1);
    EXPECT_EQ(janela().rotuloPagina(), QStringLiteral("1 "));
    EXPECT_FALSE(habilitado("PrimeiraPagina"));
    EXPECT_FALSE(habilitado("PaginaAnterior"));
    EXPECT_TRUE(habilitado("ProximaPagina"));
    EXPECT_TRUE(habilitado("UltimaPagina"));
    EXPECT_TRUE(habilitado("Imprimir"));
    // Kept as a picture so that the page can be compared pixel by pixel after moving away and
    // back.
    const QImage pagina1 = janela().pagina().toImage();

    janela().botao(QStringLiteral("UltimaPagina"))->trigger();
    EXPECT_EQ(relatorio.paginaAtual(), 3);
    EXPECT_EQ(janela().rotuloPagina(), QStringLiteral("3 "));
    EXPECT_TRUE(habilitado("PrimeiraPagina"));
    EXPECT_FALSE(habilitado("ProximaPagina"));
    EXPECT_FALSE(habilitado("UltimaPagina"));
    EXPECT_NE(janela().pagina().toImage(), pagina1); // the page number in the footer differs

    // The button is disabled here and triggering it would do nothing, so the signal is sent
    // directly. This shows that the report itself stops at the last page and does not rely on the
    // button.
    emit janela().ExibirProximaPagina(); // nothing after the last page
    EXPECT_EQ(relatorio.paginaAtual(), 3);

    janela().botao(QStringLiteral("PaginaAnterior"))->trigger();
    EXPECT_EQ(relatorio.paginaAtual(), 2);
    janela().botao(QStringLiteral("PrimeiraPagina"))->trigger();
    EXPECT_EQ(relatorio.paginaAtual(), 1);
    EXPECT_EQ(janela().rotuloPagina(), QStringLiteral("1 "));
    // Drawing the page a second time must give exactly the same pixels.
    EXPECT_EQ(janela().pagina().toImage(), pagina1);

    emit janela().ExibirPaginaAnterior(); // nothing before the first page
    EXPECT_EQ(relatorio.paginaAtual(), 1);
}

TEST_F(RelatorioPreview, ShowsThePageAtItsSizeOnScreenAndZooms)
{
    construir(relatorio, 1);
    QImage icone(16, 16, QImage::Format_RGB32);
    icone.fill(Qt::red);
    relatorio.DefinirIcone(icone);
    relatorio.Exibir();
    // Looks at the middle of the 16 by 16 icon, where scaling or rounded edges would not change
    // the colour.
    EXPECT_EQ(janela().windowIcon().pixmap(16).toImage().pixelColor(8, 8), QColor(Qt::red));
    // With a single page there is nowhere to go, so all four movement buttons are off.
    EXPECT_FALSE(habilitado("PrimeiraPagina"));
    EXPECT_FALSE(habilitado("PaginaAnterior"));
    EXPECT_FALSE(habilitado("ProximaPagina"));
    EXPECT_FALSE(habilitado("UltimaPagina"));
    // 1 cm of paper is 567 twips, 15 twips to a pixel.
    const QSizeF natural = janela().pagina().deviceIndependentSize();
    // 21 cm gives 21 × 567 / 15 = 793.8 pixels, and 29.7 cm gives 1122.7, with 3 pixels allowed
    // either way. The device independent size leaves out the screen's scale factor, so the figures
    // also hold on dense screens.
    EXPECT_NEAR(natural.width(), 21.0 * 567 / 15, 3);
    EXPECT_NEAR(natural.height(), 29.7 * 567 / 15, 3);
    janela().definirZoom(2.0);
    EXPECT_NEAR(janela().pagina().deviceIndependentSize().width(), 2 * 21.0 * 567 / 15, 3);
    // Zooming redraws the page but does not move to another.
    EXPECT_EQ(relatorio.paginaAtual(), 1);
}

TEST_F(RelatorioPreview, ThePrintButtonNamesTheCurrentPrinterOnEveryActivation)
{
    construir(relatorio, 1);
    relatorio.Exibir();
    QAction* imprimir = janela().botao(QStringLiteral("Imprimir"));
    // Cleared first, so that a text found afterwards can only come from the activation.
    imprimir->setToolTip(QString());
    emit janela().FormAtivado();
    const QPrinterInfo atual = QPrinterInfo::defaultPrinter();
    EXPECT_EQ(imprimir->toolTip(),
              QStringLiteral("Imprimir (") +
                  (atual.isNull() ? QStringLiteral("Salvar como PDF") : atual.printerName()) + u')');
}

TEST_F(RelatorioPreview, ASecondExibirGivesAFreshWindowOnPageOne)
{
    construir(relatorio, 3);
    relatorio.Exibir();
    janela().botao(QStringLiteral("UltimaPagina"))->trigger();
    // Shown again without being hidden first, while page 3 is on view.
    relatorio.Exibir();
    EXPECT_EQ(relatorio.paginaAtual(), 1);
    EXPECT_EQ(janela().rotuloPagina(), QStringLiteral("1 "));
    const auto janelas = QApplication::topLevelWidgets();
    // Counts the preview windows among all the application's top-level widgets, hidden ones
    // included, so the earlier window must be gone and not just out of sight.
    EXPECT_EQ(std::count_if(janelas.begin(), janelas.end(),
                            [](QWidget* w) { return qobject_cast<frmVisualizacao*>(w) != nullptr; }),
              1);
}

TEST_F(RelatorioPreview, OcultarAndInicializarCloseThePreview)
{
    relatorio.Ocultar(); // never shown: nothing happens
    // Page 0 means that no preview is open.
    EXPECT_EQ(relatorio.paginaAtual(), 0);
    relatorio.Exibir(); // an empty document shows one blank page
    // Showing an empty document adds a page to the document itself: it is still counted after
    // Ocultar and goes only with Inicializar.
    EXPECT_EQ(relatorio.quantidadePaginas(), 1);
    EXPECT_EQ(relatorio.paginaAtual(), 1);
    relatorio.Ocultar();
    EXPECT_EQ(relatorio.visualizacao(), nullptr);
    EXPECT_EQ(relatorio.paginaAtual(), 0);
    EXPECT_EQ(relatorio.quantidadePaginas(), 1);
    relatorio.Exibir();
    relatorio.Inicializar();
    EXPECT_EQ(relatorio.visualizacao(), nullptr);
    EXPECT_EQ(relatorio.quantidadePaginas(), 0);
}

// "Salvar em PDF" of the preview's toolbar, its dialogs answered by script.
class RelatorioPreviewPdf : public RelatorioPreview {
protected:
    void SetUp() override
    {
        construir(relatorio, 2);
        relatorio.Exibir();
    }
    // The whole save, dialogs included, runs before trigger returns, so answers must be queued
    // first and results can be checked right after.
    void salvar() { janela().botao(QStringLiteral("SalvarPdf"))->trigger(); }

    platform::test::TestEnvironment environment;
    platform::test::ScriptedDialogs dialogs;
};

TEST_F(RelatorioPreviewPdf, SavesAsPdfFromTheToolbar)
{
    const QString pdf = environment.path(QStringLiteral("da-janela"));
    // The name is given without a suffix, to show that the file still ends up as "da-janela.pdf".
    dialogs.chooseNextFile(pdf);
    salvar();
    ASSERT_EQ(dialogs.fileRequests().size(), 1);
    EXPECT_EQ(dialogs.fileRequests()[0].fileName, QStringLiteral("Resumo dos CFOPs.pdf"));
    EXPECT_EQ(dialogs.fileRequests()[0].defaultSuffix, QStringLiteral("pdf")) << "the dialog adds it";
    EXPECT_TRUE(QFile::exists(pdf + QStringLiteral(".pdf")));
    EXPECT_TRUE(dialogs.messages().isEmpty());

    // A new file gets the permissions any new file of the user gets.
    QFile referencia(environment.path(QStringLiteral("referencia")));
    ASSERT_TRUE(referencia.open(QIODevice::WriteOnly));
    // Scratch files are commonly readable by their owner alone, and a PDF made from one could keep
    // that. Comparing with an ordinary new file, not a fixed mode, makes the check hold under any
    // umask.
    EXPECT_EQ(QFileInfo(pdf + QStringLiteral(".pdf")).permissions(), referencia.permissions());
}

TEST_F(RelatorioPreviewPdf, AsksBeforeReplacingAFileAndNoChoosesAgain)
{
    const QString pdf = environment.path(QStringLiteral("resumo.pdf"));
    {
        QFile antigo(pdf);
        ASSERT_TRUE(antigo.open(QIODevice::WriteOnly));
        antigo.write("antigo");
    }
    // Opens the file afresh at each call, so it shows what is on disk at that moment.
    const auto conteudo = [&pdf] {
        QFile arquivo(pdf);
        EXPECT_TRUE(arquivo.open(QIODevice::ReadOnly));
        return arquivo.readAll();
    };

    // The name typed without its suffix is the existing file: No shows the dialog again, here cancelled.
    dialogs.chooseNextFile(environment.path(QStringLiteral("resumo")));
    dialogs.answerNext(platform::Answer::No);
    salvar();
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(dialogs.messages()[0].text, QStringLiteral("O arquivo ") + QDir::toNativeSeparators(pdf) +
                                              QStringLiteral(" já existe!\r\n\r\nDeseja substituí-lo?"));
    EXPECT_EQ(dialogs.messages()[0].title, QStringLiteral("Atenção!"));
    EXPECT_EQ(dialogs.messages()[0].buttons, platform::Buttons::YesNo);
    // The second button is No, so pressing Enter without reading keeps the file.
    EXPECT_EQ(dialogs.messages()[0].defaultButton, 2);
    // One request for the name refused and one for the dialog shown again, which has no answer
    // queued and so is cancelled.
    EXPECT_EQ(dialogs.fileRequests().size(), 2);
    EXPECT_EQ(conteudo(), QByteArray("antigo"));

    // Forgets the requests and messages so far, so that the second save starts from a blank
    // record.
    dialogs.clear();
    dialogs.chooseNextFile(pdf);
    dialogs.answerNext(platform::Answer::Yes);
    salvar();
    EXPECT_TRUE(conteudo().startsWith("%PDF"));
}

// Printing on the PDF printer, the current one on a machine without printers; chosen here so that the
// tests run the same on a machine with printers.
class RelatorioImprimirPdf : public ::testing::Test {
protected:
    RelatorioImprimirPdf()
    {
        if (!QPrinterInfo::availablePrinters().isEmpty()) {
            ImpressoraAtual::definir(ImpressoraAtual::nomePdf());
        }
        construir(relatorio, 2);
    }
    // The chosen printer is shared by the whole process, so the choice is undone here and does not
    // reach the tests that follow.
    ~RelatorioImprimirPdf() override { ImpressoraAtual::definir(QString()); }

    static QByteArray conteudo(const QString& arquivo)
    {
        QFile leitura(arquivo);
        // A file that cannot be opened reads as empty, which then fails the comparison with the
        // expected content.
        return leitura.open(QIODevice::ReadOnly) ? leitura.readAll() : QByteArray();
    }

    platform::test::TestEnvironment environment;
    platform::test::ScriptedDialogs dialogs;
    Relatorio relatorio;
};

TEST_F(RelatorioImprimirPdf, APrintWithoutAPrinterAsksTheFileOnceAndWritesEveryPage)
{
    EXPECT_EQ(ImpressoraAtual::nome(), QStringLiteral("Salvar como PDF"));
    // The space and the accent in the name check that the path reaches the disk unharmed.
    dialogs.chooseNextFile(environment.path(QStringLiteral("Águas Claras")));
    // False prints straight away; true shows the options first.
    relatorio.Imprimir(false);
    // One request for two pages: the file is chosen per print, not per page.
    ASSERT_EQ(dialogs.fileRequests().size(), 1);
    EXPECT_EQ(dialogs.fileRequests()[0].title, QStringLiteral("Salvar como PDF"));
    EXPECT_EQ(dialogs.fileRequests()[0].fileName, QStringLiteral("Resumo dos CFOPs.pdf"));
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.texts().join(u'|').toStdString();
    const QString pdf = environment.path(QStringLiteral("Águas Claras.pdf"));
    EXPECT_EQ(pdfInfo(pdf, QStringLiteral("Pages")), QStringLiteral("2"));
    // The report must not stay marked as printing once Imprimir has returned.
    EXPECT_FALSE(relatorio.emImpressao());
}

TEST_F(RelatorioImprimirPdf, ACancelledFileOrAFileNotToBeReplacedPrintsNothing)
{
    relatorio.Imprimir(false); // the dialog cancelled
    EXPECT_EQ(dialogs.fileRequests().size(), 1);
    EXPECT_TRUE(dialogs.messages().isEmpty());

    const QString pdf = environment.path(QStringLiteral("resumo.pdf"));
    {
        QFile antigo(pdf);
        ASSERT_TRUE(antigo.open(QIODevice::WriteOnly));
        antigo.write("antigo");
    }
    // Clears the cancelled request above, so the count of 2 below belongs to the second print
    // alone.
    dialogs.clear();
    dialogs.chooseNextFile(pdf);
    dialogs.answerNext(platform::Answer::No); // not replaced: the dialog again, cancelled
    relatorio.Imprimir(false);
    EXPECT_EQ(dialogs.fileRequests().size(), 2);
    // Refusing to replace must leave the old bytes untouched, not an emptied or half-written file.
    EXPECT_EQ(conteudo(pdf), QByteArray("antigo"));
    EXPECT_FALSE(relatorio.emImpressao());
}

TEST_F(RelatorioImprimirPdf, TheOptionsListThePdfPrinterAfterTheSystemsAndPrintTheRangeChosen)
{
    QStringList listadas;
    // Imprimir(true) waits in a modal dialog, so this must be scheduled beforehand; it runs from
    // the dialog's own event loop, fills in the options and closes it with OK.
    QTimer::singleShot(0, [&listadas] {
        auto* opcoes = qobject_cast<frmOpcoesImpressao*>(QApplication::activeModalWidget());
        ASSERT_NE(opcoes, nullptr);
        auto* nomes = opcoes->findChild<QComboBox*>(QStringLiteral("cboImpressora"));
        for (int i = 0; i < nomes->count(); ++i) {
            listadas.append(nomes->itemText(i));
        }
        nomes->setFocus();
        // End goes to the last entry, which is the PDF printer however many printers the machine
        // has.
        QTest::keyClick(nomes, Qt::Key_End);
        auto* ate = opcoes->findChild<QLineEdit*>(QStringLiteral("mskIntervaloImpressaoPaginasAte"));
        // A real click and keystrokes, not setText, so that the form's own reactions to them take
        // part. Only the upper bound is typed: up to page 1 of 2.
        QTest::mouseClick(ate, Qt::LeftButton);
        QTest::keyClicks(ate, QStringLiteral("1"));
        opcoes->findChild<QPushButton*>(QStringLiteral("cmdOK"))->click();
    });
    const QString pdf = environment.path(QStringLiteral("Pará.pdf"));
    dialogs.chooseNextFile(pdf);
    relatorio.Imprimir(true);
    ASSERT_FALSE(listadas.isEmpty());
    EXPECT_EQ(listadas.back(), QStringLiteral("Salvar como PDF"));
    EXPECT_EQ(listadas.size(), QPrinterInfo::availablePrinters().size() + 1);
    // One page out of two shows that the typed range reached the print.
    EXPECT_EQ(pdfInfo(pdf, QStringLiteral("Pages")), QStringLiteral("1"));
}

TEST_F(RelatorioImprimirPdf, ABatchAsksItsFolderOnceAndWritesEachReportUnderItsTitle)
{
    Relatorio outro;
    construir(outro, 1);
    // A slash cannot stand in a file name; the file is expected as "Apuração 01-2024.pdf".
    outro.DefinirTitulo(QStringLiteral("Apuração 01/2024"));
    const QString pasta = environment.path(QStringLiteral("relatórios"));
    ASSERT_TRUE(QDir().mkpath(pasta));
    dialogs.chooseNextFile(pasta);
    {
        // The batch lasts as long as this object, hence the block. The reports are not handed the
        // batch; while it lives their prints go to its folder without asking.
        const LoteImpressao lote(2);
        ASSERT_TRUE(lote.aceito());
        relatorio.Imprimir(false);
        outro.Imprimir(false);
    }
    ASSERT_EQ(dialogs.fileRequests().size(), 1);
    EXPECT_EQ(dialogs.fileRequests()[0].title, QStringLiteral("Salvar como PDF"));
    EXPECT_EQ(pdfInfo(pasta + QStringLiteral("/Resumo dos CFOPs.pdf"), QStringLiteral("Pages")),
              QStringLiteral("2"));
    EXPECT_EQ(pdfInfo(pasta + QStringLiteral("/Apuração 01-2024.pdf"), QStringLiteral("Pages")),
              QStringLiteral("1"));
    EXPECT_TRUE(dialogs.messages().isEmpty());

    // Again into the same folder: each file already there is replaced only when the user agrees.
    dialogs.clear();
    dialogs.chooseNextFile(pasta);
    // Answers are used in the order of the prints: No for the first report, Yes for the second.
    dialogs.answerNext(platform::Answer::No);
    dialogs.answerNext(platform::Answer::Yes);
    // Cuts both files down to their first four bytes, "%PDF". A file left alone can then be told
    // from one written again, which would be longer and readable by pdfinfo.
    QFile::resize(pasta + QStringLiteral("/Apuração 01-2024.pdf"), 4);
    QFile::resize(pasta + QStringLiteral("/Resumo dos CFOPs.pdf"), 4);
    {
        const LoteImpressao lote(2);
        relatorio.Imprimir(false);
        outro.Imprimir(false);
    }
    EXPECT_EQ(dialogs.messages().size(), 2);
    // Still just the four bytes, so the answer No kept this file, and it did not stop the second
    // report from being written.
    EXPECT_EQ(conteudo(pasta + QStringLiteral("/Resumo dos CFOPs.pdf")), QByteArray("%PDF"));
    EXPECT_EQ(pdfInfo(pasta + QStringLiteral("/Apuração 01-2024.pdf"), QStringLiteral("Pages")),
              QStringLiteral("1"));

    // After the batch each print asks its own file again.
    dialogs.clear();
    // The batch ended with its block, so this print asks for a file of its own. Nothing is queued,
    // so it ends as cancelled.
    relatorio.Imprimir(false);
    EXPECT_EQ(dialogs.fileRequests().size(), 1);
    EXPECT_EQ(dialogs.fileRequests()[0].fileName, QStringLiteral("Resumo dos CFOPs.pdf"));
}

TEST_F(RelatorioImprimirPdf, ABatchOfOneAsksNoFolderAndACancelledFolderPrintsNothing)
{
    {
        // With one report there is nothing to gather in a folder, so the batch counts as accepted
        // without asking.
        const LoteImpressao lote(1);
        EXPECT_TRUE(lote.aceito());
        EXPECT_TRUE(dialogs.fileRequests().isEmpty());
    }
    // Three reports need a folder. The dialog has no answer queued and is cancelled, which aceito
    // reports so that the caller can leave out the prints.
    const LoteImpressao cancelado(3);
    EXPECT_EQ(dialogs.fileRequests().size(), 1);
    EXPECT_FALSE(cancelado.aceito());
}

} // namespace
} // namespace Pradlin
