#pragma once

#include <QPrinterInfo>
#include <QString>

namespace Pradlin {

// The application's current printer: the system's default until the print options choose another, which
// then serves every later print of the process.
class ImpressoraAtual {
public:
    // The chosen printer while it is still installed, else the system's default (or the first printer when
    // the system names none); null when there is none.
    static QPrinterInfo info();
    static void definir(const QString& nome);
};

} // namespace Pradlin
