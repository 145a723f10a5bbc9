#pragma once

#include "data/objects/Entity.h"

namespace Fenlow {

// One declaration (`tblQOR`): a taxpayer's declaration for one reference month, numbered by the engine.
// The month is stored in `Ref1` as the date of its 20th day.
class Referencia : public Entity {
public:
    enum class Field {
        NroQOR,
        IE,
        Tipo,
        RegTrib,
        Ref1,
        Ref2,
        Movimento,
        SaldoCredor,
        SaldoCredAntDig,
        SaldoCredAntDigST,
        Transmitida,
        Origem,
        OrigemPrefDig,
        IcmsFixPerRES
    };

    Referencia();

    platform::Value get(Field field) const { return value(static_cast<int>(field)); }
    void set(Field field, platform::Value v) { setValue(static_cast<int>(field), std::move(v)); }

    // The declaration of that taxpayer whose `Ref1` is the date in the first 10 characters of `Ref`
    // ("dd/mm/yyyy"); a text that is no date raises.
    void Fetch(const platform::Value& IE, const platform::Value& Ref);
    // Stores a new declaration and reads it back by the number the engine gave it.
    void Create();
    // Both act on the declaration the last `Fetch` or `Create` found; `Delete` takes with it every row
    // that hangs on the declaration.
    void Delete();
    void Update();

    static const EntityLayout& layout();
    // The date a reference text gives, "dd/mm/yyyy"; raises when it is none.
    static platform::Value referenceDate(const platform::Value& text);
};

} // namespace Fenlow
