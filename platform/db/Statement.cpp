/*
 * Runs one SQL command on a SQLite connection and converts values between the engine's storage and
 * the layer's typed Value. The compiled statement is leased from the connection's cache or
 * compiled here, used in the order bind, step, read, and offered back to the cache on destruction.
 * Reading a column follows its declared type unless a type was set on this one object. Stepping
 * also watches for schema changes, because these make the column descriptions and the cached
 * statements stale.
 */
#include "platform/db/Statement.h"

#include "platform/db/Database.h"
#include "platform/db/DatabaseError.h"

#include <sqlite3.h>

namespace platform::db {

namespace {

// The parts are zero-padded and run from year to second, so stored dates sort as text in time
// order. storedDate() reads this layout by fixed positions: the two must change together.
const QString storedDateForm = QStringLiteral("yyyy-MM-dd HH:mm:ss");

void bindText(sqlite3_stmt* statement, int index, const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    // SQLITE_TRANSIENT makes SQLite copy the text, since `bytes` is gone before the statement
    // runs.
    DatabaseError::check(sqlite3_bind_text(statement, index, bytes.constData(),
                                           static_cast<int>(bytes.size()), SQLITE_TRANSIENT),
                         sqlite3_db_handle(statement));
}

// Returns SQLite's result code for the caller to check. The Date and Text cases report success
// because bindText() has already thrown on a failure.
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
        // The whole count of ten-thousandths keeps money exact: 12.5 is stored as 125000, and
        // readStored() rebuilds it with Currency::fromRaw().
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
    // The text must be fetched before its byte count: fetching may convert the value to UTF-8, and
    // the count has to be that of the converted text.
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(value));
    return QString::fromUtf8(text, sqlite3_value_bytes(value));
}

// The stored form "yyyy-MM-dd HH:mm:ss" read straight from the engine's bytes (a general date parser costs
// more than the rest of a row); nothing for any other text or an impossible date.
std::optional<QDateTime> storedDate(const unsigned char* text, int size)
{
    static constexpr char form[] = "0000-00-00 00:00:00";
    // `sizeof` includes the terminating zero, so the one accepted length is 19.
    if (text == nullptr || size != static_cast<int>(sizeof form) - 1) {
        return std::nullopt;
    }
    for (int at = 0; at < size; ++at) {
        const bool digit = text[at] >= '0' && text[at] <= '9';
        // A `0` in `form` stands for one digit; the other positions must hold the very character
        // shown. After this loop number() can subtract '0' without checking.
        if (form[at] == '0' ? !digit : text[at] != form[at]) {
            return std::nullopt;
        }
    }
    // In "2024-03-15 08:30:00", number(0, 4) builds 2, 20, 202, 2024 and number(5, 2) gives 3.
    const auto number = [&](int at, int digits) {
        int result = 0;
        for (int i = at; i < at + digits; ++i) {
            result = result * 10 + (text[i] - '0');
        }
        return result;
    };
    const QDate date(number(0, 4), number(5, 2), number(8, 2));
    const QTime time(number(11, 2), number(14, 2), number(17, 2));
    // Digits in the right places can still name no real moment, such as 2024-02-30 or hour 24.
    if (!date.isValid() || !time.isValid()) {
        return std::nullopt;
    }
    // Stored dates carry no time zone: read in local time, midnight of a day on which daylight-saving time
    // began would not exist.
    return QDateTime(date, time, Qt::UTC);
}

// value() has already returned for NULL; here the engine's conversions would turn a NULL into 0 or
// an empty text.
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
        // Bound Booleans are stored as -1, but a 1 or other nonzero number reads as true as well.
        return Value(sqlite3_value_int64(value) != 0);
    case FieldType::Currency:
        return Value(Currency::fromRaw(sqlite3_value_int64(value)));
    case FieldType::Double:
    case FieldType::Single:
        return Value(sqlite3_value_double(value));
    case FieldType::DateTime: {
        if (const auto stored = storedDate(sqlite3_value_text(value), sqlite3_value_bytes(value))) {
            return Value(*stored);
        }
        // Otherwise only a date without its time is read.
        const QDateTime stored(QDate::fromString(valueText(value), Qt::ISODate), QTime(0, 0), Qt::UTC);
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
    // Text that fails to compile counts as a statement, so "SELECT 1; foo" is refused instead of
    // running without its tail. For "SELECT 1; -- end" the engine compiles nothing and moves to
    // the end, which gives false.
    while (rest != nullptr && rest < end) {
        sqlite3_stmt* next = nullptr;
        const char* after = nullptr;
        const int rc = sqlite3_prepare_v2(handle, rest, static_cast<int>(end - rest), &next, &after);
        if (rc != SQLITE_OK || next != nullptr) {
            sqlite3_finalize(next);
            return true;
        }
        // No progress was made, so another round would repeat this one forever.
        if (after == rest) {
            return false;
        }
        rest = after;
    }
    return false;
}

