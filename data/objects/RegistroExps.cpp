/*
 * Queries a declaration's export registrations; the pattern's condition and value are added
 * together, so placeholders and parameters stay matched.
 */
#include "data/objects/RegistroExps.h"

namespace Fenlow {

void RegistroExps::Fetch(const platform::Value& pNroQOR, const std::optional<platform::Value>& pRE)
{
    QString sql = RegistroExp::layout().selection + QStringLiteral(" WHERE \"NroQOR\" = ?");
    Params params{pNroQOR};
    if (pRE) {
        sql += QStringLiteral(" AND ") + BoundDatabase::like(QStringLiteral("\"RE\""));
        params.push_back(*pRE);
    }
    open(sql + QStringLiteral(" ORDER BY \"RE\""), params);
}

} // namespace Fenlow
