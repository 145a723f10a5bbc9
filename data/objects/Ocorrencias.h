#pragma once

#include "data/objects/Collection.h"
#include "data/objects/Ocorrencia.h"

namespace Fenlow {

// The occurrences of one declaration for its own operations or for tax substitution, in `Código` order.
class Ocorrências : public Collection<Ocorrência> {
public:
    // `pCódSubitem`, a pattern of the old engine's Like, narrows them to the matching codes.
    void Fetch(const platform::Value& pNroQOR, bool pOpPróprias,
               const std::optional<platform::Value>& pCódSubitem = std::nullopt);
};

} // namespace Fenlow
