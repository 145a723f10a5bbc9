/*
 * Loads the rows of a query into memory as compact bytes and moves a cursor over them, decoding a
 * value when it is read. A change is gathered in a separate buffer, stored with one SQL statement
 * for the row, and then read back from the database into the set. Rows are addressed by their
 * index in rows_, which stays fixed because deleted rows are flagged and not taken out; callers
 * are given positions that skip them. The storage kinds of the columns must be settled before the
 * first row is encoded, since encoding depends on them.
 */
#include "platform/db/Recordset.h"

#include "platform/db/Database.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/Statement.h"
#include "platform/db/TableLayout.h"

#include <algorithm>
#include <cstring>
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

} // namespace

Recordset Recordset::snapshot(std::shared_ptr<Database> database, const QString& sql,
                              const QList<Value>& parameters, const QHash<QString, FieldType>& computedTypes)
{
    Recordset set(database, Kind::Snapshot);
    Statement statement(*database, sql);
    statement.bindAll(parameters);
    // The given types go to the statement before storageOf() asks for them and before any row is
    // read, so that a computed column is stored by its type.
    if (!computedTypes.isEmpty()) {
        for (int column = 0; column < statement.columnCount(); ++column) {
            if (const auto type = computedTypes.find(statement.columnName(column));
                type != computedTypes.end()) {
                statement.setResultType(column, *type);
            }
        }
    }
    set.fields_ = statement.fieldSet();
    set.storageOf(statement, 0);
    while (statement.step()) {
        set.appendRow(0, &statement, 0);
    }
    return set;
}

Recordset Recordset::table(std::shared_ptr<Database> database, const QString& table, const QString& condition,
                           const QList<Value>& parameters, const QString& orderBy)
{
    Recordset set(database, Kind::Updatable);
    set.layout_ = database->tableLayout(table);
    // This pointer aims at the fields inside the layout but shares the layout's ownership, so they
    // live as long as the set needs them.
    set.fields_ = std::shared_ptr<const FieldSet>(set.layout_, &set.layout_->fields);
    Statement statement(*database, set.layout_->selectSql(condition, orderBy));
    statement.bindAll(parameters);
    // Column 0 of this select is the rowid, which later updates and deletes use; the fields start
    // at column 1.
    set.storageOf(statement, 1);
    while (statement.step()) {
        set.appendRow(sqlite3_column_int64(statement.handle(), 0), &statement, 1);
    }
    return set;
}

Recordset Recordset::matching(std::shared_ptr<Database> database, const QString& table,
                              const QList<std::pair<QString, Value>>& equalFields, const QString& orderBy)
{
    const auto layout = database->tableLayout(table);
    const QList<FieldDef>& fields = layout->fields.fields();
    std::vector<int> positions;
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
        // Positions and values grow together, so the nth value belongs to the nth field compared.
        positions.push_back(static_cast<int>(field - fields.begin()));
        values.append(lookupValue(*field, value));
    }
    return Recordset::table(std::move(database), table, layout->equalsCondition(positions), values, orderBy);
}

namespace {

// The tags of the encoded values; a number or a place takes 8 or 4 bytes after its tag.
enum Tag : std::uint8_t { NullTag, IntegerTag, RealTag, TextTag, WholeTag };
// The limit up to which blocks double in size; a single row longer than this still gets a block of
// its own length.
constexpr std::size_t BlockBytes = 64 * 1024;

// Copied out with memcpy because encoded values follow one another without padding and may lie at
// unaligned addresses.
template <typename T> T get(const std::uint8_t* bytes)
{
    T value;
    std::memcpy(&value, bytes, sizeof(T));
    return value;
}

// The bytes an encoded value takes, its tag included.
std::uint32_t encodedSize(const std::uint8_t* value)
{
    // A text "abc" takes 1 + 4 + 3 = 8 bytes, a number 9 and a Null 1. These sizes must match what
    // encodeRow() writes, or valueAt() loses its way in the row.
    switch (value[0]) {
    case IntegerTag:
    case RealTag:
        return 1 + 8;
    case TextTag:
        return 1 + 4 + get<std::uint32_t>(value + 1);
    case WholeTag:
        return 1 + 4;
    default:
        return 1;
    }
}

// A stored whole number as the statement reads it for a field of that type.
Value integerValue(FieldType type, std::int64_t stored)
{
    // Encoding keeps one 64-bit form for all these types; the field's type decides here which kind
    // of Value comes back.
    switch (type) {
    case FieldType::Byte:
    case FieldType::Integer:
        return Value(static_cast<std::int16_t>(static_cast<int>(stored)));
    case FieldType::Boolean:
        return Value(stored != 0);
    case FieldType::Currency:
        return Value(Currency::fromRaw(stored));
    default:
        return Value(static_cast<std::int32_t>(static_cast<int>(stored)));
    }
}

} // namespace

