#pragma once

#include "shell/JanelaProgresso.h"

namespace Falquor {
class ctl_ExportarQORs;
}

namespace QOR {

// The export of declarations: hosts the export control over the progress bar that its export drives, and
// closes when the control asks (Fechar).
class frmExportarQORs : public JanelaProgresso {
    Q_OBJECT

public:
    explicit frmExportarQORs(QWidget* parent = nullptr);

    Falquor::ctl_ExportarQORs* ctl_ExportarQORs1;
};

} // namespace QOR
