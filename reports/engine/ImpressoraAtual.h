#pragma once

#include <QList>
#include <QPrinterInfo>
#include <QString>

namespace Pradlin {

struct ImpressoraInstalada {
    QString nome;
    QString porta;
};

// The application's current printer: the system's default until the print options choose another, which
// then serves every later print of the process. Beside the system's printers there is always the PDF
// printer, which writes a file the user names: a machine without a printer still prints.
class ImpressoraAtual {
public:
    static const QString& nomePdf();
    // The system's printers, then the PDF printer.
    static QList<ImpressoraInstalada> disponiveis();
    // The chosen printer while it is still installed, else the system's default (or the first printer when
    // the system names none), else the PDF printer.
    static QString nome();
    // The current printer when it is one of the system's; null when it is the PDF printer.
    static QPrinterInfo info();
    static bool emPdf() { return info().isNull(); }
    static void definir(const QString& nome);
};

} // namespace Pradlin
