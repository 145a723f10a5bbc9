#include "platform/db/Statement.h"

#include "platform/db/Database.h"
#include "platform/db/DatabaseError.h"

#include <sqlite3.h>

namespace platform::db {

namespace {

const QString storedDateForm = QStringLiteral("yyyy-MM-dd HH:mm:ss");

void bindText(sqlite3_stmt* statement, int index, const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    DatabaseError::check(sqlite3_bind_text(statement, index, bytes.constData(),
                                           static_cast<int>(bytes.size()), SQLITE_TRANSIENT),
                         sqlite3_db_handle(statement));
}

int bindStored(sqlite3_stmt* statement, int index, const Value& value)
{
    switch (value.type()) {
    case ValueType::Empty:
    case ValueType::Null:
        return sqlite3_bind_null(statement, index);
    case ValueType::Integer:
    case ValueType::Long:
        return sqlite3_bind_int(statement, index, value.toLong());
    case ValueType::Currency:
        return sqlite3_bind_int64(statement, index, value.toCurrency().raw());
    case ValueType::Double:
        return sqlite3_bind_double(statement, index, value.toDouble());
    case ValueType::Boolean:
        return sqlite3_bind_int(statement, index, value.toBool() ? -1 : 0);
    case ValueType::Date:
        bindText(statement, index, value.toDateTime().toString(storedDateForm));
        return SQLITE_OK;
    case ValueType::Text:
        bindText(statement, index, value.toText());
        return SQLITE_OK;
    }
    return SQLITE_OK;
}

// A column's value is reached once and then read without the engine's column calls, which each look the
// column up again: reading a row is most of what a record set costs.
QString valueText(sqlite3_value* value)
{
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(value));
    return QString::fromUtf8(text, sqlite3_value_bytes(value));
}

Value readStored(sqlite3_value* value, FieldType type)
{
    switch (type) {
    case FieldType::Text:
    case FieldType::Memo:
        return Value(valueText(value));
    case FieldType::Byte:
    case FieldType::Integer:
        return Value(static_cast<std::int16_t>(sqlite3_value_int(value)));
    case FieldType::Long:
    case FieldType::Counter:
        return Value(static_cast<std::int32_t>(sqlite3_value_int(value)));
    case FieldType::Boolean:
        return Value(sqlite3_value_int64(value) != 0);
    case FieldType::Currency:
        return Value(Currency::fromRaw(sqlite3_value_int64(value)));
    case FieldType::Double:
    case FieldType::Single:
        return Value(sqlite3_value_double(value));
    case FieldType::DateTime: {
        const QString text = valueText(value);
        QDateTime stored = QDateTime::fromString(text, storedDateForm);
        if (!stored.isValid()) {
            stored = QDateTime(QDate::fromString(text, Qt::ISODate), QTime(0, 0));
        }
        if (!stored.isValid()) {
            throw DatabaseError(errc::TypeMismatch,
                                QStringLiteral("Data inválida gravada no banco de dados."));
        }
        return Value(stored);
    }
    }
    return Value::null();
}

// Whether the text from `rest` to `end` holds a statement: the engine itself skips blanks and comments.
bool hasAnotherStatement(sqlite3* handle, const char* rest, const char* end)
{
    while (rest != nullptr && rest < end) {
        sqlite3_stmt* next = nullptr;
        const char* after = nullptr;
        const int rc = sqlite3_prepare_v2(handle, rest, static_cast<int>(end - rest), &next, &after);
        if (rc != SQLITE_OK || next != nullptr) {
            sqlite3_finalize(next);
            return true;
        }
        if (after == rest) {
            return false;
        }
        rest = after;
    }
    return false;
}

} // namespace

