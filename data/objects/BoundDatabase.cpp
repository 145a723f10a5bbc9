#include "data/objects/BoundDatabase.h"

#include "data/database/MantemDB.h"
#include "data/database/SqlConnection.h"
#include "data/objects/SqlNames.h"
#include "platform/Error.h"
#include "platform/db/FieldDef.h"
#include "platform/db/SqlFunctions.h"

#include <QHash>
#include <sqlite3.h>

namespace Fenlow {

using platform::Currency;
using platform::Value;
using platform::ValueType;

struct BoundDatabase::Handle {
    sqlite3* connection = nullptr;
    // Declared type of each column, by table.
    QHash<QString, QHash<QString, QString>> types;
};

namespace {

// One handle per open connection, keeping the declared column types read so far.
std::shared_ptr<BoundDatabase::Handle> handleOf(sqlite3* connection) {
    static QHash<sqlite3*, std::weak_ptr<BoundDatabase::Handle>> handles;
    if (auto handle = handles.value(connection).lock()) {
        return handle;
    }
    auto handle = std::make_shared<BoundDatabase::Handle>();
    handle->connection = connection;
    handles.insert(connection, handle);
    return handle;
}

// The old engine's Like, on a connection that may not have it yet.
void patternMatch(sqlite3_context* context, int, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL) {
        sqlite3_result_null(context);
        return;
    }
    const auto text = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(argv[0])));
    const auto pattern = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(argv[1])));
    sqlite3_result_int(context, platform::db::SqlFunctions::matchesPattern(text, pattern) ? 1 : 0);
}

const QString source = QStringLiteral("Fenlow");

[[noreturn]] void engineError(sqlite3* db, int rc) {
    const int extended = sqlite3_extended_errcode(db);
    int number = 3000;
    if (extended == SQLITE_CONSTRAINT_PRIMARYKEY || extended == SQLITE_CONSTRAINT_UNIQUE) {
        number = platform::errc::DuplicateKey;
    } else if (extended == SQLITE_CONSTRAINT_FOREIGNKEY) {
        number = 3201;
    }
    throw platform::Error(
        number, source,
        QStringLiteral("Erro do banco de dados: %1").arg(QString::fromUtf8(sqlite3_errmsg(db))));
    (void)rc;
}

class Statement {
public:
    Statement(sqlite3* db, const QString& sql)
        : db_(db) {
        const QByteArray text = sql.toUtf8();
        if (const int rc = sqlite3_prepare_v2(db, text.constData(), -1, &statement_, nullptr);
            rc != SQLITE_OK) {
            engineError(db, rc);
        }
    }
    ~Statement() { sqlite3_finalize(statement_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    sqlite3_stmt* get() const { return statement_; }

    void bind(int index, const QVariant& value) {
        int rc = SQLITE_OK;
        switch (value.typeId()) {
        case QMetaType::UnknownType:
            rc = sqlite3_bind_null(statement_, index);
            break;
        case QMetaType::LongLong:
            rc = sqlite3_bind_int64(statement_, index, value.toLongLong());
            break;
        case QMetaType::Double:
            rc = sqlite3_bind_double(statement_, index, value.toDouble());
            break;
        default: {
            const QByteArray text = value.toString().toUtf8();
            rc = sqlite3_bind_text(statement_, index, text.constData(), static_cast<int>(text.size()),
                                   SQLITE_TRANSIENT);
        }
        }
        if (rc != SQLITE_OK) {
            engineError(db_, rc);
        }
    }

    bool step() {
        const int rc = sqlite3_step(statement_);
        if (rc == SQLITE_ROW) {
            return true;
        }
        if (rc == SQLITE_DONE) {
            return false;
        }
        engineError(db_, rc);
    }

private:
    sqlite3* db_;
    sqlite3_stmt* statement_ = nullptr;
};

// A value as a parameter with no column to tell its type (conditions): numbers as numbers, the rest as text.
QVariant parameter(const Value& value) {
    switch (value.type()) {
    case ValueType::Empty:
    case ValueType::Null:
        return {};
    case ValueType::Integer:
    case ValueType::Long:
        return QVariant(static_cast<qlonglong>(value.toLong()));
    case ValueType::Boolean:
        return QVariant(static_cast<qlonglong>(value.toBool() ? -1 : 0));
    case ValueType::Currency:
        return QVariant(static_cast<qlonglong>(value.toCurrency().raw()));
    case ValueType::Double:
        return QVariant(value.toDouble());
    case ValueType::Date:
        return value.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    case ValueType::Text:
        return value.toText();
    }
    return {};
}

[[noreturn]] void refuse(int number, const QString& message) {
    throw platform::Error(number, source, message);
}

// A value as the column of that declared type stores it, converted as the old engine did.
QVariant stored(const Value& value, const QString& type, const QString& column) {
    const auto field = platform::db::FieldDef::fromDeclaredType(column, type);
    return parameter(field ? field->convert(value) : value);
}

Value readColumn(sqlite3_stmt* statement, int index) {
    const int storage = sqlite3_column_type(statement, index);
    if (storage == SQLITE_NULL) {
        return Value::null();
    }
    const char* declared = sqlite3_column_decltype(statement, index);
    const QString type = declared ? QString::fromUtf8(declared) : QString();
    if (type == u"INT_CURRENCY") {
        return Currency::fromRaw(sqlite3_column_int64(statement, index));
    }
    if (type == u"INT_BOOLEAN") {
        return sqlite3_column_int64(statement, index) != 0;
    }
    if (type == u"INT_SHORT" || type == u"INT_BYTE") {
        return static_cast<std::int16_t>(sqlite3_column_int(statement, index));
    }
    if (type.startsWith(u"TEXT_DATETIME")) {
        const QString text =
            QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, index)));
        return QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    }
    switch (storage) {
    case SQLITE_INTEGER:
        return static_cast<std::int32_t>(sqlite3_column_int64(statement, index));
    case SQLITE_FLOAT:
        return sqlite3_column_double(statement, index);
    default:
        return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, index)));
    }
}

