#pragma once

#include <QDialog>

class QLabel;
class QProgressBar;
class QPushButton;

namespace Pradlin {

// The progress window of a print run: which page and copy is printing, and a button to stop the run
// before its next page.
class frmImpressao : public QDialog {
    Q_OBJECT
public:
    explicit frmImpressao(QWidget* parent = nullptr);

    bool Cancelado() const { return cancelado_; }
    void definirMaximo(int maximo);
    void definirValor(int valor);
    void definirMensagem(const QString& mensagem);

private:
    QProgressBar* pbrProgresso_;
    QLabel* lblMensagem_;
    QPushButton* cmdCancelar_;
    bool cancelado_ = false;
};

} // namespace Pradlin
