/*
 * Stores the flex grid's cells as a vector of rows and reports them to Qt's view one row lower,
 * because the heading is stored as row 0 but shown by the header. The changing methods take grid
 * rows, update the storage and emit the signal that suits the change; the view then calls back
 * into data and headerData. Rows and columns are not range-checked here, so callers pass valid
 * ones. Every stored row keeps exactly cols_ cells.
 */
#include "controls/Oskavin/FlexGridModel.h"

#include <algorithm>

namespace OSKAVIN_NAMESPACE {

// emptyRow() reads cols_, which is already 2 here because members are initialised in declaration
// order and cols_ is declared before rows_.
FlexGridModel::FlexGridModel(QObject* parent)
    : QAbstractTableModel(parent)
    , rows_(2, emptyRow())
    , alignments_(2, Qt::AlignLeft | Qt::AlignVCenter)
{}

void FlexGridModel::setGridRows(int rows)
{
    // At least the heading row remains, so rowCount() cannot fall below 0.
    rows = std::max(rows, 1);
    beginResetModel();
    rows_.resize(std::size_t(rows), emptyRow());
    endResetModel();
}

void FlexGridModel::setGridCols(int cols)
{
    cols = std::max(cols, 1);
    beginResetModel();
    cols_ = cols;
    // Every row is resized, the heading included: shrinking drops the cells on the right, growing
    // adds empty ones.
    for (Row& row : rows_) {
        row.resize(std::size_t(cols));
    }
    alignments_.resize(std::size_t(cols), Qt::AlignLeft | Qt::AlignVCenter);
    endResetModel();
    emit headerDataChanged(Qt::Horizontal, 0, cols - 1);
}

void FlexGridModel::setText(int row, int col, const QString& text)
{
    rows_[std::size_t(row)][std::size_t(col)].text = text;
    if (row == 0) {
        emit headerDataChanged(Qt::Horizontal, col, col);
    } else {
        emit dataChanged(index(row - 1, col), index(row - 1, col));
    }
}

void FlexGridModel::setColors(int row, int col, const QColor& fore, const QColor& back)
{
    Cell& cell = rows_[std::size_t(row)][std::size_t(col)];
    cell.fore = fore;
    cell.back = back;
    // The colours of a heading cell are stored, but headerData does not serve them, so there is
    // nothing to announce.
    if (row > 0) {
        emit dataChanged(index(row - 1, col), index(row - 1, col));
    }
}

void FlexGridModel::insertGridRow(int at, Row cells)
{
    // Missing cells are added empty and surplus ones dropped.
    cells.resize(std::size_t(cols_));
    // `at` runs from 1 to gridRows(), the latter appending; grid row 3 is announced as model row
    // 2.
    beginInsertRows({}, at - 1, at - 1);
    rows_.insert(rows_.begin() + at, std::move(cells));
    endInsertRows();
}

void FlexGridModel::removeGridRow(int row)
{
    beginRemoveRows({}, row - 1, row - 1);
    rows_.erase(rows_.begin() + row);
    endRemoveRows();
}

void FlexGridModel::clearTexts()
{
    for (Row& row : rows_) {
        for (Cell& cell : row) {
            cell.text.clear();
        }
    }
    emit headerDataChanged(Qt::Horizontal, 0, cols_ - 1);
    // Without data rows there is no valid index to report.
    if (rowCount() > 0) {
        emit dataChanged(index(0, 0), index(rowCount() - 1, cols_ - 1));
    }
}

void FlexGridModel::sortGridRows(int first, int last, const std::function<bool(const Row&, const Row&)>& less)
{
    if (first >= last) {
        return;
    }
    emit layoutAboutToBeChanged();
    // `last` is included, hence the + 1 for the end iterator.
    std::stable_sort(rows_.begin() + first, rows_.begin() + last + 1, less);
    emit layoutChanged();
}

void FlexGridModel::setAlignment(int col, Qt::Alignment alignment)
{
    alignments_[std::size_t(col)] = alignment;
    emit headerDataChanged(Qt::Horizontal, col, col);
    if (rowCount() > 0) {
        emit dataChanged(index(0, col), index(rowCount() - 1, col));
    }
}

int FlexGridModel::rowCount(const QModelIndex& parent) const
{
    // The table is flat, so a valid parent has no children.
    return parent.isValid() ? 0 : gridRows() - 1;
}

int FlexGridModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : cols_;
}

QVariant FlexGridModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid()) {
        return {};
    }
    const Cell& shown = cell(index.row() + 1, index.column());
    switch (role) {
    case Qt::DisplayRole:
        return shown.text;
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(alignments_[std::size_t(index.column())]);
    case Qt::ForegroundRole:
        // A colour that was not set yields an empty variant, which leaves the choice to the view's
        // palette.
        return shown.fore.isValid() ? QVariant(shown.fore) : QVariant();
    case Qt::BackgroundRole:
        return shown.back.isValid() ? QVariant(shown.back) : QVariant();
    default:
        return {};
    }
}

QVariant FlexGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= cols_) {
        return {};
    }
    if (role == Qt::DisplayRole) {
        return cell(0, section).text;
    }
    if (role == Qt::TextAlignmentRole) {
        return QVariant::fromValue(alignments_[std::size_t(section)]);
    }
    return {};
}

} // namespace OSKAVIN_NAMESPACE
