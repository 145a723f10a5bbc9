#pragma once

#include "data/objects/MunicipalShareRow.h"

namespace Marsolt {

// One municipal-share value of a declaration (`tblTORLU`), keyed by the engine's `Código`: a value per
// municipality of a code (`CódMunicípio` its code, `Município` its name) or a single value of a code
// (`CódMunicípio` Null).
class TORLU : public Fenlow::MunicipalShareRow {
public:
    enum class Field { Declaração, Código, CódTORLU, Município, CódMunicípio, Valor };

    TORLU();

    platform::Value get(Field field) const { return value(static_cast<int>(field)); }
    void set(Field field, platform::Value v) { setValue(static_cast<int>(field), std::move(v)); }

    static const Fenlow::EntityLayout& layout();
};

} // namespace Marsolt
