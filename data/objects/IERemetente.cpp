/*
 * Describes the three columns of tblIEsRemetente and hands loading by occurrence and registration
 * to the OccurrenceDetail base.
 */
#include "data/objects/IERemetente.h"

namespace Fenlow {

const EntityLayout& IERemetente::layout()
{
    const platform::Value zero(std::int16_t{0});
    const platform::Value blank = QString();
    // The columns must stay in the order of the Field enumerators, since get and set cast an
    // enumerator to its position here.
    static const EntityLayout layout{QStringLiteral("tblIEsRemetente"),
                                     {{QStringLiteral("Código"), zero},
                                      {QStringLiteral("IERemetente"), blank},
                                      {QStringLiteral("Valor"), zero}},
                                     QStringLiteral("SELECT * FROM \"tblIEsRemetente\"")};
    return layout;
}

// Position 1 is the registration column; -1 stands for having no invoice column.
IERemetente::IERemetente()
    : OccurrenceDetail(layout(), 1, -1)
{}

void IERemetente::Fetch(const platform::Value& Código, const platform::Value& IERemetente)
{
    fetchDetail(Código, IERemetente, std::nullopt);
}

} // namespace Fenlow
