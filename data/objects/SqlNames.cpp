/*
 * Quotes the table and the column separately, so the dot between them stays outside the quotes and
 * separates two identifiers.
 */
#include "data/objects/SqlNames.h"

namespace Fenlow {

QString qualified(const QString& table, const QString& column)
{
    return quoted(table) + u'.' + quoted(column);
}

} // namespace Fenlow
