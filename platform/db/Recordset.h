#pragma once

#include "platform/Value.h"
#include "platform/db/FieldDef.h"

#include <QHash>
#include <QList>
#include <cstdint>
#include <QString>
#include <memory>
#include <optional>
#include <vector>

namespace platform::db {

class Database;
class FieldSet;
class Statement;
class TableLayout;

// A record set as the old engine's: the selected rows, read at once (no statement stays open), with a
// cursor. A fresh set stands on its first row; on an empty set BOF and EOF are both true.
//
// Cursor: positions run from BOF (before the first row) to EOF (after the last). moveNext at EOF and
// movePrevious at BOF raise 3021; moveFirst and moveLast on an empty set raise 3021. Reading or changing
// a field with no current row raises 3021, on a deleted row 3167, an unknown field name 3265 (names
// compare without regard to letter case).
//
// Changes (updatable sets only; a snapshot raises 3027): addNew() or edit(), then setField() (the value is
// converted for its column at once: 13, 6, 3315 and 3163 are raised there), then update() to store, or
// cancelUpdate(). setField() or update() without addNew()/edit() raises 3020. A move cancels a pending
// change. After update() the stored row (as the engine keeps it: a new Counter number, converted values)
// is read back; an added row joins the set at its end and the cursor stays where it was; lastModified()
// and moveToLastModified() reach it. remove() deletes the current row: it stays current, as a deleted row,
// until the next move; recordCount() no longer counts it.
class Recordset {
public:
    enum class Kind { Snapshot, Updatable };

    // Any query, read-only. `computedTypes` gives the type of computed columns by their name (alias):
    // {{QStringLiteral("Total"), FieldType::Currency}}; a computed number without a type raises 13.
    static Recordset snapshot(std::shared_ptr<Database> database, const QString& sql,
                              const QList<Value>& parameters = {},
                              const QHash<QString, FieldType>& computedTypes = {});
    // The rows of one table that `condition` selects (SQL with ? parameters; empty selects every row), in
    // the order `orderBy` gives (empty: the engine's order), with every field of the table; updatable.
    static Recordset table(std::shared_ptr<Database> database, const QString& table,
                           const QString& condition = {}, const QList<Value>& parameters = {},
                           const QString& orderBy = {});

    // The rows of one table whose fields equal the given values (updatable), each value converted for its
    // field first, as on store: "5" finds NroQOR 5 and 12 finds the amount 12,00. This is the lookup by key:
    // equality only, so a typed "*", "?" or "_" never widens it. A text that no row can hold (empty, too
    // long) finds nothing; another value that does not convert raises 13.
    static Recordset matching(std::shared_ptr<Database> database, const QString& table,
                              const QList<std::pair<QString, Value>>& equalFields,
                              const QString& orderBy = {});

    Kind kind() const { return kind_; }
    const QList<FieldDef>& fields() const;
    int recordCount() const { return static_cast<int>(rows_.size()) - deletedCount_; }

    bool bof() const;
    bool eof() const;
    void moveFirst();
    void moveLast();
    void moveNext();
    void movePrevious();
    // 0-based position of the current row among the rows not deleted; -1 with no current row.
    int absolutePosition() const;
    // Moves to the row at that 0-based position; outside 0 .. recordCount()-1 raises 3001.
    void setAbsolutePosition(int position);

    Value field(const QString& name) const;
    Value field(int index) const;
    // The index of the field that field(name) reads, or nothing when the set has none of that name.
    std::optional<int> fieldIndex(const QString& name) const;

    void addNew();
    void edit();
    void setField(const QString& name, const Value& value);
    void update();
    void cancelUpdate();
    void remove();
    bool isEditing() const { return mode_ != Mode::None; }

    // The 0-based position of the row stored last by update(), if any.
    std::optional<int> lastModified() const;
    void moveToLastModified();

private:
    enum class Mode { None, Edit, AddNew };
    struct Row {
        std::int64_t rowId = 0;
        bool deleted = false;
    };

    Recordset(std::shared_ptr<Database> database, Kind kind)
        : database_(std::move(database))
        , kind_(kind)
    {}
    int indexOf(const QString& name) const;
    // Raises 3021 or 3167 when there is no current row.
    void requireCurrent() const;
    void requireUpdatable() const;
    // Reads the stored row back into the values of row `row` (marks it deleted when it is gone).
    void readRow(int row);
    void markDeleted(int row);
    // Adds a row read from `statement` (from its column `firstColumn` on), or of Nulls without one.
    void appendRow(std::int64_t rowId, const Statement* statement, int firstColumn);
    int positionOf(int row) const;
    bool hasLiveRows() const { return recordCount() > 0; }

    std::shared_ptr<Database> database_;
    Kind kind_;
    // The table's layout (updatable sets only), kept by the connection and shared by the sets over it.
    std::shared_ptr<const TableLayout> layout_;
    std::shared_ptr<const FieldSet> fields_;
    // The field after the one found last by name: see FieldSet::indexOf.
    mutable int hint_ = 0;
    std::vector<Row> rows_;
    // Every row's values one after another, encoded compactly in blocks of bytes (a row never spans two
    // blocks) and read back into a Value when a field is read: a set of many rows holds a few bytes a
    // number instead of a whole Value, so it is read at the speed of its statement. Values that are not
    // a number or a text (dates) are kept whole apart, the row holding their place.
    struct Place {
        std::uint32_t block = 0;
        std::uint32_t offset = 0;
    };
    // How each column of the set's statement is stored, from its declared or given type.
    enum class Storage : std::uint8_t { Whole, Integer, Real, Text };
    std::vector<Storage> storage_;
    std::vector<Place> places_;
    std::vector<std::vector<std::uint8_t>> blocks_;
    std::vector<Value> whole_;
    std::vector<std::uint8_t> encoding_;
    // Where the last field read ended, so that fields read in order are found without a walk from the
    // row's start.
    mutable int readRow_ = -1;
    mutable int readColumn_ = 0;
    mutable std::uint32_t readOffset_ = 0;
    void storageOf(const Statement& statement, int firstColumn);
    void encodeRow(int row, const Statement* statement, int firstColumn);
    Value valueAt(int row, int column) const;
    int deletedCount_ = 0;
    int position_ = 0; // index into rows_; -1 is BOF, rows_.size() is EOF
    Mode mode_ = Mode::None;
    std::vector<Value> buffer_;
    std::vector<bool> changed_;
    std::optional<int> lastModified_;
};

} // namespace platform::db
