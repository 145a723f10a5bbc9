#pragma once

#include <QDialog>

namespace Kolvessa {
class qvCtlGerar;
}

namespace QV {

class FrmPrincipal;

// The generate window "Geração do Arquivo de Transmissão": the generation screen filling the window, over
// the main window left without taxpayer. Closing it leaves the main window so; asking the screen to edit a
// declaration loads that declaration into the main window, which the screen has named in the settings.
class FrmGerar : public QDialog {
    Q_OBJECT

public:
    explicit FrmGerar(FrmPrincipal& principal);

    Kolvessa::qvCtlGerar& tela() { return *qvCtlGerar_; }

private:
    void AbreDeclaracao();

    FrmPrincipal& principal_;
    Kolvessa::qvCtlGerar* qvCtlGerar_;
};

} // namespace QV
