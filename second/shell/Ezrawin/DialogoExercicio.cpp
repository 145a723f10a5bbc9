/*
 * Gives derived dialogs an empty column without margins for their controls, and records a
 * cancellation in the shared Global object before closing, so it is known once the dialog is gone.
 */
#include "second/shell/Ezrawin/DialogoExercicio.h"

#include "second/shell/Ezrawin/Global.h"

#include <QVBoxLayout>

namespace Ezrawin {

DialogoExercicio::DialogoExercicio(const QString& título, QWidget* parent)
    : DialogoOkCancelar(título, parent)
{
    auto* controles = new QWidget;
    conteudo_ = new QVBoxLayout(controles);
    conteudo_->setContentsMargins(0, 0, 0, 0);
    setConteudo(controles);
}

void DialogoExercicio::cmdCancelar_Click()
{
    Global::shared().ExercicioCancelado = true;
    fecha();
}

} // namespace Ezrawin
