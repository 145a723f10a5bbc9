#pragma once

#include <QDialog>

namespace Sulvarn {
class qvCtlConsistencia;
}

namespace QV {

// The check window "Consistência": the consistency screen for the declaration loaded in the main window,
// filling the window. It closes when the screen's close button has decided.
class FrmConsistir : public QDialog {
    Q_OBJECT

public:
    // `ie`: the registration the main window's header shows.
    explicit FrmConsistir(const QString& ie, QWidget* parent = nullptr);

    Sulvarn::qvCtlConsistencia& tela() { return *qvCtlConsistencia_; }

private:
    Sulvarn::qvCtlConsistencia* qvCtlConsistencia_;
};

} // namespace QV
