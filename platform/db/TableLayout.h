#pragma once

#include "platform/db/FieldDef.h"

#include <QHash>
#include <QList>
#include <QString>
#include <memory>
#include <vector>

namespace platform::db {

class Database;

// The fields of a record set in their order, and how a name finds its field: as declared first, else
// without regard to letter case (of two fields of one name, the last). Built once and shared by every set
// over the same table.
class FieldSet {
public:
    explicit FieldSet(QList<FieldDef> fields);

    const QList<FieldDef>& fields() const { return fields_; }
    int size() const { return static_cast<int>(fields_.size()); }
    const FieldDef& at(int index) const { return fields_[index]; }

    // The index of the field of that name, -1 when there is none. Callers read a row's fields in the same
    // order row after row: the field at `hint` (the one after the field found last, which this moves on)
    // is tried first, by its name as declared, before any hashing.
    int indexOf(const QString& name, int& hint) const;

private:
    QList<FieldDef> fields_;
    QHash<QString, int> folded_; // by case-folded name
    QHash<QString, int> exact_;  // by name as declared: no folding on the common path
    // Only a name that exact_ gives to that very field is matched by the hint.
    std::vector<bool> hintable_;
};

// A table's fields as the file declares them, with the texts that select and return them, read once per
// connection and schema (Database::tableLayout) instead of for every record set.
struct TableLayout {
    // The fields of `table` in the file or else in an attached one; raises 3078 when there is none.
    static std::shared_ptr<const TableLayout> read(Database& database, const QString& table);

    FieldSet fields;
    // The quoted table name and its quoted field names, joined by commas, as SQL writes them.
    QString table;
    QString columns;
};

} // namespace platform::db
