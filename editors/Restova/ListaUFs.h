#pragma once

#include <QTreeWidget>

namespace Restova {

// The list of the interstate exits page: one row per destination state, its letters in column 0 and its
// amounts in the columns after it, with no headings of its own (the page's labels stand above it). A row
// with no letters is the placeholder of a state being added, or of a CFOP without states: while it is the
// first row, a click only gives the list the focus. A click on a row, or a move to it with the keys or a
// drag, is reported with `ItemClick`; the page's own moves of the current row are not.
class ListaUFs : public QTreeWidget {
    Q_OBJECT

public:
    explicit ListaUFs(QWidget* parent = nullptr);

    bool primeiraLinhaVazia() const;
    // Appends a row with no letters and "0,00" in each of the `valores` amount cells.
    QTreeWidgetItem* incluiLinhaVazia(int valores);
    // The 1-based position of the current row; 0 when there is none.
    int linhaSelecionada() const;

signals:
    void ItemClick(QTreeWidgetItem* item);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};

} // namespace Restova
