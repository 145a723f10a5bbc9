/*
 * Shows activity from the counter `progresso_`, which Avancar raises and copies to the bar.
 * Iniciar resets the counter for each run, since Terminar clears only the displayed value.
 */
#include "second/shell/BarraProgresso.h"

namespace QV {

BarraProgresso::BarraProgresso(QWidget* parent)
    : QProgressBar(parent)
{
    setObjectName(QStringLiteral("PrgLoad"));
    setTextVisible(false);
    Preparar();
}

void BarraProgresso::Preparar()
{
    setVisible(false);
    setEnabled(false);
    setRange(0, 500);
    progresso_ = 0;
}

void BarraProgresso::Iniciar()
{
    progresso_ = 0;
    setVisible(true);
    setEnabled(true);
}

void BarraProgresso::Avancar()
{
    // 500 is still shown; the sixth step goes back to 0.
    progresso_ += 100;
    if (progresso_ > 500) {
        progresso_ = 0;
    }
    setValue(progresso_);
}

void BarraProgresso::Terminar()
{
    setValue(0);
    setEnabled(false);
}

} // namespace QV
