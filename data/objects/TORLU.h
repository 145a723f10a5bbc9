#pragma once

#include "data/objects/MunicipalShareRow.h"

namespace Fenlow {

// One municipal-share entry of a declaration (`tblTORLU`), keyed by the engine's `Código`. The table stores
// the municipality's code (property `CódMunicípio`, column `Município`); the property `Município` is its
// name, read from the fixed table `tblMunicípios`.
class TORLU : public MunicipalShareRow {
public:
    enum class Field { NroQOR, Código, CódTORLU, Município, CódMunicípio, Valor };

    TORLU();

    platform::Value get(Field field) const { return value(static_cast<int>(field)); }
    void set(Field field, platform::Value v) { setValue(static_cast<int>(field), std::move(v)); }

    static const EntityLayout& layout();
};

} // namespace Fenlow
