/*
 * Turns one key press into an action of a detail dialog or into a Tab, choosing by key code and by
 * the dialog's state. It keeps nothing between calls: the caller passes the state, the focused
 * control and the two actions.
 */
#include "editors/Dovrik/TeclasDetalhe.h"

#include "platform/ui/Keys.h"

#include <QKeyEvent>

namespace Dovrik {

bool teclaDoDetalhe(const QKeyEvent& tecla, std::uint8_t estado, bool listaVazia, QWidget* foco,
                    const TeclasDetalhe& acoes)
{
    const bool emEdicao = estado == 2 || estado == 3;
    const bool doTeclado = (tecla.modifiers() & Qt::KeypadModifier) != 0;
    switch (platform::virtualKeyCode(tecla)) {
    case platform::vk::Subtract:
        if (doTeclado && !emEdicao) {
            acoes.remove();
        }
        // Without the keypad modifier the key is not used up.
        return doTeclado;
    case platform::vk::Add:
        if (doTeclado && !emEdicao) {
            acoes.insere();
        }
        return doTeclado;
    case platform::vk::Escape:
        if (estado == 2) {
            platform::sendTab(foco);
        }
        return true;
    case platform::vk::Return:
        if (listaVazia) {
            acoes.insere();
        } else {
            platform::sendTab(foco);
        }
        return true;
    default:
        return false;
    }
}

} // namespace Dovrik
