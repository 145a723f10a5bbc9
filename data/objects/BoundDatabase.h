#pragma once

#include "data/objects/RowSet.h"
#include "platform/Value.h"

#include <QString>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace Fenlow {

using Params = std::vector<platform::Value>;
// Column name and the value to store in it.
using Assignments = std::vector<std::pair<QString, platform::Value>>;

// The open declaration database a business object is bound to, found by the exact path under which it was
// opened. Every value reaches SQL as a bound parameter; values are converted to the column's type when
// stored and back to their kind when read.
class BoundDatabase {
public:
    // The database open under exactly this path; raises when none is.
    static BoundDatabase find(const QString& path);
    // The same, or nothing when no database is open under the path (or it is empty).
    static std::optional<BoundDatabase> findIfOpen(const QString& path);

    RowSet select(const QString& sql, const Params& params = {}) const;
    // Stores one row and gives the number the engine assigned to the table's autonumber column (0 when
    // the table has none).
    std::int64_t insert(const QString& table, const Assignments& values) const;
    // Both give the number of rows changed.
    int update(const QString& table, const Assignments& values, const QString& where,
               const Params& params) const;
    int remove(const QString& table, const QString& where, const Params& params) const;

    // The SQL condition "column matches the old engine's pattern given as the next parameter".
    static QString like(const QString& column);

    friend bool operator==(const BoundDatabase& a, const BoundDatabase& b) { return a.handle_ == b.handle_; }

    struct Handle;

private:
    explicit BoundDatabase(std::shared_ptr<Handle> handle)
        : handle_(std::move(handle)) {}
    std::shared_ptr<Handle> handle_;
};

} // namespace Fenlow
