#pragma once

#include "reports/engine/core/Documento.h"

class QPainter;
class QPrinter;

namespace Pradlin {

// What printers and PDF files share: the paper the document asks for and the drawing of one page.
class PrinterOutput {
public:
    // A4 or Letter for the standard formats, the document's own size otherwise; landscape when the page is
    // wider than high; the whole sheet addressable from its top-left corner.
    static void configurar(QPrinter& printer, const Documento& documento);
    // Draws page `numero` with `painter`, open on `printer`.
    static void desenharPagina(QPainter& painter, const QPrinter& printer, Documento& documento, int numero);
    static double pixelsPorCm(const QPrinter& printer);
};

} // namespace Pradlin
