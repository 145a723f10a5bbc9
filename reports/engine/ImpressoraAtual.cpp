#include "reports/engine/ImpressoraAtual.h"

namespace Pradlin {

namespace {

QString& escolhida() {
    static QString nome;
    return nome;
}

} // namespace

QPrinterInfo ImpressoraAtual::info() {
    if (!escolhida().isEmpty()) {
        const QPrinterInfo printer = QPrinterInfo::printerInfo(escolhida());
        if (!printer.isNull()) {
            return printer;
        }
    }
    return QPrinterInfo::defaultPrinter();
}

void ImpressoraAtual::definir(const QString& nome) {
    escolhida() = nome;
}

} // namespace Pradlin