void Recordset::storageOf(const Statement& statement, int firstColumn)
{
    // Whole is the starting choice, and the columns that stay with it are dates and those without
    // a type.
    storage_.assign(fields_->size(), Storage::Whole);
    for (int column = 0; column < fields_->size(); ++column) {
        const std::optional<FieldDef> field = statement.columnField(firstColumn + column);
        if (!field) {
            continue; // a computed column without a type is read by the statement itself
        }
        switch (field->type) {
        case FieldType::Text:
        case FieldType::Memo:
            storage_[column] = Storage::Text;
            break;
        case FieldType::Byte:
        case FieldType::Integer:
        case FieldType::Long:
        case FieldType::Counter:
        case FieldType::Boolean:
        case FieldType::Currency:
            storage_[column] = Storage::Integer;
            break;
        case FieldType::Double:
        case FieldType::Single:
            storage_[column] = Storage::Real;
            break;
        case FieldType::DateTime:
            break;
        }
    }
}

// Encodes one row and points places_[row] at it. It serves new rows and rows read again: in the
// second case the new bytes go at the end of the blocks and the old ones are merely no longer
// referred to. Without a statement the row becomes all Nulls. A Long 7, a Null and the text "ab"
// take 9 + 1 + 7 = 17 bytes.
void Recordset::encodeRow(int row, const Statement* statement, int firstColumn)
{
    // Written into a buffer kept from row to row, which holds any row of numbers: it grows for a text only.
    const int columns = fields_->size();
    constexpr std::size_t NumberBytes = 1 + 8;
    if (encoding_.size() < NumberBytes * columns) {
        encoding_.resize(NumberBytes * columns);
    }
    std::uint8_t* out = encoding_.data();
    std::size_t used = 0;
    const auto write = [&](Tag tag, const void* value, std::size_t bytes) {
        out[used] = tag;
        std::memcpy(out + used + 1, value, bytes);
        used += 1 + bytes;
    };
    for (int column = 0; column < columns; ++column) {
        sqlite3_value* stored =
            statement == nullptr ? nullptr : sqlite3_column_value(statement->handle(), firstColumn + column);
        // Null is tested before the column's storage kind, because the sqlite3 conversions below
        // would turn it into 0 or an empty text.
        if (stored == nullptr || sqlite3_value_type(stored) == SQLITE_NULL) {
            out[used++] = NullTag;
            continue;
        }
        switch (storage_[column]) {
        case Storage::Integer: {
            const auto number = static_cast<std::int64_t>(sqlite3_value_int64(stored));
            write(IntegerTag, &number, sizeof number);
            break;
        }
        case Storage::Real: {
            const double number = sqlite3_value_double(stored);
            write(RealTag, &number, sizeof number);
            break;
        }
        case Storage::Text: {
            // The text is asked for before its length: sqlite3_value_text() may convert the value
            // to UTF-8, and the byte count must be that of the converted form.
            const auto* text = sqlite3_value_text(stored);
            const auto length = static_cast<std::uint32_t>(sqlite3_value_bytes(stored));
            // Room for the text and for the columns after it, at most numbers each.
            const std::size_t needed = used + 1 + 4 + length + NumberBytes * (columns - column - 1);
            if (encoding_.size() < needed) {
                encoding_.resize(std::max(2 * encoding_.size(), needed));
                // Resizing may move the buffer. The write lambda holds `out` by reference, so it
                // uses the new address too.
                out = encoding_.data();
            }
            write(TextTag, &length, sizeof length);
            std::memcpy(out + used, text, length);
            used += length;
            break;
        }
        case Storage::Whole: {
            // The row holds an index into whole_ and not a pointer, so it stays valid when whole_
            // grows.
            const auto place = static_cast<std::uint32_t>(whole_.size());
            write(WholeTag, &place, sizeof place);
            whole_.push_back(statement->value(firstColumn + column));
            break;
        }
        }
    }
    // A row goes into the last block only if it fits the reserved capacity, so blocks are not
    // reallocated and a row stays in one piece. With a first row of 20 bytes, 80 are reserved;
    // once four such rows fill them, the fifth opens a block of 160.
    if (blocks_.empty() || blocks_.back().size() + used > blocks_.back().capacity()) {
        // Blocks grow from a few rows' size, so that the many sets of one or two rows stay small.
        const std::size_t grown = blocks_.empty() ? 4 * used : 2 * blocks_.back().capacity();
        blocks_.emplace_back().reserve(std::max(std::min(grown, BlockBytes), used));
    }
    std::vector<std::uint8_t>& block = blocks_.back();
    places_[row] = {static_cast<std::uint32_t>(blocks_.size() - 1), static_cast<std::uint32_t>(block.size())};
    block.insert(block.end(), out, out + used);
    // The remembered offset belongs to the row's former bytes and would now point into the wrong
    // place.
    if (readRow_ == row) {
        readRow_ = -1;
    }
}

