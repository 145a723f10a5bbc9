#pragma once

#include "platform/Value.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <map>
#include <memory>
#include <utility>

namespace platform::db {
class Database;
class Statement;
}

namespace Grasko {

// The rows the reader stores in the scratch declaration file: one prepared INSERT per table and list of
// columns, kept for the reading, every value bound for its column of the declaration schema, so it is
// converted and refused (a zero-length text, a text longer than its column, a number out of range) as any
// store of the layer would. A refused row raises platform::Error; the reader then ends the run.
// It stores with its own statements, not through the data layer's entities and collections: one reading
// stores tens of thousands of rows, and an entity per row costs several times its statement. The rules it
// shares with them it calls from the data layer (Fenlow::semEstadoProprio for an IE beginning with 8).
class ScratchRows {
public:
    using Columns = QList<std::pair<QString, platform::Value>>;

    explicit ScratchRows(platform::db::Database& database);
    ~ScratchRows();

    // Stores one row and gives the number the engine gave its autonumber (its row id).
    std::int64_t insert(const QString& table, const Columns& columns);
    // Whether a query of the scratch file gives a row; each query is prepared once.
    bool any(const QString& sql, const QList<platform::Value>& parameters);

private:
    platform::db::Database& database_;
    struct Prepared;
    std::map<QString, std::unique_ptr<Prepared>> statements_;
    std::map<QString, std::unique_ptr<platform::db::Statement>> queries_;
};

} // namespace Grasko
