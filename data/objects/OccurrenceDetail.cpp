/*
 * Stores, finds and rewrites detail rows for any table whose layout has `Código` in slot 0. The
 * key is built from slot indices given at construction. `Update` takes the old key from the row
 * set kept by an earlier read and the new values from the properties, so it needs a `Fetch` or
 * `Create` before it.
 */
#include "data/objects/OccurrenceDetail.h"

#include "data/objects/Failures.h"

namespace Fenlow {

OccurrenceDetail::OccurrenceDetail(const EntityLayout& layout, int registration, int nf)
    : Entity(layout)
    , registration_(registration)
    , nf_(nf)
{}

std::vector<int> OccurrenceDetail::keyFields() const
{
    std::vector<int> key{0, registration_};
    // With `registration_` 1 and `nf_` -1 the key is slots {0, 1}; an `nf_` of 2 would make it {0,
    // 1, 2}.
    if (nf_ >= 0) {
        key.push_back(nf_);
    }
    return key;
}

std::vector<int> OccurrenceDetail::allFields() const
{
    std::vector<int> fields;
    for (int i = 0; i < static_cast<int>(layout().properties.size()); ++i) {
        fields.push_back(i);
    }
    return fields;
}

void OccurrenceDetail::fetchDetail(const platform::Value& código, const platform::Value& registration,
                                   const std::optional<platform::Value>& nf)
{
    // A key is looked up by equality: a typed `*`, `?` or `#` is part of the registration, never a pattern
    // that could load (and a later `Update` rewrite) another row.
    QString where =
        QStringLiteral("\"Código\" = ? AND ") + quoted(column(registration_)) + QStringLiteral(" = ?");
    Params params{código, registration};
    // An invoice number passed to a list that has none is ignored.
    if (nf && nf_ >= 0) {
        where += QStringLiteral(" AND \"NF\" = ?");
        params.push_back(*nf);
    }
    fetch(where, params, quoted(column(registration_)));
}

void OccurrenceDetail::Create()
{
    insert(allFields());
    Params params;
    const QString where = equalTo(keyFields(), params);
    fetch(where, params);
}

void OccurrenceDetail::Update()
{
    const RowSet* kept = keptRowSet();
    if (!kept || !hasCurrentRow(*kept)) {
        raiseNoCurrentRecord();
    }
    QStringList conditions;
    Params stored;
    // The condition uses the stored key, as the properties may already hold a changed one: to turn
    // A into B, the search must be for A.
    for (const int property : keyFields()) {
        conditions.append(quoted(column(property)) + QStringLiteral(" = ?"));
        stored.push_back(kept->field(column(property)));
    }
    update(allFields(), conditions.join(QStringLiteral(" AND ")), stored);
    // The row now answers to the new key, so it is kept again under that key for the next
    // `Update`.
    Params params;
    const QString where = equalTo(keyFields(), params);
    keep(where, params);
}

void OccurrenceDetail::Delete()
{
    // Unlike `Update`, this reads the key from the current properties and needs no kept row.
    Params params;
    const QString where = equalTo(keyFields(), params);
    remove(where, params);
}

} // namespace Fenlow
