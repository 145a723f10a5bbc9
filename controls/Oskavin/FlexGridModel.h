#pragma once

#include "controls/Oskavin/Variant.h"

#include <QAbstractTableModel>
#include <QColor>
#include <QString>
#include <functional>
#include <vector>

namespace OSKAVIN_NAMESPACE {

// The cells of a flex grid: row 0 is the fixed heading row, shown as the header; rows 1 and up are the
// model's rows 0 and up. Whole rows move together when rows are inserted, removed or sorted.
class FlexGridModel : public QAbstractTableModel {
    Q_OBJECT

public:
    struct Cell {
        QString text;
        QColor fore;
        QColor back;
    };
    using Row = std::vector<Cell>;

    explicit FlexGridModel(QObject* parent = nullptr);

    int gridRows() const { return static_cast<int>(rows_.size()); }
    int gridCols() const { return cols_; }
    void setGridRows(int rows);
    void setGridCols(int cols);

    const Cell& cell(int row, int col) const { return rows_[std::size_t(row)][std::size_t(col)]; }
    void setText(int row, int col, const QString& text);
    void setColors(int row, int col, const QColor& fore, const QColor& back);
    void insertGridRow(int at, Row cells);
    void removeGridRow(int row);
    void clearTexts();
    // Puts the rows first..last in the order of `less`, keeping equal rows in place.
    void sortGridRows(int first, int last, const std::function<bool(const Row&, const Row&)>& less);

    void setAlignment(int col, Qt::Alignment alignment);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    Row emptyRow() const { return Row(std::size_t(cols_)); }

    int cols_ = 2;
    std::vector<Row> rows_;
    std::vector<Qt::Alignment> alignments_;
};

} // namespace OSKAVIN_NAMESPACE
