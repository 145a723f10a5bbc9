#include "data/objects/Pagamentos.h"

#include "platform/Error.h"

namespace Fenlow {

namespace {

std::optional<QDate> paymentDate(const platform::Value& text) {
    try {
        return text.isNull() ? std::nullopt : std::optional<QDate>(text.toDate());
    } catch (const platform::Error&) {
        return std::nullopt;
    }
}

} // namespace

Pagamentos::Pagamentos()
    : Collection<Pagamento>({.nothingWithoutRow = true}) {}

void Pagamentos::Fetch(const platform::Value& pNroQOR, bool pOpPróprias) {
    RowSet payments = database().select(
        Pagamento::layout().selection +
            QStringLiteral(" WHERE \"NroQOR\" = ? AND \"OpPróprias\" = ? ORDER BY \"PagtoID\""),
        {pNroQOR, pOpPróprias});
    const auto data = payments.columnIndex(QStringLiteral("Data"));
    payments.sortRows([data](const RowSet::Row& a, const RowSet::Row& b) {
        return paymentDate(a[data]) < paymentDate(b[data]);
    });
    keep(std::move(payments));
}

} // namespace Fenlow
