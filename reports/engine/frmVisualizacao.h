#pragma once

#include <QPixmap>
#include <QWidget>

class QAction;
class QComboBox;
class QLabel;
class QScrollArea;
class QToolBar;

namespace Pradlin {

// The preview window: one page at a time on a grey background, a toolbar to print, move between pages,
// zoom and save as PDF, and the number of the page shown. It owns no data: every command is a signal that
// the document that opened it answers.
class frmVisualizacao : public QWidget {
    Q_OBJECT
public:
    explicit frmVisualizacao(QWidget* parent = nullptr);

    // The toolbar button of that key: "Imprimir", "ImprimirOpcoes", "PrimeiraPagina", "PaginaAnterior",
    // "ProximaPagina", "UltimaPagina", "SalvarPdf".
    QAction* botao(const QString& chave) const;
    void habilitarBotoes(bool imprimir, bool anteriores, bool seguintes);
    void definirDicaImprimir(const QString& dica);

    void definirRotuloPagina(const QString& rotulo);
    QString rotuloPagina() const;

    // The page picture: hidden while a page is drawn, then shown with the new drawing.
    void ocultarPagina();
    void mostrarPagina(const QPixmap& pagina);
    const QPixmap& pagina() const { return pagina_; }

    // The scale of the page on screen, 1 for natural size.
    double zoom() const;
    void definirZoom(double zoom);

signals:
    void Imprimir();
    void ImprimirComOpcoes();
    void ExibirPrimeiraPagina();
    void ExibirPaginaAnterior();
    void ExibirProximaPagina();
    void ExibirUltimaPagina();
    void FormAtivado();
    void SalvarPdf();
    void MudouZoom();

protected:
    bool event(QEvent* event) override;

private:
    QAction* adicionarBotao(const QString& chave, const QString& dica, const QIcon& icone,
                            void (frmVisualizacao::*sinal)());

    QToolBar* tbrFerramentas_;
    QLabel* lblPaginaAtual_;
    QComboBox* cboZoom_;
    QScrollArea* picJanela_;
    QLabel* picPagina_;
    QPixmap pagina_;
};

} // namespace Pradlin
