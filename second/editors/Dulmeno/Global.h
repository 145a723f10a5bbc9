#pragma once

#include "second/data/database/BancoAtual.h"
#include "second/data/objects/Contribuinte.h"

#include <QString>

namespace Dulmeno {

// What the taxpayer screen and its dialogs share in the process: the current database as the library bound
// to it at its first use, the taxpayer shown, and the outcome of the last taxpayer command.
class Global {
public:
    static Global& shared();
    // Forgets everything, as at program start; the next use binds to the database anew.
    static void resetForTests();

    // Whether the library found the current database open when it was first used, and its path.
    bool bound() const { return Marsolt::AbreBancoAtual().aberto(); }
    const QString& caminho() const { return Marsolt::AbreBancoAtual().nome; }

    // The taxpayer shown.
    Marsolt::Contribuinte& contribuinte() { return contribuinte_.get(); }

    // True: the last dialog was cancelled or there was nothing to choose.
    bool Cancelado = false;
    // Whether the last heading click of each list dialog sorted its list (the next one restores it).
    bool SeleçãoOrdenada = false;
    bool ExclusãoOrdenada = false;

private:
    Marsolt::NoBancoAtual<Marsolt::Contribuinte> contribuinte_;
};

} // namespace Dulmeno
