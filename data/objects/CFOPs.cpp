/*
 * Selects the rows of one NroQOR in CFOP order for Collection to walk, and adjusts each row as it
 * is handed out.
 */
#include "data/objects/CFOPs.h"

namespace Fenlow {

CFOPs::CFOPs()
    : Collection<CFOP>({.restartsAfterEnd = true, .nothingWithoutRow = true})
{}

void CFOPs::Fetch(const platform::Value& pNroQOR, const std::optional<platform::Value>& pCFOP)
{
    QString sql = CFOP::layout().selection + QStringLiteral(" WHERE \"NroQOR\" = ?");
    Params params{pNroQOR};
    if (pCFOP) {
        // This placeholder stands second in the text, so its value must follow pNroQOR in params.
        sql += QStringLiteral(" AND ") + BoundDatabase::like(QStringLiteral("\"CFOP\""));
        params.push_back(*pCFOP);
    }
    open(sql + QStringLiteral(" ORDER BY \"CFOP\""), params);
}

void CFOPs::fill(CFOP& held, const RowSet& rows)
{
    held.fillFrom(rows);
    for (const auto field : {CFOP::Field::ImpRetSubstitutoST, CFOP::Field::ImpRetSubstituido}) {
        // Only the held entity changes; the row set keeps its Null.
        if (held.get(field).isNull()) {
            held.set(field, QStringLiteral("0"));
        }
    }
}

} // namespace Fenlow
