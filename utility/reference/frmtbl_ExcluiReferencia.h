#pragma once

#include "utility/reference/DialogoListaReferencias.h"

namespace Wolvane {

// Deletes the declaration the user picks from the current taxpayer's list, with everything that hangs on
// it, once the user has confirmed a question that names what will be lost. Afterwards no declaration is
// current, whatever the answer.
class frmtbl_ExcluiReferencia : public DialogoListaReferencias {
    Q_OBJECT

public:
    explicit frmtbl_ExcluiReferencia(QWidget* parent = nullptr);

protected:
    void confirma() override;

private:
    // Whether the user has picked an item since the dialog opened.
    bool ItemEscolhido = false;
};

} // namespace Wolvane
