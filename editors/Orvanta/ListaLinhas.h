#pragma once

#include <QTreeWidget>

namespace Orvanta {

// The list of the CFOP lines page: one row per line, the code in column 0 and the values in columns 1 to 7,
// with no headings of its own. A click on a row or a move with the keys reports the row with `ItemClick`; a
// double click reports `DblClick`. While the first row is blank (a line being typed, or none yet) the rows
// cannot be chosen: a click only gives the list the focus and the keys that move through it do nothing.
class ListaLinhas : public QTreeWidget {
    Q_OBJECT

public:
    explicit ListaLinhas(QWidget* parent = nullptr);

    // Whether the first row is blank.
    bool primeiraLinhaVazia() const;
    // Appends a blank row: no code and every value "0,00".
    QTreeWidgetItem* adicionaLinhaVazia();

signals:
    void ItemClick(QTreeWidgetItem* item);
    void DblClick();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool cliquePendente_ = false;
};

} // namespace Orvanta
