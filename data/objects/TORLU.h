#pragma once

#include "data/objects/Entity.h"

namespace Fenlow {

// One municipal-share entry of a declaration (`tblTORLU`), keyed by the engine's `Código`. The table stores
// the municipality's code (property `CódMunicípio`, column `Município`); the property `Município` is its
// name, read from the fixed table `tblMunicípios`.
class TORLU : public Entity {
public:
    enum class Field { NroQOR, Código, CódTORLU, Município, CódMunicípio, Valor };

    TORLU();

    platform::Value get(Field field) const { return value(static_cast<int>(field)); }
    void set(Field field, platform::Value v) { setValue(static_cast<int>(field), std::move(v)); }

    // An entry that does not exist leaves the properties as they were.
    void Fetch(const platform::Value& sCódigo);
    // Stores the entry and sets `Código` to its new number; nothing else is read back.
    void Create();
    // Rewrites the municipality code and the value of the entry of `Código`.
    void Update();
    void Delete();

    static const EntityLayout& layout();
};

} // namespace Fenlow
