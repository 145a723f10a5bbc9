/*
 * Sets up the shared block with creditoProprio and passes its focus to txt061.
 */
#include "editors/Xandrel/ctl_Credito.h"

#include "controls/Kesmalt/ctl_CurrencyBox.h"

namespace Xandrel {

ctl_Credito::ctl_Credito(QWidget* parent)
    : BlocoCredito(editors::blocos::creditoProprio, parent)
{
    setFocusProxy(&txt061());
}

} // namespace Xandrel
