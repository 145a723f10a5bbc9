#pragma once

#include "platform/ui/Guard.h"
#include "platform/ui/Keys.h"

#include <QEvent>
#include <QFocusEvent>
#include <QScopedValueRollback>
#include <functional>

class QObject;
class QWidget;

// The keys that the pages of a list with an entry area take for themselves before their controls see them,
// whichever control has the focus. Header only: the pages' libraries stay linked as they are.
namespace platform {

// What the keypad's + or - does on a page.
struct ComandoDeTecla {
    std::function<void()> executa;
    // The command runs only while this holds; none: always.
    std::function<bool()> permitido = {};
    // While the command is not allowed the key goes on to the control (as a "-" typed into an open combo);
    // otherwise the page keeps it.
    bool passaAoControle = false;
};

// A page's own keys: + and - run their commands, and Esc, when the page names a handler, runs it with the
// control it was pressed in. Each page's table is where it differs from the others.
struct TeclasDaPagina {
    ComandoDeTecla mais;
    ComandoDeTecla menos;
    std::function<void(QObject* controle)> esc = {};

    // Whether the page took the key.
    bool trata(QObject* controle, int codigo) const
    {
        const ComandoDeTecla* comando = codigo == vk::Add ? &mais : codigo == vk::Subtract ? &menos : nullptr;
        if (comando != nullptr) {
            if (!comando->permitido || comando->permitido()) {
                guarded(comando->executa);
                return true;
            }
            return !comando->passaAoControle;
        }
        if (codigo == vk::Escape && esc) {
            esc(controle);
            return true;
        }
        return false;
    }
};

// The check of an entry combo as the focus leaves it for another control: `saiu` runs once, not again for
// the focus that its own messages move while it runs.
inline void saidaDoCombo(const QObject* controle, const QEvent& evento, const QWidget* combo, bool& saindo,
                         const std::function<void()>& saiu)
{
    if (controle != combo || evento.type() != QEvent::FocusOut || saindo ||
        !leavesControl(static_cast<const QFocusEvent&>(evento), combo)) {
        return;
    }
    const QScopedValueRollback<bool> marca(saindo, true);
    guarded(saiu);
}

} // namespace platform
