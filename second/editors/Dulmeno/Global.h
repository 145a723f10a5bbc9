#pragma once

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

    // Whether the library found the current database open when it was first used.
    bool bound() const;
    // The path of QV/DB/DbAtual read at the first use.
    const QString& caminho() const;

    // The taxpayer shown, bound to the current database on first use.
    Marsolt::Contribuinte& contribuinte();

    // True: the last dialog was cancelled or there was nothing to choose.
    bool Cancelado = false;
    // Set when a dialog command ends without cancellation: only then do the masked boxes write through.
    bool ContribuinteEscolhido = false;
    // Whether the last heading click of each list dialog sorted its list (the next one restores it).
    bool SeleçãoOrdenada = false;
    bool ExclusãoOrdenada = false;

private:
    Marsolt::Contribuinte contribuinte_;
    bool contribuinteLigado_ = false;
};

} // namespace Dulmeno
