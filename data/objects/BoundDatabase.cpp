#include "data/objects/BoundDatabase.h"

#include "data/objects/SqlNames.h"
#include "platform/db/Database.h"
#include "platform/db/DatabaseError.h"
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
    RowSet rows = RowSet::table(database_, table, QStringLiteral("0"));
    rows.addNew();
    for (const auto& [column, value] : values) {
        rows.setField(column, value);
    }
    rows.update();
    rows.moveToLastModified();
    for (const auto& field : rows.fields()) {
        if (field.type == db::FieldType::Counter) {
            return rows.field(field.name).toLong();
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
