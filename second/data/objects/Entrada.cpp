/*
 * Supplies the table, the properties with their starting values and the base SELECT from which the
 * month-row base does its reading and writing.
 */
#include "second/data/objects/Entrada.h"

namespace Marsolt {

const Fenlow::EntityLayout& Entrada::layout()
{
    const platform::Value zero(std::int16_t{0});
    // Positions follow `Field`, and the two keys come first because `MonthRow` addresses them as 0
    // and 1.
    static const Fenlow::EntityLayout layout{QStringLiteral("tblEntradas"),
                                             {{QStringLiteral("Declaração"), zero},
                                              {QStringLiteral("Ref"), zero},
                                              {QStringLiteral("EntradaInterna"), zero},
                                              {QStringLiteral("EntradaInter"), zero},
                                              {QStringLiteral("ImpAquisição"), zero}},
                                             QStringLiteral("SELECT * FROM \"tblEntradas\"")};
    return layout;
}

Entrada::Entrada()
    : MonthRow(layout())
{}

} // namespace Marsolt
