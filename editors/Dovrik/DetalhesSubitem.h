#pragma once

#include "editors/Dovrik/RegrasSubitem.h"

#include <functional>
#include <memory>

class QDialog;
class QWidget;

namespace platform {
class Value;
}

namespace Dovrik {

// Where the detail dialogs of the sub-item list come from: each kind is registered once by the library
// that builds it, as a maker of a fresh dialog for one occurrence (its `Código`), loaded and ready for a
// modal show. A dialog loads its detail rows for that code, sets `DetalheAberto` and hands its total back
// through `ValorRetornado` (GlobaisSubItem) as it is edited. A kind with nothing registered opens nothing.
class DetalhesSubitem {
public:
    using Fabrica = std::function<std::unique_ptr<QDialog>(const platform::Value& código, QWidget* pai)>;

    static void registra(Detalhe detalhe, Fabrica fabrica);
    static bool registrado(Detalhe detalhe);
    // A new dialog of that kind, or nothing when none is registered.
    static std::unique_ptr<QDialog> cria(Detalhe detalhe, const platform::Value& código, QWidget* pai);
    // Registers the dialogs this library builds, leaving a kind already registered as it is.
    static void registraDaBiblioteca();
    // Forgets every registration (tests).
    static void limpa();
};

} // namespace Dovrik
