#pragma once

#include "controls/Oskavin/FlexGridModel.h"
#include "controls/Oskavin/Variant.h"

#include <QColor>
#include <QString>
#include <QTableView>
#include <cstdint>
#include <optional>

namespace OSKAVIN_NAMESPACE {

// The flex grid the list grid wraps, as far as the list grid uses it: a fixed heading row over data rows,
// cells addressed by row and column (row 0 the heading), the current cell and the selection's far corner
// (Row, Col, RowSel, ColSel), rows added from tab-separated texts, sorting, sizes in twips. A row or column
// outside the grid raises the grid's error.
class FlexGrid : public QTableView {
    Q_OBJECT

public:
    static constexpr int InvalidRow = 30009;
    static constexpr int InvalidCol = 30010;
    static constexpr int CannotRemoveRow = 30015;

    explicit FlexGrid(QWidget* parent = nullptr);

    int Rows() const { return model_.gridRows(); }
    void setRows(int rows);
    int Cols() const { return model_.gridCols(); }
    void setCols(int cols);

    QString TextMatrix(int row, int col) const;
    void setTextMatrix(int row, int col, const QString& text);
    // Cell `index` counted row by row.
    QString TextArray(int index) const;
    void setTextArray(int index, const QString& text);
    // A row of tab-separated cell texts, at `position` or at the end.
    void AddItem(const QString& item, std::optional<int> position = std::nullopt);
    void RemoveItem(int row);
    // Empties every cell; the rows stay.
    void Clear();

    int Row() const { return row_; }
    void setRow(int row);
    int Col() const { return col_; }
    void setCol(int col);
    int RowSel() const { return rowSel_; }
    void setRowSel(int row);
    int ColSel() const { return colSel_; }
    void setColSel(int col);
    int TopRow() const;
    void setTopRow(int row);
    bool Redraw() const { return redraw_; }
    void setRedraw(bool on);

    // Twips; -1 is the default width.
    int ColWidth(int col) const;
    void setColWidth(int col, int twips);
    // The flex codes: 0 to 8 left/centre/right by top/centre/bottom, 9 general.
    int ColAlignment(int col) const;
    void setColAlignment(int col, int alignment);
    int RowHeight(int row) const;
    void setRowHeight(int row, int twips);
    int RowHeightMin() const { return rowHeightMin_; }
    void setRowHeightMin(int twips);
    bool WordWrap() const { return wordWrap(); }
    void setWordWrap(bool on) { QTableView::setWordWrap(on); }

    QColor CellForeColor() const;
    void setCellForeColor(const QColor& color);
    QColor CellBackColor() const;
    void setCellBackColor(const QColor& color);
    QColor ForeColor() const;
    void setForeColor(const QColor& color);
    QColor BackColor() const;
    void setBackColor(const QColor& color);
    QColor BackColorSel() const;
    void setBackColorSel(const QColor& color);
    QColor ForeColorSel() const;
    void setForeColorSel(const QColor& color);

    // Headings and alignment marks in one text: "<" left, "^" centre, ">" right, "|" between columns, and
    // after ";" the texts of the first column's rows.
    QString FormatString() const { return formatString_; }
    void setFormatString(const QString& format);
    // The flex sort settings: 0 none, 1/2 generic, 3/4 numeric, 5/6 text ignoring case, 7/8 text, each
    // ascending then descending. Sorts the rows from Row to RowSel (all data rows when they are equal) on
    // the columns from Col to ColSel.
    int Sort() const { return sort_; }
    void setSort(int setting);
    // 0 none, 1 horizontal, 2 vertical, 3 both.
    int ScrollBars() const { return scrollBars_; }
    void setScrollBars(int setting);
    int RowSizingMode() const { return rowSizingMode_; }
    void setRowSizingMode(int mode) { rowSizingMode_ = mode; }
    // 0 free, 1 whole rows, 2 whole columns.
    int SelectionMode() const { return selectionMode_; }
    void setSelectionMode(int mode);
    QString DataMember() const { return dataMember_; }
    void setDataMember(const QString& member) { dataMember_ = member; }

signals:
    void RowColChange();
    void SelChange();
    void DblClick();
    void Click();
    void KeyPress(std::int16_t* KeyAscii);
    void KeyDown(std::int16_t* KeyCode, std::int16_t* Shift);
    void MouseDown(std::int16_t* Button, std::int16_t* Shift, float* X, float* Y);
    void MouseUp(std::int16_t* Button, std::int16_t* Shift, float* X, float* Y);
    void Scroll();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;

private:
    void checkRow(int row) const;
    void checkCol(int col) const;
    void showSelection();
    void setCurrent(int row, int col, int rowSel, int colSel);
    void emitMouse(QMouseEvent* event, bool down);

    FlexGridModel model_;
    int row_ = 1;
    int col_ = 0;
    int rowSel_ = 1;
    int colSel_ = 0;
    bool redraw_ = true;
    bool showingSelection_ = false;
    std::vector<int> colWidths_;
    std::vector<int> colAlignments_;
    int rowHeightMin_ = 0;
    QString formatString_;
    int sort_ = 0;
    int scrollBars_ = 3;
    int rowSizingMode_ = 0;
    int selectionMode_ = 0;
    QString dataMember_;
};

} // namespace OSKAVIN_NAMESPACE
