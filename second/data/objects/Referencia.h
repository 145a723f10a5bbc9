#pragma once

#include "second/data/objects/MonthRow.h"

namespace Marsolt {

// One reference month of a declaration (`tblReferência`): the month number within the fiscal year and the
// month's regime, the position in the monthly screens' list (0 "ME", 1 "EPPA", 2 "EPPB"). Deleting it takes
// along the month's entries, exits and interstate rows.
class Referencia : public MonthRow {
public:
    enum class Field { Declaração, Ref, RegTrib };

    Referencia();

    platform::Value get(Field field) const { return value(static_cast<int>(field)); }
    void set(Field field, platform::Value v) { setValue(static_cast<int>(field), std::move(v)); }

    static const Fenlow::EntityLayout& layout();
};

class Referencias : public MonthRows<Referencia> {};

} // namespace Marsolt
