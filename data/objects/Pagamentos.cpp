#include "data/objects/Pagamentos.h"

namespace Fenlow {

Pagamentos::Pagamentos()
    : Collection<Pagamento>({.nothingWithoutRow = true})
{}

void Pagamentos::Fetch(const platform::Value& pNroQOR, bool pOpPróprias)
{
    // `Data` holds "dd/mm/yyyy": year, month and day give the date order.
    open(Pagamento::layout().selection +
             QStringLiteral(" WHERE \"NroQOR\" = ? AND \"OpPróprias\" = ? ORDER BY substr(\"Data\", 7, 4), "
                            "substr(\"Data\", 4, 2), substr(\"Data\", 1, 2), \"PagtoID\""),
         {pNroQOR, pOpPróprias});
}

} // namespace Fenlow
