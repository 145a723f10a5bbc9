#pragma once

#include <QProgressBar>

namespace QV {

// The progress bar of the import and export windows: from 0 to 500 in steps of 100, starting again from 0
// once past 500, so that it shows that work goes on rather than how much is left.
class BarraProgresso : public QProgressBar {
    Q_OBJECT

public:
    explicit BarraProgresso(QWidget* parent = nullptr);

    // Hidden and disabled, at 0, until a run begins.
    void Preparar();
    // A run begins: visible and enabled, counting from 0.
    void Iniciar();
    void Avancar();
    // The run ended: back at 0 and disabled; it stays visible.
    void Terminar();

private:
    int progresso_ = 0;
};

} // namespace QV
