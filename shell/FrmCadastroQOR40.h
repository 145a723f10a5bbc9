#pragma once

#include <QDialog>

namespace Rondeval {
class ctl_CadastroQOR40;
}

namespace QOR {

// The modal window of the import of the previous generation's taxpayers: it hosts the import control and
// closes when the control asks to.
class FrmCadastroQOR40 : public QDialog {
    Q_OBJECT

public:
    explicit FrmCadastroQOR40(QWidget* parent = nullptr);

    Rondeval::ctl_CadastroQOR40* ctl_CadastroQOR40;
};

} // namespace QOR
