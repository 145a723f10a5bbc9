#pragma once

#include "data/objects/Entity.h"

namespace Fenlow {

// One payment of a declaration's tax (`tblPagamento`), of its own operations (`opPróprias` True) or of tax
// substitution, keyed by the engine's `PagtoID`. `Data` is the payment date as a text "dd/mm/yyyy".
class Pagamento : public Entity {
public:
    enum class Field { NroQOR, PagtoID, opPróprias, Data, Valor };

    Pagamento();

    platform::Value get(Field field) const { return value(static_cast<int>(field)); }
    void set(Field field, platform::Value v) { setValue(static_cast<int>(field), std::move(v)); }

    void Fetch(const platform::Value& PagtoID);
    // Stores the payment, sets `PagtoID` to its new number and reads it back.
    void Create();
    // Both act on the payment of `PagtoID`.
    void Update();
    void Delete();

    static const EntityLayout& layout();
};

} // namespace Fenlow
