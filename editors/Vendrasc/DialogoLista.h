#pragma once

#include "editors/Vendrasc/DialogoContribuinte.h"

namespace Vendrasc {

class ListaContribuintes;

// A taxpayer dialog around the list of every taxpayer of the current file, filled when it opens, with its
// prompt above it.
class DialogoLista : public DialogoContribuinte {
    Q_OBJECT

protected:
    // `ordenadoPorColuna` is the dialog's own sorting flag, kept across its openings.
    DialogoLista(const QString& título, const QString& aviso, bool& ordenadoPorColuna, QWidget* parent);

    ListaContribuintes* ListViewContribuinte_;
};

} // namespace Vendrasc
