#pragma once

#include "data/database/DeclarationSchema.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace Fenlow {

class SqlConnection;

// Reads the layout that a file actually has: its tables, their columns in order with the old engine's
// types and widths, their keys and the relations in which they are the child. Names compare exactly.
class SchemaReader {
public:
    explicit SchemaReader(SqlConnection& db)
        : db_(db) {}

    // Tables of the file in creation order (the engine's own and the attached ones excluded).
    QStringList tableNames() const;
    bool hasTable(const QString& name) const;
    std::optional<TableDef> table(const QString& name) const;
    QList<RelationDef> relationsOf(const QString& child) const;
    // Relations whose parent is that table.
    QList<RelationDef> relationsFrom(const QString& parent) const;
    qint64 rowCount(const QString& table) const;

private:
    QString createSql(const QString& table) const;

    SqlConnection& db_;
};

} // namespace Fenlow
