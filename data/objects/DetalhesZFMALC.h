#pragma once

#include "data/objects/Collection.h"
#include "data/objects/DetalheZFMALC.h"

namespace Fenlow {

// The free-zone invoices of a declaration's CFOP line (optionally of one state and entry number), ordered by
// invoice number as text, each with the name and state of its municipality (Null when the code is unknown).
// The entities it hands out do not carry `NroQOR` and `CFOP`.
class DetalhesZFMALC : public Collection<DetalheZFMALC> {
public:
    // Each argument is a pattern of the old engine's Like; a left-out one selects everything.
    void Fetch(const platform::Value& pNroQOR, const platform::Value& pCFOP,
               const std::optional<platform::Value>& pUF = std::nullopt,
               const std::optional<platform::Value>& pNroLançamento = std::nullopt);
};

} // namespace Fenlow
