#pragma once

#include "platform/db/Schema.h"

#include <QList>
#include <QString>

namespace Marsolt {

// The layout of a QV database, which the model file tblMod.fix carries and every QV database copies: the
// seven tables in the order they are built, each with its fields in order, its keys and the relations in
// which it is the child. Every relation deletes the children with their parent, so that deleting a
// taxpayer, a declaration or a month takes along what hangs on it. The fixed tables are not part of it:
// every opening links them from the fixed-table file.
class ModelSchema {
public:
    static const QList<platform::db::TableDef>& tables();

    // Writes the model file at `path`: a plain file (no key: each copy takes the installation's) with the
    // layout and no rows, read-only. It is built beside the target and takes its place only when whole.
    static void writeModel(const QString& path);
};

} // namespace Marsolt
