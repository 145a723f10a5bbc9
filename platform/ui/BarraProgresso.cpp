/*
 * Drives a busy indicator: Iniciar, then Avancar for each step of the work, then Terminar.
 * Terminar leaves the counter progresso_ as it is, so a new run has to begin with Iniciar to count
 * from 0.
 */
#include "platform/ui/BarraProgresso.h"

namespace platform {

BarraProgresso::BarraProgresso(QWidget* parent)
    : QProgressBar(parent)
{
    setObjectName(QStringLiteral("PrgLoad"));
    setTextVisible(false);
    QSizePolicy politica = sizePolicy();
    politica.setRetainSizeWhenHidden(true);
    setSizePolicy(politica);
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
    progresso_ += 100;
    // From 500 the next step makes 600, which wraps to 0 and shows an empty bar.
    if (progresso_ > 500) {
        progresso_ = 0;
    }
    setValue(progresso_);
    repaint();
}

void BarraProgresso::Terminar()
{
    setValue(0);
    setEnabled(false);
}

} // namespace platform
