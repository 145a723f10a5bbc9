#pragma once

#include "data/objects/RowSet.h"
#include "platform/Value.h"

#include <QList>
#include <QString>
#include <memory>
#include <optional>
#include <utility>

namespace platform::db {
class Database;
}

namespace Fenlow {

using Params = QList<platform::Value>;
// Column name and the value to store in it.
using Assignments = QList<std::pair<QString, platform::Value>>;

// The open database a business object is bound to, found in the program's workspace (the process-wide
// registry of open files) by the exact path under which it was opened. Every value reaches SQL as a bound
// parameter; a stored value is converted for its column as the old engine did.
class BoundDatabase {
public:
    // The database open under exactly this path; raises when none is.
    static BoundDatabase find(const QString& path);
    // The same, or nothing when no database is open under the path (or it is empty).
    static std::optional<BoundDatabase> findIfOpen(const QString& path);

    // The rows the query selects, read-only.
    RowSet select(const QString& sql, const Params& params = {}) const;
    // Stores one row and gives the number the engine assigned to the table's autonumber (0 when it has none).
    std::int64_t insert(const QString& table, const Assignments& values) const;
    // Both give the number of rows changed; several rows change together or not at all.
    int update(const QString& table, const Assignments& values, const QString& where,
               const Params& params) const;
    int remove(const QString& table, const QString& where, const Params& params) const;

    // The SQL condition "column matches the old engine's pattern given as the next parameter".
    static QString like(const QString& column);

    friend bool operator==(const BoundDatabase& a, const BoundDatabase& b)
    {
        return a.database_ == b.database_;
    }

private:
    explicit BoundDatabase(std::shared_ptr<platform::db::Database> database)
        : database_(std::move(database))
    {}
    std::shared_ptr<platform::db::Database> database_;
};

} // namespace Fenlow
