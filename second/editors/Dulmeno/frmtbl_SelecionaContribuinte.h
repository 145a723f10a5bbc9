#pragma once

#include "second/editors/Dulmeno/Dialogo.h"

namespace Dulmeno {

class ListaContribuintes;

// The list dialogs: every taxpayer of the current database under a prompt, read afresh at each opening; a
// double click acts as OK, which does nothing while no row is chosen.
class DialogoLista : public Dialogo {
    Q_OBJECT

public:
    ListaContribuintes& lista() { return *ListViewContribuinte_; }

protected:
    DialogoLista(const QString& título, const QString& aviso, bool& ordenada, QWidget* parent);

    ListaContribuintes* ListViewContribuinte_;
};

// Makes the chosen taxpayer the one shown and the current one of the settings.
class frmtbl_SelecionaContribuinte : public DialogoLista {
    Q_OBJECT

public:
    explicit frmtbl_SelecionaContribuinte(QWidget* parent = nullptr);

    void cmdOK_Click() override;
};

} // namespace Dulmeno
