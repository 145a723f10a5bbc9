/*
 * Sets up the shared PainelSaldos with the saldos::proprias definition and adds nothing.
 */
#include "editors/Wexmoor/ctl_ApuracaoRPA.h"

namespace Wexmoor {

ctl_ApuracaoRPA::ctl_ApuracaoRPA(QWidget* parent)
    : PainelSaldos(editors::saldos::proprias, parent)
{
}

} // namespace Wexmoor
