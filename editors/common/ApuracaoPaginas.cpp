#include "editors/common/ApuracaoPaginas.h"

#include <QWidget>

namespace editors::apuracao {

bool entrouNoControle(const QWidget& controle, const QWidget* antes, const QWidget* agora)
{
    return agora != nullptr && controle.isAncestorOf(agora) && antes != nullptr &&
           antes->window() == agora->window() && !controle.isAncestorOf(antes);
}

} // namespace editors::apuracao
