#include "platform/db/Recordset.h"

#include "platform/db/Database.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/Schema.h"
#include "platform/db/Statement.h"

#include <algorithm>
#include <sqlite3.h>

namespace platform::db {

namespace {

[[noreturn]] void noCurrentRecord()
{
    throw DatabaseError(errc::NoCurrentRecord, QStringLiteral("Nenhum registro atual."));
}

[[noreturn]] void notEditing()
{
    throw DatabaseError(
        errc::UpdateWithoutAddNewOrEdit,
        QStringLiteral("Atualização sem que um registro tenha sido incluído ou posto em edição."));
}

// A value to look a field up by: converted as on store, except that a text no row can hold (empty or too
// long) simply finds nothing.
Value lookupValue(const FieldDef& field, const Value& value)
{
    try {
        return field.convert(value);
    } catch (const DatabaseError& error) {
        if (field.isText() &&
            (error.number() == errc::ZeroLengthText || error.number() == errc::FieldTooSmall)) {
            return Value(value.toText());
        }
        throw;
    }
}

QString nameKey(const QString& name)
{
    return name.toCaseFolded();
}

} // namespace

Recordset Recordset::snapshot(std::shared_ptr<Database> database, const QString& sql,
                              const QList<Value>& parameters, const QHash<QString, FieldType>& computedTypes)
{
    Recordset set(database, Kind::Snapshot);
    Statement statement(*database, sql);
    statement.bindAll(parameters);
    for (int column = 0; column < statement.columnCount(); ++column) {
        const QString name = statement.columnName(column);
        if (const auto type = computedTypes.find(name); type != computedTypes.end()) {
            statement.setResultType(column, *type);
        }
        set.fields_.append(statement.columnField(column).value_or(FieldDef::of(name, FieldType::Memo)));
        set.index_.insert(nameKey(name), column);
        set.exactIndex_.insert(name, column);
    }
    while (statement.step()) {
        set.appendRow(0, &statement, 0);
    }
    return set;
}

Recordset Recordset::table(std::shared_ptr<Database> database, const QString& table, const QString& condition,
                           const QList<Value>& parameters, const QString& orderBy)
{
    Recordset set(database, Kind::Updatable);
    set.table_ = table;
    set.fields_ = Schema(*database).fields(table);
    QStringList names;
    for (int column = 0; column < set.fields_.size(); ++column) {
        names.append(quoted(set.fields_[column].name));
        set.index_.insert(nameKey(set.fields_[column].name), column);
        set.exactIndex_.insert(set.fields_[column].name, column);
    }
    QString sql =
        QStringLiteral("SELECT rowid, %1 FROM %2").arg(names.join(QStringLiteral(", ")), quoted(table));
    if (!condition.isEmpty()) {
        sql += QStringLiteral(" WHERE ") + condition;
    }
    if (!orderBy.isEmpty()) {
        sql += QStringLiteral(" ORDER BY ") + orderBy;
    }
    Statement statement(*database, sql);
    statement.bindAll(parameters);
    while (statement.step()) {
        set.appendRow(sqlite3_column_int64(statement.handle(), 0), &statement, 1);
    }
    return set;
}

Recordset Recordset::matching(std::shared_ptr<Database> database, const QString& table,
                              const QList<std::pair<QString, Value>>& equalFields, const QString& orderBy)
{
    const QList<FieldDef> fields = Schema(*database).fields(table);
    QStringList conditions;
    QList<Value> values;
    for (const auto& [name, value] : equalFields) {
        // Named apart: clang before 16 does not capture a structured binding.
        const QString& wanted = name;
        const auto field =
            std::find_if(fields.begin(), fields.end(), [&](const FieldDef& f) { return f.name == wanted; });
        if (field == fields.end()) {
            throw DatabaseError(errc::ItemNotFound,
                                QStringLiteral("O campo '%1' não existe na tabela '%2'.").arg(name, table));
        }
        conditions.append(quoted(name) + QStringLiteral(" = ?"));
        values.append(lookupValue(*field, value));
    }
    return Recordset::table(std::move(database), table, conditions.join(QStringLiteral(" AND ")), values,
                            orderBy);
}

Value* Recordset::valuesOf(int row)
{
    return blocks_[row / RowsPerBlock].data() + static_cast<std::size_t>(row % RowsPerBlock) * fields_.size();
}

const Value* Recordset::valuesOf(int row) const
{
    return blocks_[row / RowsPerBlock].data() + static_cast<std::size_t>(row % RowsPerBlock) * fields_.size();
}

void Recordset::appendRow(std::int64_t rowId, const Statement* statement, int firstColumn)
{
    if (rows_.size() % RowsPerBlock == 0) {
        blocks_.emplace_back().reserve(static_cast<std::size_t>(RowsPerBlock) * fields_.size());
    }
    rows_.push_back({rowId, false});
    for (int column = 0; column < fields_.size(); ++column) {
        blocks_.back().push_back(statement != nullptr ? statement->value(firstColumn + column)
                                                      : Value::null());
    }
}

bool Recordset::bof() const
{
    return !hasLiveRows() || position_ < 0;
}

bool Recordset::eof() const
{
    return !hasLiveRows() || position_ >= static_cast<int>(rows_.size());
}

void Recordset::moveFirst()
{
    if (!hasLiveRows()) {
        noCurrentRecord();
    }
    mode_ = Mode::None;
    position_ = 0;
    while (rows_[position_].deleted) {
        ++position_;
    }
}

void Recordset::moveLast()
{
    if (!hasLiveRows()) {
        noCurrentRecord();
    }
    mode_ = Mode::None;
    position_ = static_cast<int>(rows_.size()) - 1;
    while (rows_[position_].deleted) {
        --position_;
    }
}

void Recordset::moveNext()
{
    if (eof()) {
        noCurrentRecord();
    }
    mode_ = Mode::None;
    do {
        ++position_;
    } while (position_ < static_cast<int>(rows_.size()) && rows_[position_].deleted);
}

void Recordset::movePrevious()
{
    if (bof()) {
        noCurrentRecord();
    }
    mode_ = Mode::None;
    do {
        --position_;
    } while (position_ >= 0 && rows_[position_].deleted);
}

int Recordset::positionOf(int row) const
{
    if (deletedCount_ == 0) {
        return row;
    }
    return static_cast<int>(
        std::count_if(rows_.begin(), rows_.begin() + row, [](const Row& r) { return !r.deleted; }));
}

int Recordset::absolutePosition() const
{
    if (bof() || eof() || rows_[position_].deleted) {
        return -1;
    }
    return positionOf(position_);
}

void Recordset::setAbsolutePosition(int position)
{
    if (position < 0 || position >= recordCount()) {
        throw DatabaseError(errc::InvalidArgument, QStringLiteral("Posição de registro inválida."));
    }
    mode_ = Mode::None;
    int row = 0;
    for (int live = -1;; ++row) {
        if (!rows_[row].deleted && ++live == position) {
            break;
        }
    }
    position_ = row;
}

int Recordset::indexOf(const QString& name) const
{
    if (const auto exact = exactIndex_.find(name); exact != exactIndex_.end()) {
        return *exact;
    }
    const auto found = index_.find(nameKey(name));
    if (found == index_.end()) {
        throw DatabaseError(errc::ItemNotFound,
                            QStringLiteral("O campo '%1' não existe neste conjunto de registros.").arg(name));
    }
    return *found;
}

const Value* Recordset::currentValues() const
{
    if (position_ < 0 || position_ >= static_cast<int>(rows_.size())) {
        noCurrentRecord();
    }
    if (rows_[position_].deleted) {
        throw DatabaseError(errc::RecordDeleted, QStringLiteral("O registro foi excluído."));
    }
    return valuesOf(position_);
}

Value Recordset::field(const QString& name) const
{
    return field(indexOf(name));
}

Value Recordset::field(int index) const
{
    if (index < 0 || index >= fields_.size()) {
        throw DatabaseError(errc::ItemNotFound,
                            QStringLiteral("O campo %1 não existe neste conjunto de registros.").arg(index));
    }
    if (mode_ != Mode::None) {
        return buffer_[index];
    }
    return currentValues()[index];
}

void Recordset::requireUpdatable() const
{
    if (kind_ != Kind::Updatable) {
        throw DatabaseError(
            errc::ReadOnly,
            QStringLiteral("Não é possível atualizar: o conjunto de registros é somente leitura."));
    }
}

void Recordset::addNew()
{
    requireUpdatable();
    buffer_.assign(fields_.size(), Value::null());
    changed_.assign(fields_.size(), false);
    mode_ = Mode::AddNew;
}

void Recordset::edit()
{
    requireUpdatable();
    const Value* values = currentValues();
    buffer_.assign(values, values + fields_.size());
    changed_.assign(fields_.size(), false);
    mode_ = Mode::Edit;
}

void Recordset::setField(const QString& name, const Value& value)
{
    const int index = indexOf(name);
    if (mode_ == Mode::None) {
        notEditing();
    }
    buffer_[index] = fields_[index].convert(value);
    changed_[index] = true;
}

void Recordset::readRow(int row)
{
    QStringList names;
    for (const FieldDef& field : fields_) {
        names.append(quoted(field.name));
    }
    Statement statement(*database_, QStringLiteral("SELECT %1 FROM %2 WHERE rowid = ?")
                                        .arg(names.join(QStringLiteral(", ")), quoted(table_)));
    statement.bindInteger(1, rows_[row].rowId);
    Value* values = valuesOf(row);
    const bool found = statement.step();
    if (!found && !rows_[row].deleted) {
        rows_[row].deleted = true;
        ++deletedCount_;
    }
    for (int column = 0; column < fields_.size(); ++column) {
        values[column] = found ? statement.value(column) : Value::null();
    }
}

void Recordset::update()
{
    if (mode_ == Mode::None) {
        notEditing();
    }
    QStringList names;
    QList<Value> values;
    for (int column = 0; column < fields_.size(); ++column) {
        if (changed_[column]) {
            names.append(quoted(fields_[column].name));
            values.append(buffer_[column]);
        }
    }
    if (mode_ == Mode::AddNew) {
        database_->execute(names.isEmpty()
                               ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(quoted(table_))
                               : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                     .arg(quoted(table_), names.join(QStringLiteral(", ")),
                                          QStringList(names.size(), QStringLiteral("?")).join(u',')),
                           values);
        appendRow(database_->lastInsertRowId(), nullptr, 0);
        lastModified_ = static_cast<int>(rows_.size()) - 1;
        readRow(*lastModified_);
    } else {
        if (!names.isEmpty()) {
            Statement statement(*database_, QStringLiteral("UPDATE %1 SET %2 = ? WHERE rowid = ?")
                                                .arg(quoted(table_), names.join(QStringLiteral(" = ?, "))));
            statement.bindAll(values).bindInteger(static_cast<int>(values.size()) + 1,
                                                  rows_[position_].rowId);
            statement.execute();
            readRow(position_);
            if (rows_[position_].deleted) {
                mode_ = Mode::None;
                throw DatabaseError(errc::RecordDeleted,
                                    QStringLiteral("O registro foi excluído por outra operação."));
            }
        }
        lastModified_ = position_;
    }
    mode_ = Mode::None;
}

void Recordset::cancelUpdate()
{
    mode_ = Mode::None;
}

void Recordset::remove()
{
    requireUpdatable();
    currentValues();
    mode_ = Mode::None;
    Statement statement(*database_, QStringLiteral("DELETE FROM %1 WHERE rowid = ?").arg(quoted(table_)));
    statement.bindInteger(1, rows_[position_].rowId).execute();
    rows_[position_].deleted = true;
    ++deletedCount_;
}

std::optional<int> Recordset::lastModified() const
{
    if (!lastModified_ || rows_[*lastModified_].deleted) {
        return std::nullopt;
    }
    return positionOf(*lastModified_);
}

void Recordset::moveToLastModified()
{
    if (!lastModified_ || rows_[*lastModified_].deleted) {
        noCurrentRecord();
    }
    mode_ = Mode::None;
    position_ = *lastModified_;
}

} // namespace platform::db