// Compiles `sql` on the connection and reads what the layer needs of it once.
PreparedStatement prepare(sqlite3* handle, const QString& sql)
{
    const QByteArray text = sql.toUtf8();
    const char* rest = nullptr;
    sqlite3_stmt* compiled = nullptr;
    const int rc = sqlite3_prepare_v3(handle, text.constData(), static_cast<int>(text.size()),
                                      SQLITE_PREPARE_PERSISTENT, &compiled, &rest);
    // Takes ownership before the checks, so that each throw below finalises what was compiled.
    PreparedStatement prepared(compiled);
    if (rc != SQLITE_OK) {
        DatabaseError::raise(rc, handle);
    }
    // SQLite reports success with no statement for a text that is empty or holds only comments.
    if (compiled == nullptr) {
        throw DatabaseError(errc::InvalidStatement,
                            QStringLiteral("Instrução SQL inválida: a consulta não tem comando."));
    }
    // SQLite would silently ignore what follows the first statement; what is only blanks, semicolons
    // and comments is no second statement.
    if (hasAnotherStatement(handle, rest, text.constData() + text.size())) {
        throw DatabaseError(errc::SyntaxError, QStringLiteral("Uma consulta só pode ter um comando."));
    }
    prepared.deleting = sql.trimmed().startsWith(QStringLiteral("DELETE"), Qt::CaseInsensitive);
    prepared.changesSchema = changesSchema(sql);
    prepared.readColumns();
    return prepared;
}

} // namespace

// A kept statement arrives with its columns already read. Otherwise the text is compiled here,
// also when another Statement is using the same text; `place_` is then null and this copy is
// finalised at the end.
Statement::Statement(Database& database, const QString& sql)
    : cache_(database.statementCache())
{
    sqlite3* handle = database.handle();
    auto lease = cache_->take(sql);
    place_ = lease.place;
    if (lease.statement) {
        prepared_ = std::move(*lease.statement);
        return;
    }
    try {
        prepared_ = prepare(handle, sql);
    } catch (...) {
        // The destructor does not run for a constructor that throws. Without this the place would
        // stay in use for good: never evicted, and useless to later statements of the text.
        cache_->release(place_);
        throw;
    }
    // giveBack() compares this with the cache's generation and keeps the statement only if no
    // schema change came in between.
    prepared_.generation = cache_->generation();
}

Statement::~Statement()
{
    // A moved-from Statement has no handle and nothing to return.
    if (prepared_.handle != nullptr) {
        cache_->giveBack(place_, std::move(prepared_));
    }
}

Statement::Statement(Statement&& other) noexcept
    : cache_(std::move(other.cache_))
    , place_(std::exchange(other.place_, nullptr))
    , prepared_(std::move(other.prepared_))
    , typed_(std::move(other.typed_))
    , resultTypes_(std::move(other.resultTypes_))
{}

// SQLite refuses to bind while a run is under way or finished but not reset, so call reset()
// before binding again after step().
Statement& Statement::bind(int index, const Value& value)
{
    DatabaseError::check(bindStored(prepared_.handle, index, value), sqlite3_db_handle(prepared_.handle));
    return *this;
}

Statement& Statement::bind(int index, const Value& value, const FieldDef& field)
{
    return bind(index, field.convert(value));
}

Statement& Statement::bindInteger(int index, std::int64_t number)
{
    DatabaseError::check(sqlite3_bind_int64(prepared_.handle, index, number),
                         sqlite3_db_handle(prepared_.handle));
    return *this;
}

Statement& Statement::bindAll(const QList<Value>& values)
{
    // Parameters beyond the list's length keep what they had.
    for (int index = 0; index < values.size(); ++index) {
        bind(index + 1, values[index]);
    }
    return *this;
}

