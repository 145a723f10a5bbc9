/*
 * Records a dismissal as a cancelled command in the shared state, then closes the dialog.
 */
#include "second/editors/Dulmeno/Dialogo.h"

#include "second/editors/Dulmeno/Global.h"

namespace Dulmeno {

Dialogo::Dialogo(const QString& título, QWidget* parent)
    : DialogoOkCancelar(título, parent)
{
}

void Dialogo::cmdCancelar_Click()
{
    Global::shared().Cancelado = true;
    fecha();
}

} // namespace Dulmeno
