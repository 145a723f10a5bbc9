#pragma once

#include "data/objects/Collection.h"
#include "second/data/objects/Interestadual.h"

namespace Marsolt {

// The interstate lines of a declaration, or of one month and direction of it, or of one state there. Each
// argument is a pattern of the old engine's Like. Each per-row function gives one column of the current row,
// or with `Index` of the row at that 1-based position, which becomes the current one; Empty when there is no
// such row, and past the last row the value the previous call left.
class Interestaduais : public Fenlow::Collection<Interestadual> {
public:
    using Index = std::optional<std::int32_t>;
    enum class Ordem { PorSigla, PorUF };

    Interestaduais();

    // Every line of the declaration, months and directions together, by state letters.
    void Fetch(const platform::Value& pDeclaração);
    // The lines of one month and direction, by state letters or, with `PorUF`, by state code.
    void Fetch(const platform::Value& pDeclaração, const platform::Value& pRef, const platform::Value& pTipo,
               Ordem ordem = Ordem::PorSigla);
    // The line of one state there.
    void Fetch(const platform::Value& pDeclaração, const platform::Value& pRef, const platform::Value& pTipo,
               const platform::Value& pSigla);

    platform::Value Declaração(Index index = std::nullopt);
    platform::Value Tipo(Index index = std::nullopt);
    platform::Value Ref(Index index = std::nullopt);
    // Setting the letters on the collection's entity looks the state up, so `UF` follows.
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

protected:
    // The lines handed out are bound to the current database, as their letters are looked up there.
    void fill(Interestadual& held, const Fenlow::RowSet& rows) override;

private:
    void select(QStringList conditions, Fenlow::Params params, const QString& order);
};

} // namespace Marsolt
