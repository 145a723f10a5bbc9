#pragma once

#include <QDialog>
#include <functional>

class QCheckBox;
class QLabel;

namespace QOR {

// The opening screen: version and credits, the switch that stops it showing at later starts, and the
// refusal of a screen too small for the program.
class FrmEntrada : public QDialog {
    Q_OBJECT

public:
    // The size of the screen in pixels; the primary screen's unless a test gives its own.
    using TamanhoTela = std::function<QSize()>;

    explicit FrmEntrada(QWidget* parent = nullptr, TamanhoTela tamanhoTela = {});

    QLabel* LblEntrada;
    QLabel* lblCreditos;
    QLabel* Image1;
    QCheckBox* NaoMostraOutraVez;

    // Whether the screen is below 800 by 600 pixels in both directions; once it has said so, the
    // program ends.
    bool resolucaoInadequada() const { return resolucaoInadequada_; }

signals:
    void encerrarPrograma();

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void posicionar();
    void verificarResolucao();

    TamanhoTela tamanhoTela_;
    bool resolucaoInadequada_ = false;
    bool posicionada_ = false;
};

} // namespace QOR
