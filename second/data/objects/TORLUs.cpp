/*
 * Builds the selection of a declaration's municipal-share values, adding pattern filters and
 * changing the sort as more arguments are given.
 */
#include "second/data/objects/TORLUs.h"

namespace Marsolt {

TORLUs::TORLUs()
    : Collection<TORLU>({.restartsAfterEnd = true})
{}

void TORLUs::Fetch(const platform::Value& Declaração, const std::optional<platform::Value>& CódTORLU,
                   const std::optional<platform::Value>& CódMunicípio)
{
    QString sql = TORLU::layout().selection + QStringLiteral(" WHERE \"tblTORLU\".\"Declaração\" = ?");
    Fenlow::Params params{Declaração};
    QString order = QStringLiteral("\"tblTORLU\".\"CódTORLU\", \"tblTORLU\".\"Município\"");
    if (CódTORLU) {
        sql += QStringLiteral(" AND ") +
               Fenlow::BoundDatabase::like(QStringLiteral("\"tblTORLU\".\"CódTORLU\""));
        // Pushed right after its condition, so that the values stay in the order of the
        // conditions.
        params.push_back(*CódTORLU);
        order = QStringLiteral("\"tblMunicípios\".\"Município\" COLLATE PTBR, \"tblTORLU\".\"Município\"");
        // Nested on purpose: the municipality pattern counts when a code pattern is given too. It
        // is matched against `Município` of `tblTORLU`, which holds the code, while the sort uses
        // the name from `tblMunicípios`.
        if (CódMunicípio) {
            sql += QStringLiteral(" AND ") +
                   Fenlow::BoundDatabase::like(QStringLiteral("\"tblTORLU\".\"Município\""));
            params.push_back(*CódMunicípio);
            order = QStringLiteral("\"tblMunicípios\".\"Município\" COLLATE PTBR");
        }
    }
    open(sql + QStringLiteral(" ORDER BY ") + order, params);
}

} // namespace Marsolt
