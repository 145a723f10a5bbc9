/*
 * Remembers whether the focus was last inside the control; a null focus or another window leaves
 * that memory unchanged.
 */
#include "editors/common/ApuracaoPaginas.h"

#include <QWidget>

namespace editors::apuracao {

bool EntradaDoFoco::entrou(const QWidget* agora)
{
    if (agora == nullptr || agora->window() != controle_.window()) {
        return false;
    }
    const bool dentro = controle_.isAncestorOf(agora);
    const bool entrou = dentro && !dentro_;
    dentro_ = dentro;
    return entrou;
}

} // namespace editors::apuracao
