/*
 * Opens the taxpayer selection sorted by `IE`, with the key bound as a parameter.
 */
#include "second/data/objects/Contribuintes.h"

namespace Marsolt {

Contribuintes::Contribuintes()
    : Collection<Contribuinte>({.restartsAfterEnd = true})
{}

void Contribuintes::Fetch(const std::optional<platform::Value>& pIE)
{
    const QString order = QStringLiteral(" ORDER BY \"IE\"");
    // An omitted argument selects all, but a Null value selects none, as an SQL equality with Null
    // does not hold.
    if (pIE) {
        open(Contribuinte::layout().selection + QStringLiteral(" WHERE \"IE\" = ?") + order, {*pIE});
    } else {
        open(Contribuinte::layout().selection + order, {});
    }
}

} // namespace Marsolt
