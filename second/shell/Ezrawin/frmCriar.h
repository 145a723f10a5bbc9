#pragma once

#include "second/shell/Ezrawin/DialogoExercicio.h"

class QLineEdit;

namespace Ezrawin {

// Asks for a fiscal year and creates the current taxpayer's declaration of it, not yet answered, normal,
// made by this program; it is then the current declaration of the settings.
class frmCriar : public DialogoExercicio {
    Q_OBJECT

public:
    explicit frmCriar(QWidget* parent = nullptr);

    void cmdOK_Click() override;
    QLineEdit& txtMes() { return *txtMes_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The message of the first rule the typed year breaks; empty when it breaks none.
    QString ValidarExercicio() const;

    QLineEdit* txtMes_;
};

} // namespace Ezrawin
