/*
 * Turns each row into an INSERT whose values are bound as parameters, and answers yes-or-no
 * queries. Both calls look up a prepared statement, by table and columns or by its text, make it
 * on first use and keep it in a map. The statements work on the connection given to the
 * constructor, so that database must outlive this object.
 */
#include "prefile/reader/ScratchRows.h"

#include "data/database/DeclarationSchema.h"
#include "platform/db/Database.h"
#include "platform/db/Statement.h"

#include <QStringLiteral>

namespace Grasko {

// Entry i of fields describes parameter i + 1, in the order of the columns in the key.
struct ScratchRows::Prepared {
    platform::db::Statement statement;
    QList<platform::db::FieldDef> fields;
};

ScratchRows::ScratchRows(platform::db::Database& database)
    : database_(database)
{}

ScratchRows::~ScratchRows() = default;

std::int64_t ScratchRows::insert(const QString& table, const Columns& columns)
{
    // A table may be stored with several lists of columns, alike in length but not in names.
    QString key = table;
    // The order of the columns counts too: tblPagamento|Data|Valor and tblPagamento|Valor|Data are
    // two statements.
    for (const auto& column : columns) {
        key += u'|' + column.first;
    }
    auto found = statements_.find(key);
    if (found == statements_.end()) {
        QStringList names;
        for (const auto& column : columns) {
            names.append(platform::db::quoted(column.first));
        }
        const QString sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                .arg(platform::db::quoted(table), names.join(QStringLiteral(", ")),
                                     QStringList(names.size(), QStringLiteral("?")).join(QStringLiteral(", ")));
        auto prepared = std::make_unique<Prepared>(Prepared{platform::db::Statement(database_, sql), {}});
        for (const auto& column : columns) {
            prepared->fields.append(Fenlow::DeclarationSchema::field(table, column.first));
        }
        found = statements_.emplace(key, std::move(prepared)).first;
    }
    platform::db::Statement& statement = found->second->statement;
    // SQLite refuses to bind to a statement still standing on its last execution.
    statement.reset();
    for (int i = 0; i < columns.size(); ++i) {
        statement.bind(i + 1, columns[i].second, found->second->fields[i]);
    }
    statement.execute();
    return database_.lastInsertRowId();
}

bool ScratchRows::any(const QString& sql, const QList<platform::Value>& parameters)
{
    auto found = queries_.find(sql);
    if (found == queries_.end()) {
        found = queries_.emplace(sql, std::make_unique<platform::db::Statement>(database_, sql)).first;
    }
    platform::db::Statement& statement = *found->second;
    statement.reset();
    statement.bindAll(parameters);
    const bool row = statement.step();
    // Only the first row matters; resetting ends the read that the kept statement would otherwise
    // hold open.
    statement.reset();
    return row;
}

} // namespace Grasko
