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

namespace Sulvarn {

class ConsisteQV;

// The consistency screen of a QV declaration: runs the screen's rule groups, shows the findings as a tree
// by group, explains the finding clicked and lets the user accept, by a double click, the kinds that may
// stay. Closing it stamps the declaration with its internal key when nothing is left open, or stores it
// not consistent, and then asks its window to close (Fechar).
//
// The tree is built when the screen is shown with a declaration, when it is handed another one while
// shown, and when the host calls MontaInconsistencias; never on a repaint, so an acceptance survives
// covering the window. The values live in the run state, shared with ConsisteQV.
class qvCtlConsistencia : public QWidget {
    Q_OBJECT

public:
    explicit qvCtlConsistencia(QWidget* parent = nullptr);
    // Empties the inconsistency list.
    ~qvCtlConsistencia() override;

    platform::Value Declaracao() const;
    void setDeclaracao(const platform::Value& valor);
    platform::Value IE() const;
    void setIE(const platform::Value& valor);
    platform::Value Deducoes() const;
    void setDeducoes(const platform::Value& valor);
    platform::Value CNAE() const;
    void setCNAE(const platform::Value& valor);

    // True turns the accepting double click off.
    void RetiradbClick(bool vf);
    // The close's decision and message; true when the window may close.
    bool MostrouMsg();
    void CarregaLabel();
    void LimpaMensagem();
    void ListaDeLocais_NodeClick(QTreeWidgetItem* Node);
    void ListaDeLocais_DblClick();
    void MontaInconsistencias();
    // Stamps the declaration and gives true when no node is open; false, writing nothing, otherwise.
    // Raises FalhaChaveInterna when the key cannot be made.
    bool Consistir();
    void Clear();

    // The screen's design size, 10185 by 6300 twips: also the least it is shown at, so that no text of it
    // is cut.
    QSize sizeHint() const override;

    static QIcon imagem(int indice);
    static QString chave(const QTreeWidgetItem& no);
    static int imagemDe(const QTreeWidgetItem& no);

    QTreeWidget* ListaDeLocais;
    QPlainTextEdit* Mensagem;
    QLabel* Label1;
    QLabel* Label2;
    QPushButton* butFechar;

signals:
    void Fechar();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void butFechar_Click();
    void defineImagem(QTreeWidgetItem& no, int indice);
    ConsisteQV& consiste();

    bool duploCliqueDesligado_ = false;
    QTreeWidgetItem* noAtual_ = nullptr;
    std::unique_ptr<ConsisteQV> consiste_;
};

} // namespace Sulvarn
