/*
 * Builds the collection's query from the entity's own selection, narrowed by declaration and code,
 * and opens it.
 */
#include "data/objects/TORLUs.h"

namespace Fenlow {

TORLUs::TORLUs()
    : Collection<TORLU>({.restartsAfterEnd = true})
{}

void TORLUs::Fetch(const platform::Value& NroQOR, const platform::Value& CódTORLU,
                   const std::optional<platform::Value>& CódMunicípio)
{
    QString sql = TORLU::layout().selection +
                  QStringLiteral(" WHERE \"tblTORLU\".\"NroQOR\" = ? AND \"tblTORLU\".\"CódTORLU\" = ?");
    Params params{NroQOR, CódTORLU};
    // The condition and its value are added together, and the value goes last because parameters
    // are matched to the text by position.
    if (CódMunicípio) {
        sql += QStringLiteral(" AND ") + BoundDatabase::like(QStringLiteral("\"tblTORLU\".\"Município\""));
        params.push_back(*CódMunicípio);
    }
    open(sql + QStringLiteral(" ORDER BY \"tblMunicípios\".\"Município\" COLLATE PTBR"), params);
}

} // namespace Fenlow
