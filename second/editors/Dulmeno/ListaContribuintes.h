#pragma once

#include <QTreeWidget>

namespace Dulmeno {

// The list of every taxpayer of the current database in the select and delete dialogs: IE, company name,
// CNPJ and CNAE, in the order of the IE's last character. A heading click sorts the list by that column
// once; the next click restores the first order.
class ListaContribuintes : public QTreeWidget {
    Q_OBJECT

public:
    // `ordenada` is the dialog's own flag, kept across its openings.
    ListaContribuintes(bool& ordenada, QWidget* parent = nullptr);

    // Fills the list anew and fits its width to it.
    void PreencherLista();
    // The highlighted row; null when none is.
    QTreeWidgetItem* selecionado() const;

private:
    void MontarColunas();
    void AjustarLargura();
    void cabeçalhoClicado(int coluna);

    bool& ordenada_;
};

} // namespace Dulmeno
