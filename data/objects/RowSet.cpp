/*
 * Guards row positions, which count from 0: `moveTo` refuses one outside the rows and leaves the
 * set unmoved.
 */
#include "data/objects/RowSet.h"

namespace Fenlow {

bool hasCurrentRow(const RowSet& rows)
{
    return !rows.bof() && !rows.eof();
}

bool moveTo(RowSet& rows, int position)
{
    if (position < 0 || position >= rows.recordCount()) {
        return false;
    }
    rows.setAbsolutePosition(position);
    return true;
}

} // namespace Fenlow
