/*
 * Gives access to a database that the shared workspace already holds: snapshots of queries,
 * inserts, updates and deletes. An Insertion keeps a prepared statement and its column mapping
 * between rows, and checks the table's layout before each row so that both are rebuilt when it
 * changes.
 */
#include "data/objects/BoundDatabase.h"

#include "data/objects/SqlNames.h"
#include "platform/db/Database.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/Statement.h"
#include "platform/db/TableLayout.h"
#include "platform/db/Transaction.h"
#include "platform/db/Workspace.h"

#include <algorithm>
#include <stdexcept>

namespace Fenlow {

namespace db = platform::db;

// For callers that cannot go on without the database: where findIfOpen gives nullopt, this throws
// ItemNotFound with the path.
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

// Nothing is looked up here, so an unknown table or column comes to light at the first insert.
BoundDatabase::Insertion::Insertion(BoundDatabase database, QString table, QStringList columns)
    : database_(std::move(database))
    , table_(std::move(table))
    , columns_(std::move(columns))
{}

// Does nothing while the layout is the one last used. Otherwise it rebuilds the mappings: with
// table fields A, B, C and columns C, A, C, fieldOf_ is 2, 0, 2, lastColumn is 1, -1, 2, and
// columnOfParameter_ is 1, 2.
void BoundDatabase::Insertion::follow() const
{
    auto layout = database_.database_->tableLayout(table_);
    if (layout == layout_) {
        return;
    }
    const db::FieldSet& fields = layout->fields;
    fieldOf_.clear();
    std::vector<int> lastColumn(fields.size(), -1);
    int hint = 0;
    for (int column = 0; column < columns_.size(); ++column) {
        const int field = fields.require(columns_[column], hint);
        fieldOf_.push_back(field);
        lastColumn[field] = column;
    }
    std::vector<bool> given(fields.size(), false);
    columnOfParameter_.clear();
    // insertSql receives only flags, not the order of the columns, so the parameters are collected
    // in field order.
    for (int field = 0; field < fields.size(); ++field) {
        if (lastColumn[field] >= 0) {
            given[field] = true;
            columnOfParameter_.push_back(lastColumn[field]);
        }
    }
    sql_ = layout->insertSql(given);
    // The old statement was prepared from the previous SQL; insert prepares a new one when it
    // finds none.
    statement_.reset();
    const QList<db::FieldDef>& all = fields.fields();
    counter_ = std::any_of(all.begin(), all.end(),
                           [](const db::FieldDef& field) { return field.type == db::FieldType::Counter; });
    // Set last, so that an exception above leaves the old layout in place and the next insert
    // rebuilds again.
    layout_ = std::move(layout);
}

// Converts the caller's values in place, so they are changed on return. The result is the new
// row's id if the table has a Counter field, otherwise 0.
std::int64_t BoundDatabase::Insertion::insert(std::vector<platform::Value>& values) const
{
    // As a record set adds a row: each value converted for its field, in the order given (so the first
    // that does not fit is the one refused), a field named twice keeping the last. Nothing reads it back.
    if (values.size() != static_cast<std::size_t>(columns_.size())) {
        throw std::logic_error("an insertion's row needs one value for each of its columns");
    }
    follow();
    const db::FieldSet& fields = layout_->fields;
    for (std::size_t column = 0; column < values.size(); ++column) {
        // Covers every column, so a value that a later duplicate replaces must still fit its
        // field.
        values[column] = fields.at(fieldOf_[column]).convert(values[column]);
    }
    if (!statement_) {
        statement_.emplace(*database_.database_, sql_);
    }
    for (std::size_t parameter = 0; parameter < columnOfParameter_.size(); ++parameter) {
        // SQLite numbers parameters from 1, hence the added one.
        statement_->bind(static_cast<int>(parameter) + 1, values[columnOfParameter_[parameter]]);
    }
    statement_->execute();
    statement_->reset();
    // The autonumber is the row id.
    return counter_ ? database_.database_->lastInsertRowId() : 0;
}

// Returns the number of rows that matched, including those whose values were already the same. The
// commit is reached only after every row has been updated.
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

// The condition goes into the SQL as written and must not be empty; its values belong in params.
int BoundDatabase::remove(const QString& table, const QString& where, const Params& params) const
{
    return database_->execute(QStringLiteral("DELETE FROM %1 WHERE %2").arg(quoted(table), where), params);
}

// The column is inserted as given, without quoting, and the question mark takes one place in the
// caller's params, in the order the conditions appear.
QString BoundDatabase::like(const QString& column)
{
    return QStringLiteral("PATTERN_MATCH(%1, ?)").arg(column);
}

} // namespace Fenlow
