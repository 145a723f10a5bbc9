#pragma once

#include <QIcon>
#include <QWidget>
#include <memory>

// moc cannot read the C++20 library headers behind platform/Value.h.
#ifndef Q_MOC_RUN
#include "platform/Value.h"
#endif

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace Hulvane {

class ConsistirQOR;

// The consistency screen: runs the rules on one declaration, shows what they found as a tree by tab,
// explains the item clicked and lets the user accept, by a double click, the exceptions that the rules
// allow. Closing the single check stamps the declaration when no item is left open, or marks it not
// consistent otherwise, and then asks its window to close (Fechar).
//
// The checks run when the screen is shown with a declaration, when it is handed another declaration
// while shown, and when the host calls MontaInconsistencias; never on a repaint, so what the user accepted
// stays accepted. The declaration and the other values live in the run context, shared with ConsistirQOR.
// Errors of the rules, of the database and of the stamp go to the host, except in the screen's own
// handlers, which show them in an "Atenção!" box.
class ctl_Consistir : public QWidget {
    Q_OBJECT

public:
    explicit ctl_Consistir(QWidget* parent = nullptr);
    // Empties the item store.
    ~ctl_Consistir() override;

    platform::Value NroQOR() const;
    void setNroQOR(const platform::Value& valor);
    platform::Value IE() const;
    void setIE(const platform::Value& valor);
    platform::Value SaldoCredorST11() const;
    void setSaldoCredorST11(const platform::Value& valor);
    platform::Value Deducoes() const;
    void setDeducoes(const platform::Value& valor);
    platform::Value CNAE() const;
    void setCNAE(const platform::Value& valor);

    // Batch mode: the close button only asks to close. Showing the screen ends it.
    void FechaLote();
    // True turns the accepting double click off.
    void RetiradbClick(bool vf);
    // The closing messages of the single check; false in batch mode, showing nothing.
    bool MostrouMsg();
    void CarregaLabel();
    void LimpaMensagem();
    void ListaDeLocais_NodeClick(QTreeWidgetItem* Node);
    void ListaDeLocais_DblClick();
    // Runs the rules on the declaration and builds the tree. A run that an error stops leaves the tree
    // empty, says in the explanation that it did not complete, and passes the error on.
    void MontaInconsistencias();
    // Whether the tree shows a rule run that completed on the declaration now handed to the screen.
    bool VerificacaoConcluida() const { return concluida_; }
    // Stamps the declaration and gives true when the tree shows a completed run with no node open; false
    // otherwise, writing nothing. Shows no message.
    bool Consistir();
    // Empties the tree and the explanation.
    void Clear();

    // What the closing messages say of a declaration: its items still open, or a check an error stopped.
    static QString textoInconsistente();
    static QString textoNaoConcluida();

    // The node images, 1 to 3: a yellow dot, a red cross, a black tick.
    static QIcon imagem(int indice);
    // A node's key and image, as the tree keeps them.
    static QString chave(const QTreeWidgetItem& no);
    static int imagemDe(const QTreeWidgetItem& no);

    QTreeWidget* ListaDeLocais;
    QLabel* Label1;
    QLabel* Label2;
    QPlainTextEdit* Mensagem;
    QPushButton* butFechar;

signals:
    void Fechar();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void butFechar_Click();
    // The run and the tree of MontaInconsistencias; raises what the run raises.
    void montaArvoreDaDeclaracao();
    void mostraArvore(int imagemItem);
    void defineImagem(QTreeWidgetItem& no, int indice);
    ConsistirQOR& consistir();

    bool lote_ = false;
    // An empty tree means "nothing found" only after a run that completed: until then nothing is stamped.
    bool concluida_ = false;
    bool semDuploClique_ = false;
    QTreeWidgetItem* ultimoClicado_ = nullptr;
    std::unique_ptr<ConsistirQOR> consistir_;
};

} // namespace Hulvane
