#pragma once

#include "data/objects/Collection.h"
#include "data/objects/Interestadual.h"

namespace Fenlow {

// The state lines of a declaration's CFOP (or of every CFOP, with the pattern "*"), in the order of the
// state abbreviations. Each per-row function gives one column of the current row, or with `Index` of the
// row at that 1-based position, which becomes the current one; Empty when there is no such row.
class Interestaduais : public Collection<Interestadual> {
public:
    using Index = std::optional<std::int32_t>;

    Interestaduais();

    // Each argument is a pattern of the old engine's Like; `pSigla` left out selects every state.
    void Fetch(const platform::Value& pNroQOR, const platform::Value& pCFOP,
               const std::optional<platform::Value>& pSigla = std::nullopt);

    platform::Value NroQOR(Index index = std::nullopt);
    platform::Value CFOP(Index index = std::nullopt);
    platform::Value Sigla(Index index = std::nullopt);
    platform::Value UF(Index index = std::nullopt);
    platform::Value ValorContabil1(Index index = std::nullopt);
    platform::Value BaseCalculo1(Index index = std::nullopt);
    platform::Value ValorContabil2(Index index = std::nullopt);
    platform::Value BaseCalculo2(Index index = std::nullopt);
    platform::Value Imposto(Index index = std::nullopt);
    platform::Value Outras(Index index = std::nullopt);
    platform::Value ICMSCobradoST(Index index = std::nullopt);
    platform::Value PetroleoEnergia(Index index = std::nullopt);
    platform::Value OutrosProdutos(Index index = std::nullopt);
};

} // namespace Fenlow
