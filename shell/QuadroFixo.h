#pragma once

#include <QGroupBox>

class QAction;
class QLabel;

namespace QOR {

// The header frame "QOR Selecionada": the current taxpayer, reference, regime and declaration type,
// coloured by the type.
class QuadroFixo : public QGroupBox {
    Q_OBJECT

public:
    // The three type items of the menu carry the type's check mark.
    QuadroFixo(QAction* normal, QAction* substitutiva, QAction* coligida, QWidget* parent = nullptr);

    QLabel* IESel;
    QLabel* RSSel;
    QLabel* RefSel;
    QLabel* RTSel;
    QLabel* TGSel;

    // Types 1 to 3 colour the labels and check their menu item; with `mostrarTexto` the type's name is
    // shown too. Any other type changes nothing.
    void MostrarTipo(int tipo, bool mostrarTexto);
    void LimparQuadro(bool limparContribuinte);
    // The type shown last (1 to 3).
    int tipo() const { return tipo_; }

    // The text of a regime code "01" to "04", compared as a number; empty for any other.
    static QString textoRegime(const QString& regTrib);

private:
    void colorir(int fundoBgr, int textoBgr);

    QAction* normal_;
    QAction* substitutiva_;
    QAction* coligida_;
    int tipo_ = 1;
};

} // namespace QOR
