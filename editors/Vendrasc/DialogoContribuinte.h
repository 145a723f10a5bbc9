#pragma once

#include "platform/ui/DialogoOkCancelar.h"

namespace Vendrasc {

// What the three taxpayer dialogs have in common: centred on the screen, Cancelar, Esc and the close box
// choosing nothing.
class DialogoContribuinte : public platform::DialogoOkCancelar {
    Q_OBJECT

public:
    // Chooses nothing and closes.
    void cmdCancelar_Click() override;

protected:
    DialogoContribuinte(const QString& título, QWidget* parent);

    void showEvent(QShowEvent* event) override;
};

} // namespace Vendrasc
