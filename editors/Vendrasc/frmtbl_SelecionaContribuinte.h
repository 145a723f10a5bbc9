#pragma once

#include "editors/Vendrasc/DialogoLista.h"

namespace Vendrasc {

// Lets the user pick one taxpayer of the current file. OK or a double-click on a row makes it the taxpayer
// held for the control and the current one of the settings. The first row starts highlighted.
class frmtbl_SelecionaContribuinte : public DialogoLista {
    Q_OBJECT

public:
    explicit frmtbl_SelecionaContribuinte(QWidget* parent = nullptr);

    void cmdOK_Click() override;
};

} // namespace Vendrasc