Statement::Statement(Database& database, const QString& sql)
{
    sqlite3* handle = database.handle();
    const QByteArray text = sql.toUtf8();
    const char* rest = nullptr;
    const int rc =
        sqlite3_prepare_v2(handle, text.constData(), static_cast<int>(text.size()), &statement_, &rest);
    if (rc != SQLITE_OK) {
        DatabaseError::raise(rc, handle);
    }
    if (statement_ == nullptr) {
        throw DatabaseError(errc::InvalidStatement,
                            QStringLiteral("Instrução SQL inválida: a consulta não tem comando."));
    }
    // SQLite would silently ignore what follows the first statement; what is only blanks, semicolons
    // and comments is no second statement.
    if (hasAnotherStatement(handle, rest, text.constData() + text.size())) {
        sqlite3_finalize(statement_);
        statement_ = nullptr;
        throw DatabaseError(errc::SyntaxError, QStringLiteral("Uma consulta só pode ter um comando."));
    }
    deleting_ = sql.trimmed().startsWith(QStringLiteral("DELETE"), Qt::CaseInsensitive);
    const int count = sqlite3_column_count(statement_);
    columns_.reserve(count);
    for (int column = 0; column < count; ++column) {
        const char* declared = sqlite3_column_decltype(statement_, column);
        columns_.push_back(declared == nullptr
                               ? std::nullopt
                               : FieldDef::fromDeclaredType(columnName(column), QString::fromUtf8(declared)));
    }
}

Statement::~Statement()
{
    sqlite3_finalize(statement_);
}

Statement::Statement(Statement&& other) noexcept
    : statement_(std::exchange(other.statement_, nullptr))
    , deleting_(other.deleting_)
    , columns_(std::move(other.columns_))
{}

Statement& Statement::bind(int index, const Value& value)
{
    DatabaseError::check(bindStored(statement_, index, value), sqlite3_db_handle(statement_));
    return *this;
}

Statement& Statement::bind(int index, const Value& value, const FieldDef& field)
{
    return bind(index, field.convert(value));
}

Statement& Statement::bindInteger(int index, std::int64_t number)
{
    DatabaseError::check(sqlite3_bind_int64(statement_, index, number), sqlite3_db_handle(statement_));
    return *this;
}

Statement& Statement::bindAll(const QList<Value>& values)
{
    for (int index = 0; index < values.size(); ++index) {
        bind(index + 1, values[index]);
    }
    return *this;
}

Statement& Statement::bindColumn(int index, const Statement& source, int column)
{
    if (column < 0 || column >= source.columnCount()) {
        throw DatabaseError(errc::ItemNotFound, QStringLiteral("A coluna %1 não existe na consulta.").arg(column));
    }
    DatabaseError::check(sqlite3_bind_value(statement_, index, sqlite3_column_value(source.statement_, column)),
                         sqlite3_db_handle(statement_));
    return *this;
}

bool Statement::step()
{
    const int rc = sqlite3_step(statement_);
    if (rc == SQLITE_ROW) {
        return true;
    }
    if (rc == SQLITE_DONE) {
        return false;
    }
    sqlite3_reset(statement_);
    DatabaseError::raise(rc, sqlite3_db_handle(statement_), deleting_);
}

void Statement::execute()
{
    while (step()) {
    }
}

void Statement::reset()
{
    sqlite3_reset(statement_);
}

int Statement::columnCount() const
{
    return static_cast<int>(columns_.size());
}

QString Statement::columnName(int column) const
{
    return QString::fromUtf8(sqlite3_column_name(statement_, column));
}

void Statement::setResultType(int column, FieldType type)
{
    if (column >= 0 && column < columnCount()) {
        columns_[column] = FieldDef::of(columnName(column), type);
    }
}

std::optional<FieldDef> Statement::columnField(int column) const
{
    return columns_.at(column);
}

Value Statement::value(int column) const
{
    sqlite3_value* stored = sqlite3_column_value(statement_, column);
    const int storedType = sqlite3_value_type(stored);
    if (storedType == SQLITE_NULL) {
        return Value::null();
    }
    if (const auto& field = columns_[column]) {
        return readStored(stored, field->type);
    }
    if (storedType == SQLITE_TEXT) {
        return Value(valueText(stored));
    }
    throw DatabaseError(
        errc::TypeMismatch,
        QStringLiteral("A coluna calculada '%1' não tem tipo declarado.").arg(columnName(column)));
}

} // namespace platform::db
