/*
 * Describes the columns of tblIESubstituto, including the two period dates, and passes lookups by
 * occurrence, registration and optional invoice to the OccurrenceDetail base.
 */
#include "data/objects/IESubstituto.h"

namespace Fenlow {

const EntityLayout& IESubstituto::layout()
{
    const platform::Value zero(std::int16_t{0});
    const platform::Value null = platform::Value::null();
    // Built once, at the first call. Column order must match the Field enumerators, which get and
    // set use as positions.
    static const EntityLayout layout{QStringLiteral("tblIESubstituto"),
                                     {{QStringLiteral("Código"), zero},
                                      {QStringLiteral("IESubstituto"), null},
                                      {QStringLiteral("NF"), zero},
                                      {QStringLiteral("Valor"), zero},
                                      {QStringLiteral("DataInicio"), null},
                                      {QStringLiteral("DataFim"), null}},
                                     QStringLiteral("SELECT * FROM \"tblIESubstituto\"")};
    return layout;
}

// Positions 1 and 2 are IESubstituto and NF. The period dates take no part in finding a row.
IESubstituto::IESubstituto()
    : OccurrenceDetail(layout(), 1, 2)
{}

void IESubstituto::Fetch(const platform::Value& Código, const platform::Value& IESubstituto,
                         const std::optional<platform::Value>& NroNF)
{
    fetchDetail(Código, IESubstituto, NroNF);
}

} // namespace Fenlow
