#pragma once

#include "data/objects/Entity.h"

namespace Fenlow {

// One sub-item occurrence of a declaration (`tblOcorrências`), of its own operations (`opPróprias` True) or
// of tax substitution, keyed by the engine's `Código`, under which its detail lists are stored.
class Ocorrência : public Entity {
public:
    enum class Field { NroQOR, Código, CódSubItem, FLegal, Ocorrência, Valor, opPróprias };

    Ocorrência();

    platform::Value get(Field field) const { return value(static_cast<int>(field)); }
    void set(Field field, platform::Value v) { setValue(static_cast<int>(field), std::move(v)); }

    // The occurrence with the lowest `Código` of the declaration and flag whose code matches the pattern.
    void Fetch(const platform::Value& NroQOR, const platform::Value& opPróprias,
               const platform::Value& CódSubItem);
    // Stores a new occurrence and reads it back by the `Código` the engine gave it.
    void Create();
    // Both act on the occurrence of `Código`; `Delete` takes its registration lists with it.
    void Update();
    void Delete();

    static const EntityLayout& layout();
};

} // namespace Fenlow
