#pragma once

#include <QDialog>

class QPushButton;

namespace Vendrasc {

// What the three taxpayer dialogs have in common: centred on the screen, no minimise or maximise box, the
// buttons "&OK" and "&Cancelar" in a panel along the right edge. Esc and the close box count as Cancelar, so
// no way out leaves the outcome of an earlier dialog in place. Each dialog closes itself when it is done.
class DialogoContribuinte : public QDialog {
    Q_OBJECT

public:
    virtual void cmdOK_Click() = 0;
    // Chooses nothing and closes.
    virtual void cmdCancelar_Click();

    void reject() override;

protected:
    DialogoContribuinte(const QString& título, QWidget* parent);

    // Places the dialog's fields to the left of the buttons.
    void setConteudo(QWidget* conteudo);
    // Closes the dialog once its handler is done.
    void fecha();
    void showEvent(QShowEvent* event) override;

    QPushButton* cmdOK_;
    QPushButton* cmdCancelar_;

private:
    bool fechando_ = false;
};

} // namespace Vendrasc
