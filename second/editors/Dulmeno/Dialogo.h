#pragma once

#include "platform/ui/DialogoOkCancelar.h"

namespace Dulmeno {

// What the three taxpayer dialogs share: Cancelar, Esc and the close box choose nothing.
class Dialogo : public platform::DialogoOkCancelar {
    Q_OBJECT

public:
    void cmdCancelar_Click() override;

protected:
    Dialogo(const QString& título, QWidget* parent);
};

} // namespace Dulmeno
