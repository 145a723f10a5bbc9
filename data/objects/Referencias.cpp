/*
 * Lists one taxpayer's declarations, with `NroQOR` settling the order within the same date.
 */
#include "data/objects/Referencias.h"

namespace Fenlow {

Referencias::Referencias()
    : Collection<Referencia>({.restartsAfterEnd = true})
{}

void Referencias::Fetch(const platform::Value& pIE, const std::optional<platform::Value>& pRef1)
{
    QString sql = Referencia::layout().selection + QStringLiteral(" WHERE \"IE\" = ?");
    Params params{pIE};
    if (pRef1) {
        sql += QStringLiteral(" AND \"Ref1\" = ?");
        // The date is parsed as in `Referencia::Fetch`, and a bad text raises before the query
        // opens.
        params.push_back(Referencia::referenceDate(*pRef1));
    }
    open(sql + QStringLiteral(" ORDER BY \"Ref1\", \"NroQOR\""), params);
}

void Referencias::fill(Referencia& held, const RowSet& rows)
{
    using F = Referencia::Field;
    const auto& properties = Referencia::layout().properties;
    // Slots 0 to 10 without slot 9 make ten; the other four properties of `held` are not touched.
    for (int i = static_cast<int>(F::NroQOR); i <= static_cast<int>(F::Transmitida); ++i) {
        if (i != static_cast<int>(F::SaldoCredAntDigST)) {
            held.set(static_cast<F>(i), rows.field(properties[i].column));
        }
    }
}

} // namespace Fenlow
