#pragma once

#include "data/objects/Entity.h"

namespace Fenlow {

// One invoice of an exit to the free-trade zones (`tblZFM_ALC`) under its interstate line, numbered by the
// engine (`NroLançamento`). `Município` is the name of the recipient's municipality, read through the fixed
// table `tblMunicípiosZFM_ALC`; `Sigla` is the caller's own (only the collection fills it).
class DetalheZFMALC : public Entity {
public:
    enum class Field {
        NroQOR,
        CFOP,
        UF,
        Sigla,
        NF,
        NroLançamento,
        Data,
        Valor,
        CNPJDest,
        MunicípioDest,
        Município
    };

    DetalheZFMALC();

    platform::Value get(Field field) const { return value(static_cast<int>(field)); }
    void set(Field field, platform::Value v) { setValue(static_cast<int>(field), std::move(v)); }

    void Fetch(const platform::Value& NroLançamento);
    // Stores the invoice, sets `NroLançamento` to its new number and reads it back.
    void Create();
    // Rewrites the invoice of `NroLançamento` and reads it back.
    void Update();
    void Delete();

    static const EntityLayout& layout();
    // The join with the municipalities, every invoice kept; the collection adds `Sigla`.
    static QString from();
};

} // namespace Fenlow
