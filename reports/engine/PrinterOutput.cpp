/*
 * Sets a printer up with the document's paper and gives the scale that turns centimetres into its
 * pixels.
 */
#include "reports/engine/PrinterOutput.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <algorithm>

namespace Pradlin {

void PrinterOutput::configurar(QPrinter& printer, const Documento& documento)
{
    const FormatoPagina& formato = documento.formato();
    QPageSize tamanho;
    switch (documento.padraoPagina()) {
    case A4_Retrato:
    case A4_Paisagem:
        tamanho = QPageSize(QPageSize::A4);
        break;
    case Carta_Retrato:
    case Carta_Paisagem:
        tamanho = QPageSize(QPageSize::Letter);
        break;
    default:
        // Centimetres to millimetres, with the shorter side as the width because the layout below
        // turns the sheet: a 30 by 20 page becomes 200 by 300 mm in landscape. ExactMatch keeps Qt
        // from swapping in a standard size of nearly the same measures.
        tamanho = QPageSize(QSizeF(std::min(formato.Largura, formato.Altura) * 10,
                                   std::max(formato.Largura, formato.Altura) * 10),
                            QPageSize::Millimeter, QString(), QPageSize::ExactMatch);
        break;
    }
    printer.setFullPage(true);
    printer.setPageLayout(QPageLayout(
        tamanho, formato.Largura > formato.Altura ? QPageLayout::Landscape : QPageLayout::Portrait,
        QMarginsF(0, 0, 0, 0)));
}

double PrinterOutput::pixelsPorCm(const QPrinter& printer)
{
    return printer.resolution() / 2.54;
}

} // namespace Pradlin
