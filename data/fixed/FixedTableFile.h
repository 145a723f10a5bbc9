#pragma once

#include "data/fixed/TableSource.h"

#include <QList>
#include <QString>

namespace FixedTables {

// Writes the fixed-table file: a plain SQLite file with one table per source, its columns declared with the
// storage conventions' types (text without collation) and its key as the primary key. The file is built
// under a temporary name beside the target and takes the target's name only when it is complete and
// checked, so a failed build leaves the previous file, if any, untouched and nothing half-built behind.
// The finished file is read-only, as it is installed.
class FixedTableFile {
public:
    static void write(const QString& path, const QList<TableSource>& tables);
};

} // namespace FixedTables
