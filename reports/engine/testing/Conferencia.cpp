/*
 * Checks reports in two ways: against stored reference files, and against the text a document was
 * given. `confereGolden` and `confereImagem` share the switch read by `atualizar`; when it is on,
 * they write their reference and succeed without comparing anything. `imagemDaPagina` makes the
 * picture that `confereImagem` takes. The PDF readers go through `saidaDe`, which runs an outside
 * tool, while `confereTextosInteiros` draws one element at a time on a `RecordingSurface` and
 * compares the recorded pieces with the full text.
 */
#include "reports/engine/testing/Conferencia.h"

#include "reports/engine/PainterSurface.h"
#include "reports/engine/core/Documento.h"
#include "reports/engine/core/ElementDrawer.h"
#include "reports/engine/core/Funcoes.h"
#include "reports/engine/core/TextLayout.h"
#include "reports/engine/testing/RecordingSurface.h"

#include <QFile>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <algorithm>
#include <cstdlib>

namespace Pradlin::test {

namespace {

// Blocks until the tool ends and gives its standard output read as UTF-8. `ADD_FAILURE` marks the
// test as failed without leaving it, so the caller goes on with an empty string, which
// `paginasDoPdf` turns into -1.
QString saidaDe(const QString& ferramenta, const QStringList& argumentos)
{
    const QString programa = QStandardPaths::findExecutable(ferramenta);
    if (programa.isEmpty()) {
        ADD_FAILURE() << ferramenta.toStdString()
                      << " is missing: tools/setup-deps.sh installs poppler-utils";
        return {};
    }
    QProcess processo;
    processo.start(programa, argumentos);
    // A tool that cannot start or still runs after 30 seconds fails here, as does one that ends
    // with a code other than 0.
    if (!processo.waitForFinished(30000) || processo.exitCode() != 0) {
        ADD_FAILURE() << ferramenta.toStdString() << ": " << processo.readAllStandardError().toStdString();
        return {};
    }
    return QString::fromUtf8(processo.readAllStandardOutput());
}

// Only the presence of the variable counts: setting it to 0 still turns writing on.
bool atualizar()
{
    return qEnvironmentVariableIsSet("QOR_UPDATE_GOLDEN");
}

} // namespace

::testing::AssertionResult confereGolden(const QStringList& linhas, const QString& caminho)
{
    if (atualizar()) {
        QFile saida(caminho);
        if (!saida.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            return ::testing::AssertionFailure() << "cannot write " << caminho.toStdString();
        }
        // The last line gets a line feed too. Read back, "a\nb\n" splits into "a", "b" and an
        // empty piece, which the comparison drops before it counts lines.
        saida.write((linhas.join(u'\n') + u'\n').toUtf8());
        return ::testing::AssertionSuccess();
    }
    QFile entrada(caminho);
    if (!entrada.open(QIODevice::ReadOnly)) {
        return ::testing::AssertionFailure() << "no golden file " << caminho.toStdString();
    }
    QStringList esperadas = QString::fromUtf8(entrada.readAll()).split(u'\n');
    if (!esperadas.isEmpty() && esperadas.last().isEmpty()) {
        esperadas.removeLast();
    }
    for (qsizetype i = 0; i < std::max(linhas.size(), esperadas.size()); ++i) {
        const QString obtida = i < linhas.size() ? linhas[i] : QStringLiteral("(nothing)");
        const QString esperada = i < esperadas.size() ? esperadas[i] : QStringLiteral("(nothing)");
        if (obtida != esperada) {
            return ::testing::AssertionFailure()
                   << caminho.toStdString() << " line " << i + 1 << "\n  expected: " << esperada.toStdString()
                   << "\n  actual:   " << obtida.toStdString();
        }
    }
    return ::testing::AssertionSuccess();
}

QImage imagemDaPagina(const Documento& documento, int numero, const QDateTime& geracao)
{
    constexpr double PixelsPorCm = 30;
    // Pages are numbered from 1 and stored from 0. At this scale a page of 21 by 29.7 cm becomes a
    // picture of 630 by 891 pixels.
    const Pagina& pagina = documento.paginas().at(static_cast<std::size_t>(numero - 1));
    QImage imagem(qRound(pagina.formato().Largura * PixelsPorCm), qRound(pagina.formato().Altura * PixelsPorCm),
                  QImage::Format_RGB32);
    // A new QImage holds undefined pixels; without the fill, the bare paper would differ from run
    // to run.
    imagem.fill(Qt::white);
    QPainter painter(&imagem);
    PainterSurface superficie(painter, PixelsPorCm);
    InformacoesExibicao informacoes{geracao, numero, documento.quantidadePaginas()};
    Documento::desenhar(pagina, superficie, informacoes);
    return imagem;
}

::testing::AssertionResult confereImagem(const QImage& imagem, const QString& caminho, double fracaoTolerada)
{
    if (atualizar()) {
        return imagem.save(caminho, "PNG")
                   ? ::testing::AssertionSuccess()
                   : ::testing::AssertionFailure() << "cannot write " << caminho.toStdString();
    }
    // Both pictures are brought to RGB32 because the loop below reads each scan line as an array
    // of QRgb. A file that cannot be loaded stays null through the conversion.
    const QImage esperada = QImage(caminho).convertToFormat(QImage::Format_RGB32);
    if (esperada.isNull()) {
        return ::testing::AssertionFailure() << "no golden picture " << caminho.toStdString();
    }
    const QImage obtida = imagem.convertToFormat(QImage::Format_RGB32);
    // Must come before the loop, which reads both pictures with the same coordinates.
    if (obtida.size() != esperada.size()) {
        return ::testing::AssertionFailure() << "size " << obtida.width() << "x" << obtida.height()
                                             << ", expected " << esperada.width() << "x" << esperada.height();
    }
    // A faint shade: what the smoothing of an edge may change, far below a stroke or a letter.
    constexpr int Tom = 48;
    qint64 diferentes = 0;
    for (int y = 0; y < obtida.height(); ++y) {
        const auto* a = reinterpret_cast<const QRgb*>(obtida.constScanLine(y));
        const auto* b = reinterpret_cast<const QRgb*>(esperada.constScanLine(y));
        for (int x = 0; x < obtida.width(); ++x) {
            // One channel beyond the limit is enough, and a pixel counts once however many
            // channels differ. A difference of 48 passes, 49 counts.
            if (std::abs(qRed(a[x]) - qRed(b[x])) > Tom || std::abs(qGreen(a[x]) - qGreen(b[x])) > Tom ||
                std::abs(qBlue(a[x]) - qBlue(b[x])) > Tom) {
                ++diferentes;
            }
        }
    }
    // With the default tolerance, a page of 630 by 891 has 561330 pixels and may differ in 280 of
    // them; 281 fail.
    const double fracao =
        static_cast<double>(diferentes) / (static_cast<double>(obtida.width()) * obtida.height());
    if (fracao > fracaoTolerada) {
        return ::testing::AssertionFailure()
               << diferentes << " pixels differ (" << fracao * 100 << "%) from " << caminho.toStdString();
    }
    return ::testing::AssertionSuccess();
}

int paginasDoPdf(const QString& pdf)
{
    // The multiline option lets ^ match at the start of each line; without it, the page count
    // would be found only on the first line of the output.
    const auto paginas =
        QRegularExpression(QStringLiteral("^Pages:\\s+(\\d+)"), QRegularExpression::MultilineOption)
            .match(saidaDe(QStringLiteral("pdfinfo"), {pdf}));
    return paginas.hasMatch() ? paginas.captured(1).toInt() : -1;
}

QString textoDoPdf(const QString& pdf)
{
    // The "-" sends the text to standard output, where `saidaDe` reads it, instead of to a file.
    return saidaDe(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
}

QStringList textos(const Pagina& pagina)
{
    QStringList todos;
    for (const Elemento& elemento : pagina.elementos()) {
        if (const auto* texto = std::get_if<Texto>(&elemento)) {
            todos << texto->strTexto;
        } else if (const auto* multi = std::get_if<TextoMultiLinhas>(&elemento)) {
            todos << multi->strTexto;
        }
    }
    return todos;
}

::testing::AssertionResult confereTextosInteiros(const Documento& documento)
{
    // Without this check a document with no pages would pass, since the loops below would find
    // nothing to compare.
    if (documento.quantidadePaginas() == 0) {
        return ::testing::AssertionFailure() << "no page";
    }
    // Wrapping moves words to new lines and a cut may fall on a space: only the other characters count.
    const auto semEspacos = [](QString texto) {
        return texto.remove(QRegularExpression(QStringLiteral("\\s")));
    };
    QStringList cortados;
    // A copy, given the number of each page in turn, so that the drawing and the expected text
    // expand their macros with the same values.
    InformacoesExibicao informacoes = documento.informacoes();
    for (const Pagina& pagina : documento.paginas()) {
        informacoes.NumeroPagina = pagina.numero();
        for (const Elemento& elemento : pagina.elementos()) {
            // `texto` reaches the fields both kinds of text share; `linhaUnica` stays apart
            // because it decides how much of the text is expected.
            const auto* linhaUnica = std::get_if<Texto>(&elemento);
            const CamposTexto* texto = linhaUnica;
            if (texto == nullptr) {
                texto = std::get_if<TextoMultiLinhas>(&elemento);
            }
            if (texto == nullptr) {
                continue;
            }
            const QString inteiro = linhaUnica ? TextLayout::primeiraLinha(texto->strTexto) : texto->strTexto;
            // A new surface for each element, since the recorded texts pile up and would otherwise
            // include those of earlier elements.
            RecordingSurface superficie;
            ElementDrawer(superficie, informacoes).draw(elemento);
            // The pieces are joined with nothing between them: "Rua das Flores" drawn as "Rua das"
            // and "Flores" gives "RuadasFlores" on both sides and passes, while a lost "Flores"
            // leaves "Ruadas" and fails.
            if (semEspacos(superficie.texts.join(QString())) !=
                semEspacos(ExpandirMacros(inteiro, informacoes))) {
                cortados << QStringLiteral("page %1: \"%2\" draws as \"%3\"")
                                .arg(pagina.numero())
                                .arg(texto->strTexto, superficie.texts.join(u'|'));
            }
        }
    }
    if (!cortados.isEmpty()) {
        return ::testing::AssertionFailure() << cortados.join(u'\n').toStdString();
    }
    return ::testing::AssertionSuccess();
}

} // namespace Pradlin::test
