#pragma once

#include "controls/Oskavin/FlexGrid.h"
#include "controls/Oskavin/Variant.h"

#include <QColor>
#include <QFont>
#include <QString>
#include <QVariantMap>
#include <QWidget>
#include <array>
#include <cstdint>
#include <optional>

namespace OSKAVIN_NAMESPACE {

// The list grid of the editors: a heading row over data rows, whole rows selected, a vertical scroll bar
// only when the host's row count (`Rows`) exceeds the visible lines (`Lines`). Most members are the flex
// grid's `MSFG`; the headings (`Header`), `Lines`, `Rows`, the width rule and `SelecionaLinha` are its own.
// `Enabled` and `Font` are the widget's own, which the grid follows.
class OSKAVIN_LISTA_GRID : public QWidget {
    Q_OBJECT

public:
    static constexpr int HeaderCount = 21;

    explicit OSKAVIN_LISTA_GRID(QWidget* parent = nullptr);

    int Cols() const { return grid_->Cols(); }
    void setCols(int cols) { grid_->setCols(cols); }
    int ColWidth(int col) const { return grid_->ColWidth(col); }
    void setColWidth(int col, int twips) { grid_->setColWidth(col, twips); }
    // Index 0 to 20; any other fails with the subscript-out-of-range error. Reaches the heading cell at the
    // next Refresh.
    QString Header(int index) const;
    void setHeader(int index, const QString& heading);
    int ColAlignment(int col) const { return grid_->ColAlignment(col); }
    void setColAlignment(int col, int alignment) { grid_->setColAlignment(col, alignment); }
    QString TextArray(int index) const { return grid_->TextArray(index); }
    void setTextArray(int index, const QString& text) { grid_->setTextArray(index, text); }
    void AddItem(const QString& item, std::optional<int> position = std::nullopt);
    void RemoveItem(int row) { grid_->RemoveItem(row); }
    QString TextMatrix(int row, int col) const { return grid_->TextMatrix(row, col); }
    // Sets the cell, then the kept sort setting re-sorts the rows.
    void setTextMatrix(int row, int col, const QString& text);
    // Empties every cell and leaves the heading row and one empty row.
    void Clear();
    // The row count the host keeps; the grid's own rows do not follow it.
    int Rows() const { return rows_; }
    void setRows(int rows) { rows_ = rows; }
    bool Redraw() const { return grid_->Redraw(); }
    void setRedraw(bool on) { grid_->setRedraw(on); }
    int TopRow() const { return grid_->TopRow(); }
    void setTopRow(int row) { grid_->setTopRow(row); }
    int Row() const { return grid_->Row(); }
    void setRow(int row) { grid_->setRow(row); }
    int RowSel() const { return grid_->RowSel(); }
    void setRowSel(int row) { grid_->setRowSel(row); }
    int Col() const { return grid_->Col(); }
    void setCol(int col) { grid_->setCol(col); }
    int ColSel() const { return grid_->ColSel(); }
    void setColSel(int col) { grid_->setColSel(col); }
    // Lays the grid out for `Rows` and `Lines` and writes the headings, then repaints.
    void Refresh();
    int Lines() const { return lines_; }
    void setLines(int lines) { lines_ = lines; }
    // Makes `row` current and selects it whole; 0 is taken as 1, and the caller's variable gets the 1.
    void SelecionaLinha(std::int16_t& row);
    int RowHeightMin() const { return grid_->RowHeightMin(); }
    void setRowHeightMin(int twips) { grid_->setRowHeightMin(twips); }
    bool WordWrap() const { return grid_->WordWrap(); }
    void setWordWrap(bool on) { grid_->setWordWrap(on); }
    // The grid always keeps one fixed row; the value is only kept.
    bool FixedRows() const { return fixedRows_; }
    void setFixedRows(bool fixed) { fixedRows_ = fixed; }
    int RowHeight(int row) const { return grid_->RowHeight(row); }
    void setRowHeight(int row, int twips) { grid_->setRowHeight(row, twips); }
    QColor CellForeColor() const { return grid_->CellForeColor(); }
    void setCellForeColor(const QColor& color) { grid_->setCellForeColor(color); }
    QColor CellBackColor() const { return grid_->CellBackColor(); }
    void setCellBackColor(const QColor& color) { grid_->setCellBackColor(color); }
    QColor BackColorSel() const { return grid_->BackColorSel(); }
    void setBackColorSel(const QColor& color) { grid_->setBackColorSel(color); }
    QColor ForeColorSel() const { return grid_->ForeColorSel(); }
    void setForeColorSel(const QColor& color) { grid_->setForeColorSel(color); }
    QString DataMember() const { return grid_->DataMember(); }
    void setDataMember(const QString& member) { grid_->setDataMember(member); }
    int RowSizingMode() const { return grid_->RowSizingMode(); }
    void setRowSizingMode(int mode) { grid_->setRowSizingMode(mode); }
    QString FormatString() const { return grid_->FormatString(); }
    void setFormatString(const QString& format) { grid_->setFormatString(format); }
    std::int16_t Sort() const { return sort_; }
    // Keeps the setting, selects whole rows and sorts the grid with it.
    void setSort(std::int16_t setting);

    // Applies the settings a host's design stored, in the order and with the defaults of the grid's stored
    // properties ("Cols", "ColWidth0", "Header0", …, "Sort"); a new grid holds the defaults already.
    void readProperties(const QVariantMap& stored);

signals:
    void RowColChange();
    void DblClick();
    void KeyPress(std::int16_t* KeyAscii);
    void MouseDown(std::int16_t* Button, std::int16_t* Shift, float* X, float* Y);
    void Scroll();
    void KeyDown(std::int16_t* KeyCode, std::int16_t* Shift);
    void MouseUp(std::int16_t* Button, std::int16_t* Shift, float* X, float* Y);
    void Click();
    // Raised when the grid is shown (its tab brought up, its window opened): the hosts reload there.
    void Atualizar();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void AjustaGrade();
    void keepWholeRows();
    void checkHeader(int index) const;

    FlexGrid* grid_;
    std::array<QString, HeaderCount> header_;
    int lines_ = 2;
    int rows_ = 2;
    int larguraBase_ = 0;
    bool fixedRows_ = true;
    std::int16_t sort_ = 7;
};

} // namespace OSKAVIN_NAMESPACE
