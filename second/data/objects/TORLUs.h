#pragma once

#include "data/objects/Collection.h"
#include "second/data/objects/TORLU.h"

namespace Marsolt {

// The municipal-share values of a declaration: all of them by code and then municipality code; those of the
// codes that match the old engine's pattern `CódTORLU` by municipality name and code; with a pattern
// `CódMunicípio` as well, those of the matching municipality codes by municipality name. `CódMunicípio`
// without `CódTORLU` is ignored. A value without a known municipality has a Null name and comes first.
class TORLUs : public Fenlow::Collection<TORLU> {
public:
    TORLUs();

    void Fetch(const platform::Value& Declaração,
               const std::optional<platform::Value>& CódTORLU = std::nullopt,
               const std::optional<platform::Value>& CódMunicípio = std::nullopt);
};

} // namespace Marsolt
