#include "second/editors/Dulmeno/Dialogo.h"

#include "second/editors/Dulmeno/Global.h"

#include <QPushButton>

namespace Dulmeno {

Dialogo::Dialogo(const QString& título, QWidget* parent)
    : DialogoOkCancelar(título, parent)
{
    cmdOK_->setAutoDefault(false);
    cmdCancelar_->setAutoDefault(false);
}

void Dialogo::cmdCancelar_Click()
{
    Global::shared().Cancelado = true;
    fecha();
}

} // namespace Dulmeno
