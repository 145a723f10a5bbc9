#include "reports/engine/ImpressoraAtual.h"

namespace Pradlin {

namespace {

QString& escolhida()
{
    static QString nome;
    return nome;
}

} // namespace

QPrinterInfo ImpressoraAtual::info()
{
    if (!escolhida().isEmpty()) {
        const QPrinterInfo printer = QPrinterInfo::printerInfo(escolhida());
        if (!printer.isNull()) {
            return printer;
        }
    }
    const QPrinterInfo padrao = QPrinterInfo::defaultPrinter();
    if (!padrao.isNull()) {
        return padrao;
    }
    const QList<QPrinterInfo> instaladas = QPrinterInfo::availablePrinters();
    return instaladas.isEmpty() ? QPrinterInfo() : instaladas.front();
}

void ImpressoraAtual::definir(const QString& nome)
{
    escolhida() = nome;
}

} // namespace Pradlin
