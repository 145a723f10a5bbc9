/*
 * Finds a state's code by its letters with one query on the fixed table, the letters bound as a
 * parameter.
 */
#include "data/objects/States.h"

namespace Fenlow {

std::optional<platform::Value> stateCode(const BoundDatabase& database, const platform::Value& sigla)
{
    const RowSet states = database.select(
        QStringLiteral("SELECT \"Código\" FROM \"tblEstados\" WHERE \"Sigla\" = ? COLLATE PTBR"), {sigla});
    // Letters that match no row end here, so the field below is read only when a row was found.
    if (states.recordCount() == 0) {
        return std::nullopt;
    }
    return states.field(QStringLiteral("Código"));
}

} // namespace Fenlow
