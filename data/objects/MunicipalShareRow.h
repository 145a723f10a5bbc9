#pragma once

#include "data/objects/Entity.h"

namespace Fenlow {

// A municipal-share value of a declaration (`tblTORLU`), alike in both programs but for the column that
// holds the declaration's number. Its properties, in slot order: that number, the engine's `Código` (the
// key), `CódTORLU`, `Município` (the municipality's name, read from the fixed table `tblMunicípios`),
// `CódMunicípio` (the municipality's code, which the table keeps in its column `Município`) and `Valor`.
class MunicipalShareRow : public Entity {
public:
    // A value that does not exist leaves the properties as they were.
    void Fetch(const platform::Value& sCódigo);
    // Stores the value and sets `Código` to its new number; nothing else is read back.
    void Create();
    // Rewrites the municipality code and the value of the row of `Código`; raises 3021 when there is none.
    void Update();
    void Delete();

protected:
    using Entity::Entity;
    // The layout whose declaration column is `declaration`.
    static EntityLayout layoutFor(const QString& declaration);
};

} // namespace Fenlow
