#pragma once

#include <QTreeWidget>

namespace Ezrawin {

// The current taxpayer's declarations in the select and delete dialogs: year and type, and in the select
// dialog the hidden number. A heading click sorts the list by that column once; the next click reads the
// rows again in the data layer's order.
class ListaDeclaracoes : public QTreeWidget {
    Q_OBJECT

public:
    ListaDeclaracoes(bool comNumero, QWidget* parent = nullptr);

    void PreencherLista();
    QTreeWidgetItem* selecionado() const;

private:
    void MontarColunas();
    void AjustarLargura();

    bool comNumero_;
    bool ListaOrdenada_ = false;
};

} // namespace Ezrawin
