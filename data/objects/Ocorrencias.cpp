/*
 * Builds the query for a declaration's occurrences of one kind. The optional condition and its
 * parameter are added together, so placeholders and values stay in step.
 */
#include "data/objects/Ocorrencias.h"

namespace Fenlow {

void Ocorrências::Fetch(const platform::Value& pNroQOR, bool pOpPróprias,
                        const std::optional<platform::Value>& pCódSubitem)
{
    QString sql =
        Ocorrência::layout().selection + QStringLiteral(" WHERE \"NroQOR\" = ? AND \"OpPróprias\" = ?");
    Params params{pNroQOR, pOpPróprias};
    if (pCódSubitem) {
        sql += QStringLiteral(" AND ") + BoundDatabase::like(QStringLiteral("\"CódSubItem\""));
        params.push_back(*pCódSubitem);
    }
    open(sql + QStringLiteral(" ORDER BY \"Código\""), params);
}

} // namespace Fenlow
