#pragma once

#include "data/objects/Collection.h"
#include "data/objects/SqlNames.h"

namespace Fenlow {

// The rows of one occurrence's list in registration order, optionally those whose registration matches a
// pattern of the old engine's Like.
template <typename E> class OccurrenceDetails : public Collection<E> {
public:
    void Fetch(const platform::Value& pCódigo,
               const std::optional<platform::Value>& pRegistration = std::nullopt)
    {
        const QString registration = quoted(E::registrationColumn());
        QString sql = E::layout().selection + QStringLiteral(" WHERE \"Código\" = ?");
        Params params{pCódigo};
        if (pRegistration) {
            sql += QStringLiteral(" AND ") + BoundDatabase::like(registration);
            params.push_back(*pRegistration);
        }
        this->open(sql + QStringLiteral(" ORDER BY ") + registration, params);
    }
};

} // namespace Fenlow
