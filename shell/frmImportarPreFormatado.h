#pragma once

#include "shell/JanelaProgresso.h"

namespace Corvilt {
class ctlDlgPre;
}

namespace QOR {

// The import of declarations from a pre-formatted file: hosts the import dialog over the progress bar
// that its reading and its import drive, and closes when the dialog asks (Fechar).
class frmImportarPreFormatado : public JanelaProgresso {
    Q_OBJECT

public:
    explicit frmImportarPreFormatado(QWidget* parent = nullptr);

    Corvilt::ctlDlgPre* ctlDlgPre1;
};

} // namespace QOR
