#pragma once

#include "editors/Vendrasc/Variant.h"

#include <QTreeWidget>

namespace VENDRASC_NAMESPACE {

// The list of every taxpayer of the current file shown by the select and delete dialogs of both
// applications: IE, company name, CNPJ and CNAE (hidden in the first application), in the order of the IE's
// last character. A click on a heading sorts the list by that column once; the next click restores the
// first order.
class ListaContribuintes : public QTreeWidget {
    Q_OBJECT

public:
    // `ordenadoPorColuna` is the dialog's own flag, kept across its openings.
    ListaContribuintes(bool& ordenadoPorColuna, QWidget* parent = nullptr);

    // Fills the list anew from the current file and fits its width to it.
    void CarregaLista();
    // The IE and the CNAE of the highlighted row; empty when none is.
    QString ieDestacado() const;
    QString cnaeDestacado() const;

private:
    void MontaColunas();
    void AjustaLargura();
    void cabeçalhoClicado(int coluna);
    QString textoDestacado(int coluna) const;

    bool& ordenadoPorColuna_;
};

} // namespace VENDRASC_NAMESPACE
