#pragma once

#include <QDialog>

class QPushButton;

namespace Dulmeno {

// What the three taxpayer dialogs share: centred and modal, the buttons "&OK" and "&Cancelar" in the strip
// `picButtons`. Esc and the close box are a Cancelar, so no way out leaves the outcome of an earlier command
// in place.
class Dialogo : public QDialog {
    Q_OBJECT

public:
    virtual void cmdOK_Click() = 0;
    // Chooses nothing and closes.
    void cmdCancelar_Click();
    void reject() override;

protected:
    Dialogo(const QString& título, QWidget* parent);

    // Places the dialog's fields before the button strip.
    void setConteudo(QWidget* conteudo);
    // Closes the dialog once its handler is done.
    void fecha();

    QPushButton* cmdOK_;
    QPushButton* cmdCancelar_;

private:
    bool fechando_ = false;
};

} // namespace Dulmeno
