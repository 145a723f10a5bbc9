#pragma once

#include "editors/Vendrasc/DialogoContribuinte.h"

namespace VENDRASC_NAMESPACE {

class ListaContribuintes;

// A taxpayer dialog of either application around the list of every taxpayer of the current file, filled
// when it opens, with its prompt above it. A double-click on a row acts as OK.
class DialogoLista : public DialogoContribuinte {
    Q_OBJECT

public:
    ListaContribuintes& lista() { return *ListViewContribuinte_; }

protected:
    // `ordenadoPorColuna` is the dialog's own sorting flag, kept across its openings.
    DialogoLista(const QString& título, const QString& aviso, bool& ordenadoPorColuna, QWidget* parent);

    ListaContribuintes* ListViewContribuinte_;
};

} // namespace VENDRASC_NAMESPACE
