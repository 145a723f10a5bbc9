#pragma once

#include "second/data/database/BancoAtual.h"
#include "second/data/objects/Contribuinte.h"

namespace Dulmeno {

// What the taxpayer screen and its dialogs share in the process: the taxpayer shown and the outcome of the
// last taxpayer command.
class Global : public Marsolt::EstadoDoProcesso<Global> {
public:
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
