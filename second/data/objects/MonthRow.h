#pragma once

#include "data/objects/Collection.h"
#include "data/objects/Entity.h"

namespace Marsolt {

// A row of a table that holds one row per declaration and month (`tblReferência`, `tblEntradas`,
// `tblSaídas`): its first two properties are the keys `Declaração` and `Ref`, the others its values.
// Every member but `Fetch` finds its row by the keys the properties hold at the time of the call, so that a
// caller may rewrite or delete a month without fetching it first.
class MonthRow : public Fenlow::Entity {
public:
    // Loads the row of that declaration and month, or clears the object when there is none.
    void Fetch(const platform::Value& Declaração, const platform::Value& Ref);
    // Stores every property as a new row; a second row of the same month is refused (3022).
    void Create();
    // Rewrites the values (never the keys) of the month the keys name; raises 3021 when it has no row.
    void Update();
    // Deletes the row of the month the keys name, if there is one; the properties keep their values.
    void Delete();

protected:
    using Entity::Entity;

private:
    std::vector<int> properties(int first) const;
    QString byKeys(Fenlow::Params& params) const;
};

// The rows of one declaration in month order, or of the months that match the old engine's pattern `pRef`.
template <typename E> class MonthRows : public Fenlow::Collection<E> {
public:
    void Fetch(const platform::Value& pDeclaração, const std::optional<platform::Value>& pRef = std::nullopt)
    {
        QString sql = E::layout().selection + QStringLiteral(" WHERE \"Declaração\" = ?");
        Fenlow::Params params{pDeclaração};
        if (pRef) {
            sql += QStringLiteral(" AND ") + Fenlow::BoundDatabase::like(QStringLiteral("\"Ref\""));
            params.push_back(*pRef);
        }
        this->open(sql + QStringLiteral(" ORDER BY \"Ref\""), params);
    }

protected:
    MonthRows()
        : Fenlow::Collection<E>({.restartsAfterEnd = true})
    {}
};

} // namespace Marsolt
