/*
 * Hands the shared `BlocoDebito` its `debitoST` definition; the base does the rest.
 */
#include "editors/Harlomb/ctl_DebitoST.h"

namespace Harlomb {

ctl_DebitoST::ctl_DebitoST(QWidget* parent)
    : BlocoDebito(editors::blocos::debitoST, parent)
{
}

} // namespace Harlomb
