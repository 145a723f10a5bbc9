#pragma once

#include <QTreeWidget>
#include <optional>

namespace Wolvane {

// The list of the current taxpayer's declarations that the selection and deletion dialogs share: month
// (with the semester of a RES declaration), regime and type, in month order. A click on a header sorts by
// that column once; the next click goes back to month order.
class ListaReferencias : public QTreeWidget {
    Q_OBJECT

public:
    // `ordenadoPorColuna` says whether the last header click sorted the list; it outlives the list.
    ListaReferencias(bool& ordenadoPorColuna, QWidget* parent = nullptr);

    // Columns and look.
    void ConfiguraLista();
    // Fills the list from the current database, the first item selected; raises when it cannot be read.
    void CarregaLista();
    // Fits the width to the columns, with room for a scroll bar when the rows need one.
    void AjustaLarguraLista();

    // The text of the selected item, or nothing.
    std::optional<QString> textoEscolhido() const;

signals:
    // The user clicked an item or moved the selection to one.
    void ItemClick();

private:
    void cabecalhoClicado(int coluna);

    bool& ordenadoPorColuna_;
    bool carregando_ = false;
};

} // namespace Wolvane
