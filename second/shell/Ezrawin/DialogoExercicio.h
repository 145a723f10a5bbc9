#pragma once

#include "platform/ui/DialogoOkCancelar.h"

class QVBoxLayout;

namespace Ezrawin {

// What the three fiscal-year dialogs share: Cancelar, Esc and the close box are a cancelled command.
class DialogoExercicio : public platform::DialogoOkCancelar {
    Q_OBJECT

public:
    void cmdCancelar_Click() override;

protected:
    DialogoExercicio(const QString& título, QWidget* parent);

    // Where the dialog's own controls go, from the top.
    QVBoxLayout& conteudo() { return *conteudo_; }

private:
    QVBoxLayout* conteudo_;
};

} // namespace Ezrawin
