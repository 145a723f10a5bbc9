#pragma once

#include "data/objects/Collection.h"
#include "data/objects/Referencia.h"

namespace Fenlow {

// The declarations of one taxpayer, in reference order.
class Referencias : public Collection<Referencia> {
public:
    Referencias();

    // Every declaration of the taxpayer, or with `pRef1` ("dd/mm/yyyy") the one of that date.
    void Fetch(const platform::Value& pIE, const std::optional<platform::Value>& pRef1 = std::nullopt);
    // The end-of-walk test under this class's own name; it does not move.
    bool MoveLast() const { return Last(); }

protected:
    // Only the first ten properties come from the row.
    void fill(Referencia& held, const RowSet& rows) override;
};

} // namespace Fenlow
