#pragma once

#include "second/data/objects/MonthRow.h"

namespace Marsolt {

// The entries of one month of a declaration (`tblEntradas`).
class Entrada : public MonthRow {
public:
    enum class Field { Declaração, Ref, EntradaInterna, EntradaInter, ImpAquisição };

    Entrada();

    platform::Value get(Field field) const { return value(static_cast<int>(field)); }
    void set(Field field, platform::Value v) { setValue(static_cast<int>(field), std::move(v)); }

    static const Fenlow::EntityLayout& layout();
};

class Entradas : public MonthRows<Entrada> {};

} // namespace Marsolt
