#pragma once

#include "editors/Vendrasc/DialogoLista.h"

namespace Vendrasc {

// Lets the user delete one taxpayer of the current file with all its declarations, after a confirmation that
// counts what goes with it. A row must have been chosen (clicked, or reached with the keyboard) first.
class frmtbl_ExcluiContribuinte : public DialogoLista {
    Q_OBJECT

public:
    explicit frmtbl_ExcluiContribuinte(QWidget* parent = nullptr);

    void cmdOK_Click() override;
    void cmdCancelar_Click() override;

private:
    // The confirmation question for the taxpayer held, with what goes with it in front.
    static QString pergunta(const QString& ie, const QString& rs);

    bool ContribuinteEscolhido_ = false;
};

} // namespace Vendrasc
