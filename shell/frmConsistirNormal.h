#pragma once

#include <QDialog>

namespace Hulvane {
class ctl_Consistir;
}

namespace QOR {

class FormMORV;

// The check of the declaration loaded in the main window: hosts the consistency screen on it, which runs
// the rules when shown and, on closing, stamps the declaration or marks it not consistent; the window
// closes when the screen asks (Fechar).
class frmConsistirNormal : public QDialog {
    Q_OBJECT

public:
    explicit frmConsistirNormal(FormMORV& janela);

    Hulvane::ctl_Consistir* ctl_Consistir1;
};

} // namespace QOR
