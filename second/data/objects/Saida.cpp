/*
 * Supplies the layout of the exits, which the month-row base uses to read and write them. It is
 * built on the first call and shared by the objects of the class.
 */
#include "second/data/objects/Saida.h"

namespace Marsolt {

const Fenlow::EntityLayout& Saida::layout()
{
    const platform::Value zero(std::int16_t{0});
    // The order matches `Field`, with the keys at 0 and 1. `MonthRow::Update` rewrites positions 2
    // to 7, so a property added at the end is written as well.
    static const Fenlow::EntityLayout layout{QStringLiteral("tblSaídas"),
                                             {{QStringLiteral("Declaração"), zero},
                                              {QStringLiteral("Ref"), zero},
                                              {QStringLiteral("SaídaInterna"), zero},
                                              {QStringLiteral("SaídaInter"), zero},
                                              {QStringLiteral("ImpDevido"), zero},
                                              {QStringLiteral("SaídaInternaNtrib"), zero},
                                              {QStringLiteral("SaídaInterNtrib"), zero},
                                              {QStringLiteral("TribIss"), zero}},
                                             QStringLiteral("SELECT * FROM \"tblSaídas\"")};
    return layout;
}

Saida::Saida()
    : MonthRow(layout())
{}

} // namespace Marsolt
