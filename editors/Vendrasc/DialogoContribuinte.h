#pragma once

#include "editors/Vendrasc/Variant.h"
#include "platform/ui/DialogoOkCancelar.h"

namespace VENDRASC_NAMESPACE {

// What the three taxpayer dialogs of both applications have in common: Cancelar, Esc and the close box
// choosing nothing. The first application's open centred on the screen.
class DialogoContribuinte : public platform::DialogoOkCancelar {
    Q_OBJECT

public:
    // Chooses nothing and closes.
    void cmdCancelar_Click() override;
    // The flag the taxpayer commands read after a dialog: whether it chose nothing.
    static bool& cancelado();

protected:
    DialogoContribuinte(const QString& título, QWidget* parent);

    void showEvent(QShowEvent* event) override;
};

} // namespace VENDRASC_NAMESPACE
