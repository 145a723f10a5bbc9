#pragma once

#include "platform/db/FieldDef.h"

#include <QHash>
#include <QList>
#include <QString>
#include <vector>

namespace platform::db {

// The fields of a record set in their order, and how a name finds its field: as declared first, else
// without regard to letter case (of two fields of one name, the last). Built once and shared by every set
// over the same table or the same compiled query.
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
    // The same, raising 3265 for a name that no field has.
    int require(const QString& name, int& hint) const;

private:
    QList<FieldDef> fields_;
    QHash<QString, int> folded_; // by case-folded name
    QHash<QString, int> exact_;  // by name as declared: no folding on the common path
    // Only a name that exact_ gives to that very field is matched by the hint.
    std::vector<bool> hintable_;
};

} // namespace platform::db
