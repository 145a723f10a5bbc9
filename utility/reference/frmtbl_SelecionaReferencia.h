#pragma once

#include "utility/reference/DialogoListaReferencias.h"

namespace Wolvane {

// Makes the declaration the user picks from the current taxpayer's list the current one, and names its
// month and regime in the current context.
class frmtbl_SelecionaReferencia : public DialogoListaReferencias {
    Q_OBJECT

public:
    explicit frmtbl_SelecionaReferencia(QWidget* parent = nullptr);

protected:
    void confirma() override;
};

} // namespace Wolvane
