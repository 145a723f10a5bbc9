#pragma once

#include "editors/Vendrasc/DialogoLista.h"

namespace Dulmeno {

// Deletes the chosen taxpayer, with all its declarations, once the user confirms; either way nothing is
// current any more.
class frmtbl_ExcluiContribuinte : public DialogoLista {
    Q_OBJECT

public:
    explicit frmtbl_ExcluiContribuinte(QWidget* parent = nullptr);

    void cmdOK_Click() override;
};

} // namespace Dulmeno
