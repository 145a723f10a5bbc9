#include "data/objects/RowSet.h"

#include "data/objects/Failures.h"
#include "platform/Error.h"

namespace Fenlow {

RowSet::RowSet(QStringList columns, std::vector<Row> rows)
    : columns_(std::move(columns))
    , rows_(std::move(rows)) {}

void RowSet::moveNext() {
    if (eof()) {
        raiseNoCurrentRecord();
    }
    ++position_;
}

void RowSet::movePrevious() {
    if (bof()) {
        raiseNoCurrentRecord();
    }
    --position_;
}

bool RowSet::setAbsolutePosition(std::int32_t position) {
    if (position < 0 || position >= recordCount()) {
        return false;
    }
    position_ = position;
    return true;
}

const platform::Value& RowSet::value(const QString& column) const {
    if (!hasCurrentRow()) {
        raiseNoCurrentRecord();
    }
    const auto index = columns_.indexOf(column);
    if (index < 0) {
        throw platform::Error(3265, QStringLiteral("Fenlow"),
                              QStringLiteral("Item não encontrado nesta coleção: %1.").arg(column));
    }
    return rows_[position_][index];
}

} // namespace Fenlow
