#pragma once

#include "data/objects/Collection.h"
#include "data/objects/Pagamento.h"

namespace Fenlow {

// The payments of one declaration for its own operations or for tax substitution, in date order. A walk that
// has passed the last payment starts again only with a new `Fetch`.
class Pagamentos : public Collection<Pagamento> {
public:
    Pagamentos();

    void Fetch(const platform::Value& pNroQOR, bool pOpPróprias);
};

} // namespace Fenlow
