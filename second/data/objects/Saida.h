/*
 * Gives the exits' columns typed access by enumerator, while storing by key and selecting in month
 * order come from the shared month templates.
 */
#pragma once

#include "second/data/objects/MonthRow.h"

namespace Marsolt {

// The exits of one month of a declaration (`tblSaídas`).
class Saida : public MonthRow {
public:
    // Enumerators are positions in the layout; `MonthRow` needs the keys at 0 and 1.
    enum class Field {
        Declaração,
        Ref,
        SaídaInterna,
        SaídaInter,
        ImpDevido,
        SaídaInternaNtrib,
        SaídaInterNtrib,
        TribIss
    };

    Saida();

    platform::Value get(Field field) const { return value(static_cast<int>(field)); }
    void set(Field field, platform::Value v) { setValue(static_cast<int>(field), std::move(v)); }

    static const Fenlow::EntityLayout& layout();
};

class Saidas : public MonthRows<Saida> {};

} // namespace Marsolt
