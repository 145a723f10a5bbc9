/*
 * Supplies the layout through which the month-row base handles the months of a declaration.
 */
#include "second/data/objects/Referencia.h"

namespace Marsolt {

const Fenlow::EntityLayout& Referencia::layout()
{
    const platform::Value zero(std::int16_t{0});
    // The regime starts as Null rather than zero, because 0 already stands for a regime, "ME".
    static const Fenlow::EntityLayout layout{QStringLiteral("tblReferência"),
                                             {{QStringLiteral("Declaração"), zero},
                                              {QStringLiteral("Ref"), zero},
                                              {QStringLiteral("RegTrib"), platform::Value::null()}},
                                             QStringLiteral("SELECT * FROM \"tblReferência\"")};
    return layout;
}

Referencia::Referencia()
    : MonthRow(layout())
{}

} // namespace Marsolt
