#pragma once

#include "shell/JanelaProgresso.h"

namespace Bexolan {
class ctl_ImportarQORs;
}

namespace QOR {

// The import of declarations from an exchange file: hosts the import control over the progress bar that
// its reading and its import drive, and closes when the control asks (Fechar).
class frmImportarQORs : public JanelaProgresso {
    Q_OBJECT

public:
    explicit frmImportarQORs(QWidget* parent = nullptr);

    Bexolan::ctl_ImportarQORs* ctl_ImportarQORs1;
};

} // namespace QOR
