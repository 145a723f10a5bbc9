/*
 * Runs a print job as a QPainter session on a QPrinter: begin opens it, and end or abort closes
 * it.
 */
#include "reports/engine/ImpressoraQt.h"

#include "reports/engine/PrinterOutput.h"

namespace Pradlin {

ImpressoraQt::ImpressoraQt(const QPrinterInfo& impressora, const Documento& documento)
    : printer_(impressora, QPrinter::HighResolution)
    , documento_(documento)
{}

bool ImpressoraQt::iniciar()
{
    // Both settings come before begin: Qt refuses a new document name on an active printer, and
    // the surface scale is taken from the printer as set up here.
    PrinterOutput::configurar(printer_, documento_);
    printer_.setDocName(documento_.tituloFila());
    if (!painter_.begin(&printer_)) {
        return false;
    }
    superficie_.emplace(painter_, PrinterOutput::pixelsPorCm(printer_));
    return true;
}

bool ImpressoraQt::novaPagina()
{
    return printer_.newPage();
}

bool ImpressoraQt::terminar()
{
    superficie_.reset();
    return !painter_.isActive() || painter_.end();
}

void ImpressoraQt::abandonar()
{
    superficie_.reset();
    if (painter_.isActive()) {
        // Aborted before the painter ends, because ending it would hand the job over for printing.
        printer_.abort();
        painter_.end();
    }
}

} // namespace Pradlin
