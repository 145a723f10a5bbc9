/*
 * Passes debitoProprio to the shared BlocoDebito base and adds nothing more.
 */
#include "editors/Alverno/ctl_Debito.h"

namespace Alverno {

ctl_Debito::ctl_Debito(QWidget* parent)
    : BlocoDebito(editors::blocos::debitoProprio, parent)
{
}

} // namespace Alverno
