#pragma once

#include "data/objects/Interestadual.h"
#include "data/objects/InterstateColumns.h"

namespace Fenlow {

// The state lines of a declaration's CFOP (or of every CFOP, with the pattern "*"), in the order of the
// state abbreviations, with the per-row functions of InterstateColumns and those of its keys.
class Interestaduais : public InterstateColumns<Interestadual> {
public:
    Interestaduais();

    // Each argument is a pattern of the old engine's Like; `pSigla` left out selects every state.
    void Fetch(const platform::Value& pNroQOR, const platform::Value& pCFOP,
               const std::optional<platform::Value>& pSigla = std::nullopt);

    platform::Value NroQOR(Index index = std::nullopt);
    platform::Value CFOP(Index index = std::nullopt);
};

} // namespace Fenlow
