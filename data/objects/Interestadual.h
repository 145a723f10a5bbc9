#pragma once

#include "data/objects/Entity.h"

namespace Fenlow {

// One state's share of a CFOP line (`tblDetalhesInterUFs`). The state is stored as its code `UF` and shown
// by its abbreviation `Sigla`, which the fixed table `tblEstados` maps to the code.
class Interestadual : public Entity {
public:
    enum class Field {
        NroQOR,
        CFOP,
        Sigla,
        ValorContábil_1,
        BaseCálculo_1,
        ValorContábil_2,
        BaseCálculo_2,
        Imposto,
        Outras,
        ICMSCobradoST,
        PetróleoEnergia,
        OutrosProdutos,
        UF
    };

    Interestadual();

    platform::Value get(Field field) const { return value(static_cast<int>(field)); }
    // Setting `Sigla` on a bound object also sets `UF` to that state's code (an unknown abbreviation leaves
    // `UF` as it was) and lets go of the line read before.
    void set(Field field, platform::Value v);

    void Fetch(const platform::Value& NroQOR, const platform::Value& CFOP, const platform::Value& Sigla);
    // Stores `NroQOR`, `CFOP`, `UF` and the nine values, and reads the line back.
    void Create();
    // Rewrites the nine values of the line the last `Fetch`, `Create` or `Update` read, then reads the line
    // of `NroQOR`, `CFOP` and `Sigla`. After a `Sigla` let on a bound object there is no such line: it
    // raises "no current record" and writes nothing, never into another state's line.
    void Update();
    // Deletes the line of `NroQOR`, `CFOP` and the state of `Sigla`, with its free-zone invoices.
    void Delete();

    static const EntityLayout& layout();

private:
    void fetchByCode();
};

} // namespace Fenlow
