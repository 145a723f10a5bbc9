#pragma once

#include <QDialog>

class QPushButton;

namespace platform {

// The old forms' small modal dialog: its own controls on the left, the buttons "&OK" and "&Cancelar" in a
// strip `picButtons` on the right, no minimise or maximise box. Esc and the close box are a Cancelar, so no
// way out leaves the outcome of an earlier dialog in place. Each handler closes the dialog with `fecha` when
// it is done.
class DialogoOkCancelar : public QDialog {
    Q_OBJECT

public:
    virtual void cmdOK_Click() = 0;
    virtual void cmdCancelar_Click() = 0;
    void reject() override;

protected:
    DialogoOkCancelar(const QString& título, QWidget* parent);

    // Places the dialog's own controls left of the buttons.
    void setConteudo(QWidget* conteudo);
    void fecha();
    void showEvent(QShowEvent* event) override;

    QPushButton* cmdOK_;
    QPushButton* cmdCancelar_;

private:
    bool fechando_ = false;
};

} // namespace platform
