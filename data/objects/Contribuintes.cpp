/*
 * Opens either the row of one IE or the whole table for Collection to walk.
 */
#include "data/objects/Contribuintes.h"

namespace Fenlow {

Contribuintes::Contribuintes()
    : Collection<Contribuinte>({.restartsAfterEnd = true})
{}

void Contribuintes::Fetch(const std::optional<platform::Value>& pIE, const std::optional<platform::Value>&)
{
    if (pIE) {
        open(Contribuinte::layout().selection + QStringLiteral(" WHERE \"IE\" = ?"), {*pIE});
    } else {
        // A start of -1 takes the last character, so an IE ending in 0 comes before one ending in
        // 1.
        open(QStringLiteral("SELECT *, substr(\"IE\", -1) AS \"ÚltimoDígito\" FROM \"tblContribuinte\" "
                            "ORDER BY \"ÚltimoDígito\""),
             {});
    }
}

} // namespace Fenlow
