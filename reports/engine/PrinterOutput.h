#pragma once

#include "reports/engine/core/Documento.h"

class QPrinter;

namespace Pradlin {

// What printers and PDF files share: the paper the document asks for and the scale of the drawing.
class PrinterOutput {
public:
    // A4 or Letter for the standard formats, the document's own size otherwise; landscape when the page is
    // wider than high; the whole sheet addressable from its top-left corner.
    static void configurar(QPrinter& printer, const Documento& documento);
    static double pixelsPorCm(const QPrinter& printer);
};

} // namespace Pradlin
