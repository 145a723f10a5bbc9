/*
 * Supplies the first record of the layouts and the lookup that leads from a child count to its
 * record's description. A type without an entry is a mistake in the table, not in the declaration,
 * and so throws.
 */
#include "certify/Certifica/Layout.h"

#include <algorithm>
#include <stdexcept>

namespace Certifica {

RecordType masterRecord(qsizetype length, int declarationType)
{
    const std::vector<Field> fields{{3, 2}, {5, 8}, {13, 6}, {19, 4}, {23, 4}};
    // The last field, columns 23 to 26, goes into the header text only.
    return {.type = 1,
            .length = length,
            .inHeader = true,
            .children = {{declarationType, 27}},
            .headerFields = fields,
            .declarationFields = {fields.begin(), fields.end() - 1}};
}

const RecordType& Layout::record(int type) const
{
    const auto found =
        std::find_if(records.begin(), records.end(), [type](const RecordType& r) { return r.type == type; });
    if (found == records.end()) {
        throw std::logic_error("record type missing from its layout");
    }
    return *found;
}

} // namespace Certifica