// Values have varying lengths, so a column is found by stepping over those before it. The place
// where the last read ended shortens this: after column 2 of a row, column 3 is reached at once
// and column 5 by skipping two values, while column 1 is searched from the row's start.
Value Recordset::valueAt(int row, int column) const
{
    const Place place = places_[row];
    const std::uint8_t* bytes = blocks_[place.block].data();
    std::uint32_t offset = place.offset;
    int at = 0;
    if (readRow_ == row && readColumn_ <= column) {
        offset = readOffset_;
        at = readColumn_;
    }
    for (; at < column; ++at) {
        offset += encodedSize(bytes + offset);
    }
    const std::uint8_t* value = bytes + offset;
    readRow_ = row;
    readColumn_ = column + 1;
    switch (value[0]) {
    case IntegerTag:
        readOffset_ = offset + 1 + 8;
        return integerValue(fields_->at(column).type, get<std::int64_t>(value + 1));
    case RealTag:
        readOffset_ = offset + 1 + 8;
        return Value(get<double>(value + 1));
    case TextTag: {
        const auto length = get<std::uint32_t>(value + 1);
        readOffset_ = offset + 1 + 4 + length;
        // The text starts 5 bytes in, after the tag and the 4-byte length. It is stored without a
        // terminator, so the length has to be passed.
        return Value(QString::fromUtf8(reinterpret_cast<const char*>(value + 5), static_cast<qsizetype>(length)));
    }
    case WholeTag:
        readOffset_ = offset + 1 + 4;
        return whole_[get<std::uint32_t>(value + 1)];
    default:
        readOffset_ = offset + 1;
        return Value::null();
    }
}

void Recordset::appendRow(std::int64_t rowId, const Statement* statement, int firstColumn)
{
    rows_.push_back({rowId, false});
    // The row's place must exist before encodeRow() assigns to it.
    places_.emplace_back();
    encodeRow(static_cast<int>(rows_.size()) - 1, statement, firstColumn);
}

const QList<FieldDef>& Recordset::fields() const
{
    return fields_->fields();
}

