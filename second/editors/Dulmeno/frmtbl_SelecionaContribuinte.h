#pragma once

#include "editors/Vendrasc/DialogoLista.h"

namespace Dulmeno {

// Makes the chosen taxpayer the one shown and the current one of the settings; OK does nothing while no row
// is chosen.
class frmtbl_SelecionaContribuinte : public DialogoLista {
    Q_OBJECT

public:
    explicit frmtbl_SelecionaContribuinte(QWidget* parent = nullptr);

    void cmdOK_Click() override;
};

} // namespace Dulmeno
