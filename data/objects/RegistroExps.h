#pragma once

#include "data/objects/Collection.h"
#include "data/objects/RegistroExp.h"

namespace Fenlow {

// The export registrations of one declaration in number order.
class RegistroExps : public Collection<RegistroExp> {
public:
    // `pRE`, a pattern of the old engine's Like, narrows them to the matching numbers.
    void Fetch(const platform::Value& pNroQOR, const std::optional<platform::Value>& pRE = std::nullopt);
};

} // namespace Fenlow
