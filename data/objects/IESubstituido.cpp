/*
 * Describes the columns of tblIESubstituido and passes lookups by occurrence, registration and
 * optional invoice to the OccurrenceDetail base.
 */
#include "data/objects/IESubstituido.h"

namespace Fenlow {

const EntityLayout& IESubstituido::layout()
{
    const platform::Value zero(std::int16_t{0});
    const platform::Value null = platform::Value::null();
    // Column order must match the Field enumerators, which get and set use as positions.
    static const EntityLayout layout{QStringLiteral("tblIESubstituido"),
                                     {{QStringLiteral("Código"), zero},
                                      {QStringLiteral("IESubstituido"), null},
                                      {QStringLiteral("NF"), zero},
                                      {QStringLiteral("Valor"), zero}},
                                     QStringLiteral("SELECT * FROM \"tblIESubstituido\"")};
    return layout;
}

// Positions 1 and 2 are IESubstituido and NF; inserting a column before them means changing these
// numbers too.
IESubstituido::IESubstituido()
    : OccurrenceDetail(layout(), 1, 2)
{}

void IESubstituido::Fetch(const platform::Value& Código, const platform::Value& IESubstituido,
                          const std::optional<platform::Value>& NroNF)
{
    fetchDetail(Código, IESubstituido, NroNF);
}

} // namespace Fenlow
