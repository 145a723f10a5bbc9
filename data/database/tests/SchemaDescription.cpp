/*
 * Turns the layout of a database into text, one line per item, for comparison with a checked-in
 * file. Tables are sorted by name and followed by the sorted relations and the version rows, while
 * fields and indexes keep the order the schema layer returns. readGolden supplies the expected
 * side of the comparison.
 */
#include "data/database/tests/SchemaDescription.h"

#include "platform/db/Database.h"
#include "platform/db/Schema.h"
#include "platform/db/Statement.h"
#include "platform/testing/TestEnvironment.h"

#include <QFile>

namespace Fenlow::test {

using platform::db::FieldDef;
using platform::db::FieldType;

namespace {

// Only Text shows its size, so a width of 50 gives "Text(50)". A type the switch doesn't list
// gives an empty string, leaving the column line with a name and no type.
QString typeText(const FieldDef& field)
{
    switch (field.type) {
    case FieldType::Text:
        return QStringLiteral("Text(%1)").arg(field.size);
    case FieldType::Memo:
        return QStringLiteral("Memo");
    case FieldType::Counter:
        return QStringLiteral("Long autoincrement");
    case FieldType::Long:
        return QStringLiteral("Long");
    case FieldType::Integer:
        return QStringLiteral("Integer");
    case FieldType::Byte:
        return QStringLiteral("Byte");
    case FieldType::Boolean:
        return QStringLiteral("Boolean");
    case FieldType::Currency:
        return QStringLiteral("Currency");
    case FieldType::DateTime:
        return QStringLiteral("DateTime");
    case FieldType::Double:
        return QStringLiteral("Double");
    case FieldType::Single:
        return QStringLiteral("Single");
    }
    return {};
}

} // namespace

QString describeSchema(platform::db::Database& db)
{
    const platform::db::Schema schema(db);
    QStringList names = schema.tables();
    names.sort();
    QStringList lines;
    for (const QString& name : names) {
        const platform::db::TableDef table = schema.table(name);
        lines.append(QStringLiteral("table ") + name);
        for (const FieldDef& field : table.fields) {
            lines.append(QStringLiteral("  column %1 %2").arg(field.name, typeText(field)));
        }
        for (const platform::db::IndexDef& index : table.indexes) {
            lines.append(QStringLiteral("  %1 %2 (%3)")
                             .arg(index.primary ? QStringLiteral("key") : QStringLiteral("index"), index.name,
                                  index.fields.join(QStringLiteral(", "))));
        }
    }
    QStringList relations;
    for (const platform::db::RelationDef& relation : schema.relations()) {
        QStringList attributes;
        if (relation.cascadeUpdate) {
            attributes.append(QStringLiteral("cascade update"));
        }
        if (relation.cascadeDelete) {
            attributes.append(QStringLiteral("cascade delete"));
        }
        const QString fields = relation.fields.join(QStringLiteral(", "));
        // The fields are printed on both sides through the repeated %3. A relation R from A to B
        // on field X that cascades deletes reads "relation R A (X) -> B (X): cascade delete";
        // without cascades the line ends after the colon and blank.
        relations.append(QStringLiteral("relation %1 %2 (%3) -> %4 (%3): %5")
                             .arg(relation.name, relation.parentTable, fields, relation.childTable,
                                  attributes.join(QStringLiteral(", "))));
    }
    // These lines join the list before it is sorted, so their place doesn't depend on which query
    // ran first.
    for (const platform::db::RelationDef& relation : schema.relationsWithoutIndex()) {
        relations.append(QStringLiteral("relation %1 without an index").arg(relation.name));
    }
    relations.sort();
    lines += relations;
    // A file without this table is described without version lines instead of failing in the query
    // below.
    if (schema.tableExists(QStringLiteral("tblVersão"))) {
        platform::db::Statement versions(
            db, QStringLiteral("SELECT \"Versão\" FROM \"tblVersão\" ORDER BY rowid"));
        while (versions.step()) {
            lines.append(QStringLiteral("version ") + versions.value(0).toText());
        }
    }
    return lines.join(u'\n') + u'\n';
}

// An unreadable file gives an empty string. A description always ends in a newline, so it can't
// match that by accident and the comparison fails.
QString readGolden(const QString& name)
{
    QFile file(platform::test::sourceDir() + u'/' + name);
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    return QString::fromUtf8(file.readAll());
}

} // namespace Fenlow::test
