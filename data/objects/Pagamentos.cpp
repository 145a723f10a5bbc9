#include "data/objects/Pagamentos.h"

namespace Fenlow {

namespace {

// The day, month and year of `Data` ("d/m/yyyy", with or without leading zeros) as one number yyyymmdd, the
// order of the dates. The engine's integer reading stops at the first character that is not a digit, so each
// part is read from the text that follows the slash before it. An empty or missing date comes first.
QString dateOrder()
{
    const QString afterFirstSlash = QStringLiteral("substr(\"Data\", instr(\"Data\", '/') + 1)");
    const QString year = QStringLiteral("substr(%1, instr(%1, '/') + 1)").arg(afterFirstSlash);
    return QStringLiteral(
               "CAST(%1 AS INTEGER) * 10000 + CAST(%2 AS INTEGER) * 100 + CAST(\"Data\" AS INTEGER)")
        .arg(year, afterFirstSlash);
}

} // namespace

Pagamentos::Pagamentos()
    : Collection<Pagamento>({.nothingWithoutRow = true})
{}

void Pagamentos::Fetch(const platform::Value& pNroQOR, bool pOpPróprias)
{
    // By the date, not by the text: "5/1/2013" comes after "20/12/2012", and unpadded days and months
    // take their place among padded ones.
    open(Pagamento::layout().selection +
             QStringLiteral(" WHERE \"NroQOR\" = ? AND \"OpPróprias\" = ? ORDER BY ") + dateOrder() +
             QStringLiteral(", \"PagtoID\""),
         {pNroQOR, pOpPróprias});
}

} // namespace Fenlow
