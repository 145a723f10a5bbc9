#pragma once

#include "second/data/database/BancoAtual.h"
#include "second/data/objects/declaracao.h"

#include <QString>

namespace Ezrawin {

// What the fiscal-year library keeps for the process: the current database as the library bound to it at
// its first use, the outcome of the last dialog and the declaration the dialogs share.
class Global {
public:
    static Global& shared();
    static void resetForTests();

    bool bound() const { return Marsolt::AbreBancoAtual().aberto(); }
    const QString& caminho() const { return Marsolt::AbreBancoAtual().nome; }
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
