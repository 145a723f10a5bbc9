#pragma once

#include "platform/Value.h"

#include <QStringList>
#include <algorithm>
#include <vector>

namespace Fenlow {

// The rows a selection found, read at once, with the old record set's walk: a position before the first
// row (BOF), on a row, or past the last (EOF). An empty set is at both ends. A fresh set stands on its
// first row.
class RowSet {
public:
    using Row = std::vector<platform::Value>;

    RowSet(QStringList columns, std::vector<Row> rows);

    const QStringList& columns() const { return columns_; }
    bool hasColumn(const QString& column) const { return columns_.contains(column); }
    std::int32_t columnIndex(const QString& column) const {
        return static_cast<std::int32_t>(columns_.indexOf(column));
    }

    std::int32_t recordCount() const { return static_cast<std::int32_t>(rows_.size()); }
    bool isEmpty() const { return rows_.empty(); }
    bool bof() const { return position_ < 0 || rows_.empty(); }
    bool eof() const { return position_ >= recordCount(); }
    bool hasCurrentRow() const { return !bof() && !eof(); }
    // 0-based position of the current row; -1 before the first, recordCount() past the last.
    std::int32_t position() const { return position_; }

    void moveFirst() { position_ = 0; }
    void moveLast() { position_ = recordCount() - 1; }
    // Raises "no current record" when already past that end, as the old engine did.
    void moveNext();
    void movePrevious();
    // False, without moving, when there is no row at that 0-based position.
    bool setAbsolutePosition(std::int32_t position);

    // The column of the current row; raises "no current record" without one.
    const platform::Value& value(const QString& column) const;

    // Puts the rows in the order `less` gives (equal rows keep their order) and stands on the first.
    template <typename Less> void sortRows(Less less) {
        std::stable_sort(rows_.begin(), rows_.end(), less);
        position_ = 0;
    }

private:
    QStringList columns_;
    std::vector<Row> rows_;
    std::int32_t position_ = 0;
};

} // namespace Fenlow
