/*
 * Gives `PainelSaldos` the substitution table; the base class does the rest.
 */
#include "editors/Uvaskor/ctl_ApuracaoST.h"

namespace Uvaskor {

ctl_ApuracaoST::ctl_ApuracaoST(QWidget* parent)
    : PainelSaldos(editors::saldos::substituicao, parent)
{
}

} // namespace Uvaskor
