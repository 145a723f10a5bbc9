/*
 * Ties the shared detail-row logic to `tblRecibosCredito`: the layout and key slots come from
 * here, the reading and writing from the base.
 */
#include "data/objects/OcorrenciasCredito.h"

namespace Fenlow {

const EntityLayout& OcorrenciasCredito::layout()
{
    const platform::Value zero(std::int16_t{0});
    const platform::Value blank = QString();
    static const EntityLayout layout{QStringLiteral("tblRecibosCredito"),
                                     {{QStringLiteral("Código"), zero},
                                      {QStringLiteral("CodAutorização"), blank},
                                      {QStringLiteral("Valor"), zero}},
                                     QStringLiteral("SELECT * FROM \"tblRecibosCredito\"")};
    return layout;
}

// Slot 1 is `CodAutorização`, and -1 says there is no `NF`, so `Código` and the code form the
// whole key.
OcorrenciasCredito::OcorrenciasCredito()
    : OccurrenceDetail(layout(), 1, -1)
{}

void OcorrenciasCredito::Fetch(const platform::Value& Código, const platform::Value& CodAutorização)
{
    fetchDetail(Código, CodAutorização, std::nullopt);
}

} // namespace Fenlow