const QHash<QString, QString>& columnTypes(BoundDatabase::Handle& handle, const QString& table) {
    auto found = handle.types.find(table);
    if (found == handle.types.end()) {
        QHash<QString, QString> types;
        // Table names are the layout's own constants; a pragma takes no parameter.
        Statement info(handle.connection, QStringLiteral("PRAGMA table_info(%1)").arg(quoted(table)));
        while (info.step()) {
            types.insert(
                QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(info.get(), 1))),
                QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(info.get(), 2))));
        }
        found = handle.types.insert(table, types);
    }
    return *found;
}

int run(sqlite3* db, const QString& sql, const std::vector<QVariant>& params) {
    Statement statement(db, sql);
    for (std::size_t i = 0; i < params.size(); ++i) {
        statement.bind(static_cast<int>(i) + 1, params[i]);
    }
    while (statement.step()) {
    }
    return sqlite3_changes(db);
}

std::vector<QVariant> conditionParams(const Params& params) {
    std::vector<QVariant> bound;
    for (const auto& value : params) {
        bound.push_back(parameter(value));
    }
    return bound;
}

std::vector<QVariant> assignmentParams(BoundDatabase::Handle& handle, const QString& table,
                                       const Assignments& values) {
    const auto& types = columnTypes(handle, table);
    std::vector<QVariant> bound;
    for (const auto& [column, value] : values) {
        bound.push_back(stored(value, types.value(column), column));
    }
    return bound;
}

} // namespace

BoundDatabase BoundDatabase::find(const QString& path) {
    auto database = findIfOpen(path);
    if (!database) {
        refuse(3265, QStringLiteral("Item não encontrado nesta coleção: %1.").arg(path));
    }
    return *database;
}

std::optional<BoundDatabase> BoundDatabase::findIfOpen(const QString& path) {
    SqlConnection* connection = ObtemBancoAberto(path);
    if (!connection) {
        return std::nullopt;
    }
    sqlite3_create_function(connection->handle(), "PATTERN_MATCH", 2, SQLITE_UTF8 | SQLITE_DETERMINISTIC,
                            nullptr, patternMatch, nullptr, nullptr);
    return BoundDatabase(handleOf(connection->handle()));
}

RowSet BoundDatabase::select(const QString& sql, const Params& params) const {
    Statement statement(handle_->connection, sql);
    const auto bound = conditionParams(params);
    for (std::size_t i = 0; i < bound.size(); ++i) {
        statement.bind(static_cast<int>(i) + 1, bound[i]);
    }
    QStringList columns;
    for (int i = 0; i < sqlite3_column_count(statement.get()); ++i) {
        columns.append(QString::fromUtf8(sqlite3_column_name(statement.get(), i)));
    }
    std::vector<RowSet::Row> rows;
    while (statement.step()) {
        RowSet::Row row;
        for (int i = 0; i < columns.size(); ++i) {
            row.push_back(readColumn(statement.get(), i));
        }
        rows.push_back(std::move(row));
    }
    return RowSet(std::move(columns), std::move(rows));
}

std::int64_t BoundDatabase::insert(const QString& table, const Assignments& values) const {
    const auto& types = columnTypes(*handle_, table);
    Assignments all = values;
    QString counter;
    for (auto it = types.begin(); it != types.end(); ++it) {
        if (it.value() == u"INT_COUNTER") {
            counter = it.key();
        }
    }
    std::int64_t assigned = 0;
    if (!counter.isEmpty()) {
        const RowSet last = select(
            QStringLiteral("SELECT coalesce(max(%1), 0) + 1 FROM %2").arg(quoted(counter), quoted(table)));
        assigned = last.value(last.columns().first()).toLong();
        all.emplace_back(counter, static_cast<std::int32_t>(assigned));
    }
    QStringList columns;
    QStringList marks;
    for (const auto& assignment : all) {
        columns.append(quoted(assignment.first));
        marks.append(QStringLiteral("?"));
    }
    run(handle_->connection,
        QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
            .arg(quoted(table), columns.join(u", "), marks.join(u", ")),
        assignmentParams(*handle_, table, all));
    return counter.isEmpty() ? sqlite3_last_insert_rowid(handle_->connection) : assigned;
}

int BoundDatabase::update(const QString& table, const Assignments& values, const QString& where,
                          const Params& params) const {
    QStringList sets;
    for (const auto& assignment : values) {
        sets.append(quoted(assignment.first) + QStringLiteral(" = ?"));
    }
    auto bound = assignmentParams(*handle_, table, values);
    for (const auto& value : conditionParams(params)) {
        bound.push_back(value);
    }
    return run(handle_->connection,
               QStringLiteral("UPDATE %1 SET %2 WHERE %3").arg(quoted(table), sets.join(u", "), where),
               bound);
}

int BoundDatabase::remove(const QString& table, const QString& where, const Params& params) const {
    return run(handle_->connection, QStringLiteral("DELETE FROM %1 WHERE %2").arg(quoted(table), where),
               conditionParams(params));
}

QString BoundDatabase::like(const QString& column) {
    return QStringLiteral("PATTERN_MATCH(%1, ?)").arg(column);
}

} // namespace Fenlow
