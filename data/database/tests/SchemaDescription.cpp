#include "data/database/tests/SchemaDescription.h"

#include "data/database/MantemDB.h"
#include "data/database/SchemaReader.h"
#include "data/database/SqlConnection.h"
#include "platform/testing/TestEnvironment.h"

#include <QFile>

namespace Fenlow::test {

namespace {

QString typeText(const ColumnDef& column) {
    switch (column.type) {
    case ColumnType::Text:
        return QStringLiteral("Text(%1)").arg(column.width);
    case ColumnType::Memo:
        return QStringLiteral("Memo");
    case ColumnType::Long:
        return column.autoIncrement ? QStringLiteral("Long autoincrement") : QStringLiteral("Long");
    case ColumnType::Byte:
        return QStringLiteral("Byte");
    case ColumnType::Boolean:
        return QStringLiteral("Boolean");
    case ColumnType::Currency:
        return QStringLiteral("Currency");
    case ColumnType::DateTime:
        return QStringLiteral("DateTime");
    }
    return {};
}

QString attributesText(int attributes) {
    QStringList parts;
    if (attributes & relation::CascadeUpdate) {
        parts.append(QStringLiteral("cascade update"));
    }
    if (attributes & relation::CascadeDelete) {
        parts.append(QStringLiteral("cascade delete"));
    }
    return parts.join(QStringLiteral(", "));
}

} // namespace

QString describeSchema(SqlConnection& db) {
    const SchemaReader schema(db);
    QStringList names = schema.tableNames();
    names.sort();
    QStringList lines;
    QStringList relations;
    for (const QString& name : names) {
        const TableDef table = *schema.table(name);
        lines.append(QStringLiteral("table ") + name);
        for (const ColumnDef& column : table.columns) {
            lines.append(QStringLiteral("  column %1 %2").arg(column.name, typeText(column)));
        }
        lines.append(
            QStringLiteral("  key %1 (%2)").arg(table.keyName, table.key.join(QStringLiteral(", "))));
        for (const RelationDef& relation : schema.relationsOf(name)) {
            const QString fields = relation.fields.join(QStringLiteral(", "));
            relations.append(QStringLiteral("relation %1 %2 (%3) -> %4 (%3): %5")
                                 .arg(relation.name, relation.parent, fields, relation.child,
                                      attributesText(relation.attributes)));
        }
    }
    relations.sort();
    lines += relations;
    for (const auto& row : db.query(QStringLiteral("SELECT \"Versão\" FROM \"tblVersão\" ORDER BY rowid"))) {
        lines.append(QStringLiteral("version ") + row[0].toString());
    }
    return lines.join(u'\n') + u'\n';
}

QString describeFile(const QString& path) {
    SqlConnection db(path, MantemDB::databasePassword(), SqlConnection::Mode::OpenExisting);
    return describeSchema(db);
}

QString readGolden(const QString& name) {
    QFile file(platform::test::sourceDir() + u'/' + name);
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    return QString::fromUtf8(file.readAll());
}

} // namespace Fenlow::test
