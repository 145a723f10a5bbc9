#pragma once

#include "data/objects/Collection.h"
#include "second/data/objects/Contribuinte.h"

namespace Marsolt {

// The QV taxpayers, in the order of their `IE`: all of them, or the one of `pIE`.
class Contribuintes : public Fenlow::Collection<Contribuinte> {
public:
    Contribuintes();

    void Fetch(const std::optional<platform::Value>& pIE = std::nullopt);
};

} // namespace Marsolt
