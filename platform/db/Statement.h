#pragma once

#include "platform/Value.h"
#include "platform/db/FieldDef.h"
#include "platform/db/StatementCache.h"

#include <QList>
#include <QString>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

struct sqlite3_stmt;

namespace platform::db {

class Database;

// One prepared statement (one SQL command; a text with more raises 3075), move-only. Parameters are 1-based,
// columns 0-based, as in SQLite. The connection keeps the compiled statement when the object goes (reset,
// its parameters cleared) and hands it to the next Statement of the same text (see StatementCache), so
// running a text again costs no compiling; what a Statement does and raises is the same either way.
//
// Binding a Value "as it is": Null/Empty as NULL, Integer/Long as integers, Currency as its ten-thousandths,
// Double as real, Boolean as -1/0, Date as "yyyy-MM-dd HH:mm:ss", Text as text. Binding it "for a field"
// first converts it as the old engine did on store (FieldDef::convert): use that wherever the value is
// compared with or stored into a column whose type is known, so that "5" meets a Long key and 12 a
// Currency amount as 12,0000.
//
// Reading: a column that comes straight from a table is read by its declared type (Currency as Currency,
// Boolean as Boolean, Date/Time as a date). A computed column (SUM, COUNT, an expression) has no declared
// type: say its type with setResultType(), or reading a number from it raises type mismatch (13); so a
// sum of money can never arrive as a bare integer of ten-thousandths. Computed texts and Nulls read as
// they are.
class Statement {
public:
    Statement(Database& database, const QString& sql);
    ~Statement();
    Statement(Statement&& other) noexcept;
    Statement& operator=(Statement&&) = delete;
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    Statement& bind(int index, const Value& value);
    Statement& bind(int index, const Value& value, const FieldDef& field);
    // A row id or another whole number that is not a Value (never money).
    Statement& bindInteger(int index, std::int64_t number);
    // Binds parameters 1..n as they are.
    Statement& bindAll(const QList<Value>& values);
    // Binds the value that `source` holds in its column `column` of the current row, exactly as stored:
    // for copying rows between two files of one layout, where nothing is to be converted.
    Statement& bindColumn(int index, const Statement& source, int column);

    // Runs to the next row: true when one is ready, false at the end.
    bool step();
    // Runs to the end, for statements without rows.
    void execute();
    // Makes the statement ready to run again; bindings stay until bound anew.
    void reset();

    int columnCount() const;
    QString columnName(int column) const;
    void setResultType(int column, FieldType type);
    // The column's field as the layer reads it (declared or set); nothing for an untyped computed column.
    // A column number out of range raises 3265.
    std::optional<FieldDef> columnField(int column) const;
    // Every column's field as a record set holds them (an untyped computed column as Memo), made once per
    // compiled statement while no type is set.
    std::shared_ptr<const FieldSet> fieldSet();
    Value value(int column) const;

    sqlite3_stmt* handle() const { return prepared_.handle; }

private:
    const std::vector<std::optional<FieldDef>>& columns() const
    {
        return typed_.empty() ? prepared_.columns : typed_;
    }
    // After the engine compiled the statement anew (the schema changed under it): its columns again.
    void recompiled();

    std::shared_ptr<StatementCache> cache_;
    // Where the statement goes back to (see StatementCache::Lease).
    StatementCache::Place* place_ = nullptr;
    PreparedStatement prepared_;
    // The columns with the types set by setResultType (empty while none is set), and those types.
    std::vector<std::optional<FieldDef>> typed_;
    std::vector<std::pair<int, FieldType>> resultTypes_;
};

} // namespace platform::db
