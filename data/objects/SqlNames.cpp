#include "data/objects/SqlNames.h"

namespace Fenlow {

QString quoted(const QString& name) {
    return u'"' + QString(name).replace(u'"', QStringLiteral("\"\"")) + u'"';
}

QString qualified(const QString& table, const QString& column) {
    return quoted(table) + u'.' + quoted(column);
}

} // namespace Fenlow
