#include "data/objects/BoundDatabase.h"

#include "data/objects/SqlNames.h"
#include "platform/db/Database.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/TableLayout.h"
#include "platform/db/Transaction.h"
#include "platform/db/Workspace.h"

namespace Fenlow {

namespace db = platform::db;

BoundDatabase BoundDatabase::find(const QString& path)
{
    auto database = findIfOpen(path);
    if (!database) {
        throw db::DatabaseError(db::errc::ItemNotFound,
                                QStringLiteral("Item não encontrado nesta coleção: %1.").arg(path));
    }
    return *database;
}

std::optional<BoundDatabase> BoundDatabase::findIfOpen(const QString& path)
{
    auto database = db::Workspace::shared().find(path);
    if (!database) {
        return std::nullopt;
    }
    return BoundDatabase(std::move(database));
}

RowSet BoundDatabase::select(const QString& sql, const Params& params) const
{
    return RowSet::snapshot(database_, sql, params);
}

std::int64_t BoundDatabase::insert(const QString& table, const Assignments& values) const
{
    // As a record set adds a row (each value converted for its field, in the order given; a field named
    // twice keeps the last value), without the set: nothing here reads the row back.
    const auto layout = database_->tableLayout(table);
    const db::FieldSet& fields = layout->fields;
    std::vector<platform::Value> row(fields.size());
    std::vector<bool> given(fields.size(), false);
    int hint = 0;
    for (const auto& [column, value] : values) {
        const int field = fields.require(column, hint);
        row[field] = fields.at(field).convert(value);
        given[field] = true;
    }
    Params stored;
    for (int field = 0; field < fields.size(); ++field) {
        if (given[field]) {
            stored.append(row[field]);
        }
    }
    database_->execute(layout->insertSql(given), stored);
    // The autonumber is the row id.
    for (const auto& field : fields.fields()) {
        if (field.type == db::FieldType::Counter) {
            return database_->lastInsertRowId();
        }
    }
    return 0;
}

int BoundDatabase::update(const QString& table, const Assignments& values, const QString& where,
                          const Params& params) const
{
    RowSet rows = RowSet::table(database_, table, where, params);
    const int count = rows.recordCount();
    db::Transaction transaction(*database_);
    for (; !rows.eof(); rows.moveNext()) {
        rows.edit();
        for (const auto& [column, value] : values) {
            rows.setField(column, value);
        }
        rows.update();
    }
    transaction.commit();
    return count;
}

int BoundDatabase::remove(const QString& table, const QString& where, const Params& params) const
{
    return database_->execute(QStringLiteral("DELETE FROM %1 WHERE %2").arg(quoted(table), where), params);
}

QString BoundDatabase::like(const QString& column)
{
    return QStringLiteral("PATTERN_MATCH(%1, ?)").arg(column);
}

} // namespace Fenlow
