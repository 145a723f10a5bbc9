#pragma once

#include "data/objects/Collection.h"
#include "data/objects/Contribuinte.h"

namespace Fenlow {

// The taxpayers: one of them by `IE`, or all of them ordered by the last character of their `IE`.
class Contribuintes : public Collection<Contribuinte> {
public:
    Contribuintes();

    // `pOrdenado` is accepted and has no effect.
    void Fetch(const std::optional<platform::Value>& pIE = std::nullopt,
               const std::optional<platform::Value>& pOrdenado = std::nullopt);
};

} // namespace Fenlow
