#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

namespace Wolvane {

class ListaReferencias;

// The frame of the selection and deletion dialogs: a caption, the list of the current taxpayer's
// declarations and the buttons OK and Cancel. OK (clicked, or Enter while it has the focus) and a double
// click on the list call `confirma`; Cancel, Escape and the window's close box cancel. Enter in the list
// moves the focus on.
class DialogoListaReferencias : public QDialog {
    Q_OBJECT

public:
    // Cancels, as the Cancel button does.
    void reject() override;

protected:
    // Fills the list; raises when the declarations cannot be read.
    DialogoListaReferencias(const QString& titulo, const QString& rotulo, bool& ordenadoPorColuna,
                            QWidget* parent);

    virtual void confirma() = 0;
    bool eventFilter(QObject* watched, QEvent* event) override;
    ListaReferencias* lista() const { return ListView1_; }

private:
    void posiciona();

    QLabel* Label1_;
    ListaReferencias* ListView1_;
    QPushButton* cmdOK_;
    QPushButton* cmdCancelar_;
};

} // namespace Wolvane
