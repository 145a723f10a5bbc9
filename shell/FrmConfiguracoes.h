#pragma once

#include <QDialog>

namespace Quilvane {
class ctl_Configuracoes;
}

namespace QOR {

class FormMORV;

// The configuration window: the file mode through the option control, switched at once when it changes.
// Closing it any way but "Cancelar" applies the choice.
class FrmConfiguracoes : public QDialog {
    Q_OBJECT

public:
    explicit FrmConfiguracoes(FormMORV& janela);

    Quilvane::ctl_Configuracoes* ctl_Configuracoes;

    void done(int resultado) override;

private:
    void aplicar();

    FormMORV& janela_;
    bool valorEncontrado_;
    bool cancelado_ = false;
};

} // namespace QOR
