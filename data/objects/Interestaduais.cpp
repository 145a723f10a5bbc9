/*
 * Loads the interstate lines that match patterns for declaration, CFOP and optionally state, and
 * gives access to the key columns of each row.
 */
#include "data/objects/Interestaduais.h"

namespace Fenlow {

using CampoInterestadual = Interestadual::Field;

Interestaduais::Interestaduais() = default;

void Interestaduais::Fetch(const platform::Value& pNroQOR, const platform::Value& pCFOP,
                           const std::optional<platform::Value>& pSigla)
{
    QStringList conditions;
    Params params;
    // Each condition is added together with its parameter, because placeholders are filled by
    // position; adding one without the other would shift the values that follow.
    if (pSigla) {
        conditions.append(BoundDatabase::like(QStringLiteral("\"tblEstados\".\"Sigla\"")));
        params.push_back(*pSigla);
    }
    conditions.append(BoundDatabase::like(QStringLiteral("\"tblDetalhesInterUFs\".\"NroQOR\"")));
    params.push_back(pNroQOR);
    conditions.append(BoundDatabase::like(QStringLiteral("\"tblDetalhesInterUFs\".\"CFOP\"")));
    params.push_back(pCFOP);
    // The entity's selection already joins tblEstados, which the Sigla condition and the ordering
    // rely on.
    open(Interestadual::layout().selection + QStringLiteral(" WHERE ") +
             conditions.join(QStringLiteral(" AND ")) + QStringLiteral(" ORDER BY \"tblEstados\".\"Sigla\""),
         params);
}

platform::Value Interestaduais::NroQOR(Index index)
{
    return column(CampoInterestadual::NroQOR, index);
}
platform::Value Interestaduais::CFOP(Index index)
{
    return column(CampoInterestadual::CFOP, index);
}

} // namespace Fenlow