bool Recordset::bof() const
{
    // With no live row left both ends are reported, wherever the cursor stands; so a set whose
    // rows were all deleted behaves as an empty one.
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
    // This needs no bounds test: hasLiveRows() has shown that a row not deleted exists.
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
    // The test comes before the mode is reset, so a move refused at the end leaves a pending
    // change as it was.
    if (eof()) {
        noCurrentRecord();
    }
    mode_ = Mode::None;
    // At least one step is taken, so the cursor also leaves a row that has just been deleted. Past
    // the last live row it stops at rows_.size(), which is EOF.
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
    // Mirrors moveNext(): with no live row before the current one the cursor stops at -1, which is
    // BOF.
    do {
        --position_;
    } while (position_ >= 0 && rows_[position_].deleted);
}

// Turns an index into rows_ into the position callers see, by counting the live rows before it.
// With the middle one of three rows deleted, row 2 has position 1. Without deletions the two are
// equal and the count is skipped.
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
    // The reverse of positionOf(): `live` is the position of the last live row passed. With the
    // middle one of three rows deleted, position 1 is reached at row 2. The range test above
    // guarantees that the loop ends.
    for (int live = -1;; ++row) {
        if (!rows_[row].deleted && ++live == position) {
            break;
        }
    }
    position_ = row;
}

int Recordset::indexOf(const QString& name) const
{
    return fields_->require(name, hint_);
}

void Recordset::requireCurrent() const
{
    // The bounds come first, since the deleted flag can be read only for an index inside rows_.
    if (position_ < 0 || position_ >= static_cast<int>(rows_.size())) {
        noCurrentRecord();
    }
    if (rows_[position_].deleted) {
        throw DatabaseError(errc::RecordDeleted, QStringLiteral("O registro foi excluído."));
    }
}

Value Recordset::field(const QString& name) const
{
    // As field(index), the index being one of the set's by its finding: read row after row, field after
    // field, this path is what a set's reader pays beyond the rows themselves.
    const int index = fields_->indexOf(name, hint_);
    if (index < 0) {
        indexOf(name); // raises 3265
    }
    // During addNew() or edit() the pending values are read, those already set included. This
    // comes before the cursor test, because a new row can be filled in while the set has no
    // current row.
    if (mode_ != Mode::None) {
        return buffer_[index];
    }
    if (position_ < 0 || position_ >= static_cast<int>(rows_.size()) || rows_[position_].deleted) {
        requireCurrent();
    }
    return valueAt(position_, index);
}

std::optional<int> Recordset::fieldIndex(const QString& name) const
{
    const int found = fields_->indexOf(name, hint_);
    return found < 0 ? std::nullopt : std::optional<int>(found);
}

Value Recordset::field(int index) const
{
    if (index < 0 || index >= fields_->size()) {
        throw DatabaseError(errc::ItemNotFound,
                            QStringLiteral("O campo %1 não existe neste conjunto de registros.").arg(index));
    }
    if (mode_ != Mode::None) {
        return buffer_[index];
    }
    // Tested here first: the call that raises is for the rare row that is not there.
    if (position_ < 0 || position_ >= static_cast<int>(rows_.size()) || rows_[position_].deleted) {
        requireCurrent();
    }
    return valueAt(position_, index);
}

void Recordset::requireUpdatable() const
{
    if (kind_ != Kind::Updatable) {
        throw DatabaseError(
            errc::ReadOnly,
            QStringLiteral("Não é possível atualizar: o conjunto de registros é somente leitura."));
    }
}

// No current row is needed, so this works on an empty set or at EOF. A change still pending is
// dropped, and fields that are not set afterwards are left out of the INSERT.
void Recordset::addNew()
{
    requireUpdatable();
    buffer_.assign(fields_->size(), Value::null());
    changed_.assign(fields_->size(), false);
    mode_ = Mode::AddNew;
}

void Recordset::edit()
{
    requireUpdatable();
    requireCurrent();
    buffer_.clear();
    buffer_.reserve(fields_->size());
    for (int column = 0; column < fields_->size(); ++column) {
        // The starting values are those the set holds; the database is not asked again here.
        buffer_.push_back(valueAt(position_, column));
    }
    changed_.assign(fields_->size(), false);
    mode_ = Mode::Edit;
}

