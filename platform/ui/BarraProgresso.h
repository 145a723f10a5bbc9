#pragma once

#include <QProgressBar>

namespace platform {

// The progress bar of the import and export windows: from 0 to 500 in steps of 100, starting again from 0
// once past 500, so that it shows that work goes on rather than how much is left. Its place is kept while
// it is hidden, so that a window does not change size when it appears.
class BarraProgresso : public QProgressBar {
    Q_OBJECT

public:
    explicit BarraProgresso(QWidget* parent = nullptr);

    // Hidden and disabled, at 0, until a run begins.
    void Preparar();
    // A run begins: visible and enabled, counting from 0.
    void Iniciar();
    // One step, drawn at once: the work runs on this thread between the steps.
    void Avancar();
    // The run ended: back at 0 and disabled; it stays visible.
    void Terminar();

private:
    int progresso_ = 0;
};

} // namespace platform
