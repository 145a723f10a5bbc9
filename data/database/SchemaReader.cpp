#include "data/database/SchemaReader.h"

#include "data/database/SchemaWriter.h"
#include "data/database/SqlConnection.h"

#include <QRegularExpression>

namespace Fenlow {

namespace {

// The inverse of SchemaWriter::declaredType, with INTEGER added because columnSql writes it for a
// counter that is the whole key. "TEXT(14)" gives a Text column of width 14. INT_LONG and a type
// not listed both end as a plain Long at the last line.
ColumnDef columnFrom(const QString& name, const QString& declared) {
    static const QRegularExpression textWidth(QStringLiteral("^TEXT\\((\\d+)\\)$"));
    if (const auto match = textWidth.match(declared); match.hasMatch()) {
        return {name, ColumnType::Text, match.captured(1).toInt()};
    }
    if (declared == u"TEXT_MEMO") {
        return {name, ColumnType::Memo};
    }
    if (declared == u"INTEGER" || declared == u"INT_COUNTER") {
        return {name, ColumnType::Long, 0, true};
    }
    if (declared == u"INT_BYTE") {
        return {name, ColumnType::Byte};
    }
    if (declared == u"INT_BOOLEAN") {
        return {name, ColumnType::Boolean};
    }
    if (declared == u"INT_CURRENCY") {
        return {name, ColumnType::Currency};
    }
    if (declared == u"TEXT_DATETIME") {
        return {name, ColumnType::DateTime};
    }
    return {name, ColumnType::Long};
}

} // namespace

QStringList SchemaReader::tableNames() const {
    QStringList names;
    // The ! makes the underscore literal, where LIKE would take it for any one character:
    // sqlite_sequence is left out, a table named sqlitex is kept.
    for (const auto& row :
         db_.query(QStringLiteral("SELECT name FROM main.sqlite_master WHERE type = 'table' "
                                  "AND name NOT LIKE 'sqlite!_%' ESCAPE '!' ORDER BY rowid"))) {
        names.append(row[0].toString());
    }
    return names;
}

bool SchemaReader::hasTable(const QString& name) const {
    // The engine knows a table under its name in any letter case.
    return tableNames().contains(name, Qt::CaseInsensitive);
}

QString SchemaReader::createSql(const QString& table) const {
    return db_
        .scalar(QStringLiteral("SELECT sql FROM main.sqlite_master WHERE type = 'table' AND name = ?"),
                {table})
        .toString();
}

std::optional<TableDef> SchemaReader::table(const QString& name) const {
    if (!hasTable(name)) {
        return std::nullopt;
    }
    TableDef table{name, {}, {}, {}};
    // The sixth field of table_info is the column's place in the key, counted from 1, and 0
    // outside it. That order can differ from the column order, so the pairs are sorted before the
    // names are taken.
    QList<std::pair<int, QString>> key;
    for (const auto& row :
         db_.query(QStringLiteral("PRAGMA main.table_info(%1)").arg(SchemaWriter::quoted(name)))) {
        table.columns.append(columnFrom(row[1].toString(), row[2].toString()));
        if (const int position = row[5].toInt(); position > 0) {
            key.append({position, row[1].toString()});
        }
    }
    std::sort(key.begin(), key.end());
    for (const auto& [position, column] : key) {
        table.key.append(column);
    }
    // Fits both forms the writer uses, the key inside a column and the key as a separate clause.
    // Without a match keyName stays empty.
    static const QRegularExpression keyName(QStringLiteral("CONSTRAINT \"((?:[^\"]|\"\")+)\" PRIMARY KEY"));
    if (const auto match = keyName.match(createSql(name)); match.hasMatch()) {
        table.keyName = match.captured(1).replace(QStringLiteral("\"\""), QStringLiteral("\""));
    }
    return table;
}

QList<RelationDef> SchemaReader::relationsOf(const QString& child) const {
    // The engine lists a relation's fields under one id; its name is kept only in the table's text.
    QList<RelationDef> relations;
    QList<int> ids;
    for (const auto& row :
         db_.query(QStringLiteral("PRAGMA main.foreign_key_list(%1)").arg(SchemaWriter::quoted(child)))) {
        const int id = row[0].toInt();
        // A row with a new id starts a relation, and the following rows with that id add one field
        // each to it; this counts on the rows of an id coming together.
        if (ids.isEmpty() || ids.last() != id) {
            ids.append(id);
            int attributes = 0;
            if (row[5].toString() == u"CASCADE") {
                attributes |= relation::CascadeUpdate;
            }
            if (row[6].toString() == u"CASCADE") {
                attributes |= relation::CascadeDelete;
            }
            relations.append({QString(), row[2].toString(), child, {}, attributes});
        }
        relations.last().fields.append(row[3].toString());
    }
    static const QRegularExpression named(QStringLiteral(
        "CONSTRAINT \"((?:[^\"]|\"\")+)\" FOREIGN KEY \\(([^)]*)\\) REFERENCES \"((?:[^\"]|\"\")+)\""));
    const QString sql = createSql(child);
    for (auto it = named.globalMatch(sql); it.hasNext();) {
        const auto match = it.next();
        QStringList fields = match.captured(2).split(QStringLiteral(", "));
        for (QString& field : fields) {
            field = field.mid(1, field.size() - 2).replace(QStringLiteral("\"\""), QStringLiteral("\""));
        }
        const QString parent = match.captured(3).replace(QStringLiteral("\"\""), QStringLiteral("\""));
        // Names are matched by parent and field list, not by position. The test for an empty name
        // lets two relations with the same parent and fields each take a name of their own.
        for (RelationDef& relation : relations) {
            if (relation.name.isEmpty() && relation.parent == parent && relation.fields == fields) {
                relation.name = match.captured(1).replace(QStringLiteral("\"\""), QStringLiteral("\""));
                break;
            }
        }
    }
    return relations;
}

// Looks through every table, since a relation is stored with its child; the parent's name must
// match in letter case too.
QList<RelationDef> SchemaReader::relationsFrom(const QString& parent) const {
    QList<RelationDef> relations;
    for (const QString& name : tableNames()) {
        for (const RelationDef& relation : relationsOf(name)) {
            if (relation.parent == parent) {
                relations.append(relation);
            }
        }
    }
    return relations;
}

qint64 SchemaReader::rowCount(const QString& table) const {
    return db_.scalar(QStringLiteral("SELECT count(*) FROM main.%1").arg(SchemaWriter::quoted(table)))
        .toLongLong();
}

} // namespace Fenlow
