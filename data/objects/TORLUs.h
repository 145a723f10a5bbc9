#pragma once

#include "data/objects/Collection.h"
#include "data/objects/TORLU.h"

namespace Fenlow {

// The municipal-share entries of one code of a declaration, by municipality name (entries without a known
// municipality first).
class TORLUs : public Collection<TORLU> {
public:
    TORLUs();

    // `CódMunicípio`, a pattern of the old engine's Like, narrows them to the matching municipality codes.
    void Fetch(const platform::Value& NroQOR, const platform::Value& CódTORLU,
               const std::optional<platform::Value>& CódMunicípio = std::nullopt);
    // The end-of-walk test under this class's own name; it does not move.
    bool MoveLast() const { return Last(); }
};

} // namespace Fenlow
