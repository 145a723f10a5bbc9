#pragma once

#include "second/data/objects/declaracao.h"

#include <cstdint>

namespace QV {

class FrmPrincipal;

// The loaded declaration as the main window keeps it up to date: its row is the one of the header's IE and
// fiscal year, read afresh for every change.
class Declaracao {
public:
    explicit Declaracao(FrmPrincipal& janela);

    // A hosted screen stored a change: a consistent declaration is no longer so. Nothing is written without
    // a database or a fiscal year loaded, nor when the declaration is not consistent.
    void MarcarAlterada();
    // A click of the framing answer: 0 "Sim" stores 1, 1 "Não" stores 0; ignored while the answer is shown.
    void GravarDeAcordo(std::int16_t index);
    // Shows the stored answer: none chosen when not answered (-1, or no value), "Não" for 0, "Sim" otherwise.
    void MostrarDeAcordo();
    // Stores the type (1 normal, 2 substitutive, 3 coligida); nothing else changes.
    void GravarTipo(std::uint8_t tipo);

    bool DeAcordoCarregado() const { return DeAcordoCarregado_; }

private:
    // Binds the row of the header's IE and fiscal year; false without a database path.
    bool busca();

    FrmPrincipal& janela_;
    Marsolt::declaracao declaracao_;
    bool DeAcordoCarregado_ = false;
};

} // namespace QV
