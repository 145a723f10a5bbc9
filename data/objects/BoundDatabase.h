#pragma once

#include "data/objects/RowSet.h"
#include "platform/Value.h"
#include "platform/db/Statement.h"

#include <QList>
#include <QString>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace platform::db {
class Database;
class TableLayout;
} // namespace platform::db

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
    // Stores rows into one table (see below).
    class Insertion;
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

// The insertion of one list of columns into one table, for a writer of many rows: the columns' fields and
// the statement are found once and the compiled statement is kept from row to row (reset after each), so
// that each row only converts, binds and runs. It follows the table: after a change of the schema it finds
// its columns and compiles its statement again.
class BoundDatabase::Insertion {
public:
    Insertion(BoundDatabase database, QString table, QStringList columns);

    // Stores one row of `values`, one for each column in their order, and gives the number the engine
    // assigned to the table's autonumber (0 when it has none); each value is then the one stored (converted
    // for its field).
    std::int64_t insert(std::vector<platform::Value>& values) const;

    bool isFor(const BoundDatabase& database) const { return database == database_; }

private:
    // Finds the columns' fields in the table's current layout, when it is not the one they were found in.
    void follow() const;

    BoundDatabase database_;
    QString table_;
    QStringList columns_;
    mutable std::shared_ptr<const platform::db::TableLayout> layout_;
    // Each column's field, and for each field given, in the table's order, the last column that names it.
    mutable std::vector<int> fieldOf_;
    mutable std::vector<int> columnOfParameter_;
    mutable QString sql_;
    mutable bool counter_ = false;
    mutable std::optional<platform::db::Statement> statement_;
};

} // namespace Fenlow
