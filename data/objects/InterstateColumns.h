#pragma once

#include "data/objects/Collection.h"

namespace Fenlow {

// The per-row functions both programs' collections of interstate lines (`tblDetalhesInterUFs`) share: the
// state and the nine amounts, spelled without the accents and underscores of the entity's properties. Each
// gives its column of the current row, or with `Index` of the row at that 1-based position, which becomes
// the current one; Empty when there is no such row. The keys of a line differ between the programs, and so
// do their functions, which each collection adds.
template <typename Line> class InterstateColumns : public Collection<Line> {
public:
    using Index = std::optional<std::int32_t>;
    using F = typename Line::Field;

    platform::Value Sigla(Index index = std::nullopt) { return this->column(F::Sigla, index); }
    platform::Value UF(Index index = std::nullopt) { return this->column(F::UF, index); }
    platform::Value ValorContabil1(Index index = std::nullopt)
    {
        return this->column(F::ValorContábil_1, index);
    }
    platform::Value BaseCalculo1(Index index = std::nullopt) { return this->column(F::BaseCálculo_1, index); }
    platform::Value ValorContabil2(Index index = std::nullopt)
    {
        return this->column(F::ValorContábil_2, index);
    }
    platform::Value BaseCalculo2(Index index = std::nullopt) { return this->column(F::BaseCálculo_2, index); }
    platform::Value Imposto(Index index = std::nullopt) { return this->column(F::Imposto, index); }
    platform::Value Outras(Index index = std::nullopt) { return this->column(F::Outras, index); }
    platform::Value ICMSCobradoST(Index index = std::nullopt)
    {
        return this->column(F::ICMSCobradoST, index);
    }
    platform::Value PetroleoEnergia(Index index = std::nullopt)
    {
        return this->column(F::PetróleoEnergia, index);
    }
    platform::Value OutrosProdutos(Index index = std::nullopt)
    {
        return this->column(F::OutrosProdutos, index);
    }
};

} // namespace Fenlow
