#pragma once

#include "reports/engine/core/Pagina.h"

#include <QDateTime>
#include <QImage>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

namespace Pradlin {
class Documento;
}

namespace Pradlin::test {

// Compares the lines with the golden file at that path; with QOR_UPDATE_GOLDEN set in the environment it
// writes the file instead.
::testing::AssertionResult confereGolden(const QStringList& linhas, const QString& caminho);

// Page `numero` of the document drawn as the preview, the printer and the PDF draw it, at 30 pixels to the
// centimetre, with the generation stamp `geracao` in place of the document's own so that the picture keeps.
QImage imagemDaPagina(const Documento& documento, int numero, const QDateTime& geracao);

// Compares a rendered page with the checked-in picture at that path: the same size, and at most
// `fracaoTolerada` of the pixels differing by more than a faint shade in any channel, so that a changed
// text, line or position fails while the smoothing of a font may vary. With QOR_UPDATE_GOLDEN set it
// writes the picture instead.
::testing::AssertionResult confereImagem(const QImage& imagem, const QString& caminho,
                                         double fracaoTolerada = 0.0005);

// What poppler reads of a PDF file: its page count (pdfinfo) and its text (pdftotext); a missing tool is
// a failure that says what to install.
int paginasDoPdf(const QString& pdf);
QString textoDoPdf(const QString& pdf);

// The texts of a page's text elements, in the order added.
QStringList textos(const Pagina& pagina);

// Succeeds when the document has pages and every text of every page draws whole: neither cut short to its
// box's width nor wanting the lines its box has no height for. A single-line text counts up to its first
// CR LF, which is all it ever draws. The failure names each text that does not fit, as it was added.
::testing::AssertionResult confereTextosInteiros(const Documento& documento);

} // namespace Pradlin::test
