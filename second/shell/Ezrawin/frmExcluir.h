#pragma once

#include "second/shell/Ezrawin/frmSelecionar.h"

namespace Ezrawin {

// Deletes the chosen declaration of the current taxpayer, with every row that hangs on it, once the user
// confirms; either way no fiscal year is current any more.
class frmExcluir : public frmSelecionar {
    Q_OBJECT

public:
    explicit frmExcluir(QWidget* parent = nullptr);

    void cmdOK_Click() override;
};

} // namespace Ezrawin