void Recordset::setField(const QString& name, const Value& value)
{
    // The name is resolved first, so an unknown field raises 3265 even when nothing is being
    // edited.
    const int index = indexOf(name);
    if (mode_ == Mode::None) {
        notEditing();
    }
    // When the conversion raises, neither the buffered value nor its changed flag has been
    // touched, and the edit goes on with the earlier value.
    buffer_[index] = fields_->at(index).convert(value);
    changed_[index] = true;
}

void Recordset::markDeleted(int row)
{
    // Counted once per row, since recordCount() subtracts this number from the rows held.
    if (!rows_[row].deleted) {
        rows_[row].deleted = true;
        ++deletedCount_;
    }
    encodeRow(row, nullptr, 0);
}

void Recordset::readRow(int row)
{
    // The row as stored now takes the place of what the set held.
    Statement statement(*database_, layout_->selectRow);
    statement.bindInteger(1, rows_[row].rowId);
    if (!statement.step()) {
        markDeleted(row);
        return;
    }
    // The fields of selectRow start at column 0, unlike those of the select that filled the set.
    // The storage kinds fixed at loading apply here as well.
    encodeRow(row, &statement, 0);
}

// Stores the columns set since addNew() or edit() and leaves the others to the database. If the
// INSERT or UPDATE itself raises, the mode and the buffer are still in place, so the caller can
// correct a field and call this again, or cancel.
void Recordset::update()
{
    if (mode_ == Mode::None) {
        notEditing();
    }
    QStringList names;
    QList<Value> values;
    // Names and values are gathered in column order, the order in which the placeholders are
    // bound.
    for (int column = 0; column < fields_->size(); ++column) {
        if (changed_[column]) {
            names.append(layout_->names[column]);
            values.append(buffer_[column]);
        }
    }
    if (mode_ == Mode::AddNew) {
        database_->execute(layout_->insertSql(changed_), values);
        // The new row is first added as Nulls under its rowid, which gives readRow() a row to fill
        // with what the database really stored, such as a Counter number. The rowid is taken right
        // after the INSERT, before another one could change it.
        appendRow(database_->lastInsertRowId(), nullptr, 0);
        lastModified_ = static_cast<int>(rows_.size()) - 1;
        readRow(*lastModified_);
    } else {
        // An edit that set no field runs no SQL, yet its row still counts as the last modified.
        // With fields A and C set, the statement reads "SET A = ?, C = ? WHERE rowid = ?", and the
        // rowid is parameter 3.
        if (!names.isEmpty()) {
            Statement statement(*database_, QStringLiteral("UPDATE %1 SET %2 = ? WHERE rowid = ?")
                                                .arg(layout_->table, names.join(QStringLiteral(" = ?, "))));
            statement.bindAll(values).bindInteger(static_cast<int>(values.size()) + 1,
                                                  rows_[position_].rowId);
            statement.execute();
            readRow(position_);
            // An UPDATE of a row that no longer exists changes nothing and raises nothing; the
            // loss shows when readRow() finds no row. The edit is ended before raising, since it
            // has nothing left to be stored in.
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
    // The buffer may keep its contents: reads ignore it in this mode, and the next addNew() or
    // edit() fills it anew.
    mode_ = Mode::None;
}

void Recordset::remove()
{
    requireUpdatable();
    requireCurrent();
    mode_ = Mode::None;
    Statement statement(*database_, QStringLiteral("DELETE FROM %1 WHERE rowid = ?").arg(layout_->table));
    // The DELETE runs before the row is flagged, so if it raises, the set still shows the row.
    statement.bindInteger(1, rows_[position_].rowId).execute();
    rows_[position_].deleted = true;
    ++deletedCount_;
}

std::optional<int> Recordset::lastModified() const
{
    // lastModified_ is an index into rows_, so later deletions do not shift it. It is turned into
    // a live position when asked for, and a row deleted since then gives nothing.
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
