#pragma once

#include "second/data/database/BancoAtual.h"
#include "second/data/objects/declaracao.h"

#include <QString>

namespace Ezrawin {

// What the fiscal-year library keeps for the process: the outcome of the last dialog and the declaration the
// dialogs share.
class Global : public Marsolt::EstadoDoProcesso<Global> {
public:
    // The declaration the dialogs share.
    Marsolt::declaracao& declaracao() { return declaracao_.get(); }
    // Forgets the declaration held.
    void liberaDeclaracao() { declaracao_.reset(); }

    // True when the user cancelled or nothing was done.
    bool ExercicioCancelado = false;

private:
    Marsolt::NoBancoAtual<Marsolt::declaracao> declaracao_;
};

// The lists' text of a declaration's type: "" for none, "Normal", "Substitutiva", "Coligida", and
// "Tipo Inconsistente" for any other value.
QString textoDoTipo(const platform::Value& tipo);

} // namespace Ezrawin
