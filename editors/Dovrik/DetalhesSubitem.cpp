/*
 * Holds one maker function per kind of detail dialog in a single table shared by the whole
 * program, and builds dialogs from it on request. A maker enters through `registra`, or through
 * `registraDaBiblioteca` for the eight kinds included here, and `cria` later calls it. A kind
 * still without a maker yields a null pointer.
 */
#include "editors/Dovrik/DetalhesSubitem.h"

#include "editors/Dovrik/frmAutorizacao.h"
#include "editors/Dovrik/frmCentralizador.h"
#include "editors/Dovrik/frmIED.h"
#include "editors/Dovrik/frmIER.h"
#include "editors/Dovrik/frmSubstituido.h"
#include "editors/Dovrik/frmSubstituidoNroNF.h"
#include "editors/Dovrik/frmSubstitutoVNF.h"
#include "editors/Dovrik/frmSubstitutoVR.h"

#include <QDialog>
#include <array>

namespace Dovrik {

namespace {

std::array<DetalhesSubitem::Fabrica, 8>& fabricas()
{
    // Built on first use, so a registration made while other statics are still being initialised
    // already finds the table.
    static std::array<DetalhesSubitem::Fabrica, 8> todas;
    return todas;
}

DetalhesSubitem::Fabrica& fabrica(Detalhe detalhe)
{
    // The enumerator's value is the index itself: it must lie in 0 to 7, so a ninth kind needs a
    // larger array.
    return fabricas()[static_cast<std::size_t>(detalhe)];
}

} // namespace

void DetalhesSubitem::registra(Detalhe detalhe, Fabrica nova)
{
    fabrica(detalhe) = std::move(nova);
}

bool DetalhesSubitem::registrado(Detalhe detalhe)
{
    return static_cast<bool>(fabrica(detalhe));
}

std::unique_ptr<QDialog> DetalhesSubitem::cria(Detalhe detalhe, const platform::Value& código, QWidget* pai)
{
    const Fabrica& f = fabrica(detalhe);
    return f ? f(código, pai) : nullptr;
}

namespace {

template <typename D> DetalhesSubitem::Fabrica fabricaDe()
{
    return [](const platform::Value& código, QWidget* pai) {
        return std::make_unique<D>(código, pai);
    };
}

} // namespace

void DetalhesSubitem::registraDaBiblioteca()
{
    const std::pair<Detalhe, Fabrica> proprias[] = {
        {Detalhe::frmIER, fabricaDe<frmIER>()},
        {Detalhe::frmIED, fabricaDe<frmIED>()},
        {Detalhe::frmSubstituido, fabricaDe<frmSubstituido>()},
        {Detalhe::frmCentralizador, fabricaDe<frmCentralizador>()},
        {Detalhe::frmAutorizacao, fabricaDe<frmAutorização>()},
        {Detalhe::frmSubstituidoNroNF, fabricaDe<frmSubstituidoNroNF>()},
        {Detalhe::frmSubstitutoVR, fabricaDe<frmSubstitutoVR>()},
        {Detalhe::frmSubstitutoVNF, fabricaDe<frmSubstitutoVNF>()},
    };
    for (const auto& [detalhe, nova] : proprias) {
        // A maker registered earlier wins, which also makes a repeated call change nothing.
        if (!registrado(detalhe)) {
            registra(detalhe, nova);
        }
    }
}

void DetalhesSubitem::limpa()
{
    fabricas().fill(Fabrica{});
}

} // namespace Dovrik
