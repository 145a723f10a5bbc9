#pragma once

#include <QDialog>

class QPushButton;
class QVBoxLayout;

namespace Ezrawin {

// What the three fiscal-year dialogs share: modal, centred on their owner, the buttons "&OK" and
// "&Cancelar" in a panel on the right. Esc and the close box are a Cancelar.
class DialogoExercicio : public QDialog {
    Q_OBJECT

public:
    virtual void cmdOK_Click() = 0;
    void cmdCancelar_Click();
    void reject() override;

protected:
    DialogoExercicio(const QString& título, QWidget* parent);

    // Where the dialog's own controls go, left of the buttons.
    QVBoxLayout& conteudo() { return *conteudo_; }
    void fecha();

    QPushButton* cmdOK_;
    QPushButton* cmdCancelar_;

private:
    QVBoxLayout* conteudo_;
    bool fechando_ = false;
};

} // namespace Ezrawin
