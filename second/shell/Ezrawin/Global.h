#pragma once

#include "second/data/objects/declaracao.h"

#include <QString>

namespace Ezrawin {

// What the fiscal-year library keeps for the process: the current database as the library bound to it at
// its first use, the outcome of the last dialog and the declaration the dialogs share.
class Global {
public:
    static Global& shared();
    static void resetForTests();

    bool bound() const;
    const QString& caminho() const;
    // Bound to the current database on first use.
    Marsolt::declaracao& declaracao();
    // Forgets the declaration held.
    void liberaDeclaracao();

    // True when the user cancelled or nothing was done.
    bool ExercicioCancelado = false;

private:
    Marsolt::declaracao declaracao_;
    bool ligada_ = false;
};

// The lists' text of a declaration's type: "" for none, "Normal", "Substitutiva", "Coligida", and
// "Tipo Inconsistente" for any other value.
QString textoDoTipo(const platform::Value& tipo);

} // namespace Ezrawin
