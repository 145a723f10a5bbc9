/*
 * Works out which printer a print goes to from one process-wide name, afresh on each call, with a
 * null QPrinterInfo standing for the PDF printer.
 */
#include "reports/engine/ImpressoraAtual.h"

namespace Pradlin {

namespace {

QString& escolhida()
{
    static QString nome;
    return nome;
}

} // namespace

const QString& ImpressoraAtual::nomePdf()
{
    static const QString nome = QStringLiteral("Salvar como PDF");
    return nome;
}

QList<ImpressoraInstalada> ImpressoraAtual::disponiveis()
{
    QList<ImpressoraInstalada> impressoras;
    for (const QPrinterInfo& impressora : QPrinterInfo::availablePrinters()) {
        impressoras.append({impressora.printerName(), impressora.location()});
    }
    impressoras.append({nomePdf(), QString()});
    return impressoras;
}

QString ImpressoraAtual::nome()
{
    const QPrinterInfo sistema = info();
    return sistema.isNull() ? nomePdf() : sistema.printerName();
}

QPrinterInfo ImpressoraAtual::info()
{
    if (escolhida() == nomePdf()) {
        return {};
    }
    // A chosen printer that the system no longer knows gives null here and falls through to the
    // default; its name is kept, so it serves again once it is back.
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
    // The name is stored as given, since info tests it at each use; an empty one goes back to the
    // system's default.
    escolhida() = nome;
}

} // namespace Pradlin
