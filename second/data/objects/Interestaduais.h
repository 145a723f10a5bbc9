#pragma once

#include "data/objects/InterstateColumns.h"
#include "second/data/objects/Interestadual.h"

namespace Marsolt {

// The interstate lines of a declaration, or of one month and direction of it, or of one state there. Each
// argument is a pattern of the old engine's Like. The per-row functions are InterstateColumns' and those of
// its keys; past the last row they give the value the previous call left. Setting the letters on the
// collection's entity looks the state up, so `UF` follows.
class Interestaduais : public Fenlow::InterstateColumns<Interestadual> {
public:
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

protected:
    // The lines handed out are bound to the current database, as their letters are looked up there.
    void fill(Interestadual& held, const Fenlow::RowSet& rows) override;

private:
    void select(QStringList conditions, Fenlow::Params params, const QString& order);
};

} // namespace Marsolt
