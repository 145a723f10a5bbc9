#include "editors/common/ApuracaoPaginas.h"

#include <QWidget>

namespace editors::apuracao {

std::int16_t primeiroCrLf(const QString& texto)
{
    const qsizetype posicao = texto.indexOf(QChar(13));
    return posicao < 0 ? std::int16_t(0) : static_cast<std::int16_t>(posicao + 1 + 4);
}

bool entrouNoControle(const QWidget& controle, const QWidget* antes, const QWidget* agora)
{
    return agora != nullptr && controle.isAncestorOf(agora) && antes != nullptr &&
           antes->window() == agora->window() && !controle.isAncestorOf(antes);
}

} // namespace editors::apuracao