Statement& Statement::bindColumn(int index, const Statement& source, int column)
{
    // SQLite would deliver NULL for a column that does not exist, and the copied row would lose
    // data silently.
    if (column < 0 || column >= source.columnCount()) {
        throw DatabaseError(errc::ItemNotFound,
                            QStringLiteral("A coluna %1 não existe na consulta.").arg(column));
    }
    DatabaseError::check(
        sqlite3_bind_value(prepared_.handle, index, sqlite3_column_value(source.prepared_.handle, column)),
        sqlite3_db_handle(prepared_.handle));
    return *this;
}

// The schema checks come before the result is looked at, so they also happen when the step ends or
// fails.
bool Statement::step()
{
    const int rc = sqlite3_step(prepared_.handle);
    if (prepared_.changesSchema) {
        // This statement now belongs to an earlier generation too, so it will be finalised when it
        // is given back.
        cache_->schemaChanged();
    } else if (sqlite3_stmt_status(prepared_.handle, SQLITE_STMTSTATUS_REPREPARE, 0) !=
               prepared_.recompilations) {
        recompiled();
    }
    if (rc == SQLITE_ROW) {
        return true;
    }
    if (rc == SQLITE_DONE) {
        return false;
    }
    // Ends the failed run, so the Statement can be bound and stepped again after the caller
    // handles the error.
    sqlite3_reset(prepared_.handle);
    DatabaseError::raise(rc, sqlite3_db_handle(prepared_.handle), prepared_.deleting);
}

void Statement::execute()
{
    while (step()) {
    }
}

void Statement::reset()
{
    sqlite3_reset(prepared_.handle);
}

// readColumns() also takes the new recompilation count, so the next step() does not come here
// again for the same change.
void Statement::recompiled()
{
    prepared_.readColumns();
    typed_.clear();
    if (!resultTypes_.empty()) {
        typed_ = prepared_.columns;
        // Replayed in the order they were set, so the last type given to a column wins; columns
        // that no longer exist are skipped.
        for (const auto& [column, type] : resultTypes_) {
            if (column < columnCount()) {
                typed_[column] = FieldDef::of(columnName(column), type);
            }
        }
    }
    // Whatever the engine saw change, the layer's kept statements and table layouts may describe too.
    cache_->schemaChanged();
}

int Statement::columnCount() const
{
    return static_cast<int>(prepared_.columns.size());
}

QString Statement::columnName(int column) const
{
    return QString::fromUtf8(sqlite3_column_name(prepared_.handle, column));
}

void Statement::setResultType(int column, FieldType type)
{
    if (column >= 0 && column < columnCount()) {
        // The types go into a copy because `prepared_` returns to the cache: the next Statement of
        // this text must not inherit them.
        if (typed_.empty()) {
            typed_ = prepared_.columns;
        }
        typed_[column] = FieldDef::of(columnName(column), type);
        // Kept apart from `typed_` so that recompiled() can apply the type to the new columns.
        resultTypes_.emplace_back(column, type);
    }
}

std::optional<FieldDef> Statement::columnField(int column) const
{
    return columns().at(column);
}

std::shared_ptr<const FieldSet> Statement::fieldSet()
{
    // The set stored in `prepared_` travels with it through the cache and serves later Statements
    // of the text. Once types are set, a new one is built at each call and not stored, since it
    // holds for this object alone.
    if (!typed_.empty() || prepared_.fieldSet == nullptr) {
        QList<FieldDef> fields;
        fields.reserve(columnCount());
        for (int column = 0; column < columnCount(); ++column) {
            fields.append(columns()[column].value_or(FieldDef::of(columnName(column), FieldType::Memo)));
        }
        auto made = std::make_shared<const FieldSet>(std::move(fields));
        if (!typed_.empty()) {
            return made;
        }
        prepared_.fieldSet = std::move(made);
    }
    return prepared_.fieldSet;
}

Value Statement::value(int column) const
{
    sqlite3_value* stored = sqlite3_column_value(prepared_.handle, column);
    const int storedType = sqlite3_value_type(stored);
    // Tested before the type, so a NULL in a Currency or Boolean column stays Null and does not
    // become 0 or false.
    if (storedType == SQLITE_NULL) {
        return Value::null();
    }
    if (const auto& field = columns()[column]) {
        return readStored(stored, field->type);
    }
    if (storedType == SQLITE_TEXT) {
        return Value(valueText(stored));
    }
    // A number without a type is ambiguous: a sum of 12.5 in money arrives as 125000. The caller
    // has to name the type with setResultType() first.
    throw DatabaseError(
        errc::TypeMismatch,
        QStringLiteral("A coluna calculada '%1' não tem tipo declarado.").arg(columnName(column)));
}

} // namespace platform::db
