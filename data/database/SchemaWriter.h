#pragma once

#include "data/database/DeclarationSchema.h"

#include <QList>
#include <QString>

namespace Fenlow {

class SqlConnection;

// Writes a layout into a file. A table is created with its key and the relations in which it is the
// child, all at once, so a failed creation leaves nothing behind. Names are always quoted.
class SchemaWriter {
public:
    static QString quoted(const QString& name);
    // The declared type of a column: it names the old engine's type and carries SQLite's affinity.
    static QString declaredType(const ColumnDef& column);
    static QString createTableSql(const TableDef& table, const QList<RelationDef>& relations);

    static void createTable(SqlConnection& db, const TableDef& table, const QList<RelationDef>& relations);
    // Creates a table of the current layout with its current relations.
    static void createCurrentTable(SqlConnection& db, const QString& name);
    static void addColumn(SqlConnection& db, const QString& table, const ColumnDef& column);

private:
    static QString columnSql(const ColumnDef& column, const TableDef& table);
};

} // namespace Fenlow
