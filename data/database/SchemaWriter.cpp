/*
 * Turns table and column definitions into SQLite statements and runs them. createTableSql joins
 * the column texts, the key clause and the relation clauses into one CREATE TABLE; addColumn sends
 * a single column through the same columnSql, so both ways give a column outside the key the same
 * type and checks. The type names and the wording of the key and relation clauses are read back by
 * SchemaReader, which depends on their exact form.
 */
#include "data/database/SchemaWriter.h"

#include "data/database/SqlConnection.h"

namespace Fenlow {

namespace {

// SQLite takes AUTOINCREMENT only on an INTEGER PRIMARY KEY column, so a counter qualifies only
// when it is the whole key. In a key of two columns it is declared INT_COUNTER and the engine does
// not number it.
bool isRowIdKey(const ColumnDef& column, const TableDef& table) {
    return column.autoIncrement && table.key == QStringList{column.name};
}

QString quotedList(const QStringList& names) {
    QStringList quotedNames;
    for (const QString& name : names) {
        quotedNames.append(SchemaWriter::quoted(name));
    }
    return quotedNames.join(QStringLiteral(", "));
}

QString relationSql(const RelationDef& relation) {
    const auto action = [&](int flag) {
        return (relation.attributes & flag) != 0 ? QStringLiteral("CASCADE") : QStringLiteral("NO ACTION");
    };
    // %2 stands twice, so the parent's fields must have the same names as the child's. One arg
    // call replaces all the markers in a single pass, so a % inside a name is not taken for a
    // marker.
    return QStringLiteral("CONSTRAINT %1 FOREIGN KEY (%2) REFERENCES %3 (%2) ON UPDATE %4 ON DELETE %5")
        .arg(SchemaWriter::quoted(relation.name), quotedList(relation.fields),
             SchemaWriter::quoted(relation.parent), action(relation::CascadeUpdate),
             action(relation::CascadeDelete));
}

} // namespace

QString SchemaWriter::quoted(const QString& name) {
    // A quote inside the name is doubled: a"b becomes "a""b".
    QString escaped = name;
    escaped.replace(u'"', QStringLiteral("\"\""));
    return u'"' + escaped + u'"';
}

QString SchemaWriter::declaredType(const ColumnDef& column) {
    // SQLite looks for INT in the type name before TEXT, so INT_CURRENCY gets integer affinity and
    // TEXT_DATETIME text affinity. A new name containing both would count as integer.
    switch (column.type) {
    case ColumnType::Text:
        return QStringLiteral("TEXT(%1)").arg(column.width);
    case ColumnType::Memo:
        return QStringLiteral("TEXT_MEMO");
    case ColumnType::Long:
        return column.autoIncrement ? QStringLiteral("INT_COUNTER") : QStringLiteral("INT_LONG");
    case ColumnType::Byte:
        return QStringLiteral("INT_BYTE");
    case ColumnType::Boolean:
        return QStringLiteral("INT_BOOLEAN");
    case ColumnType::Currency:
        return QStringLiteral("INT_CURRENCY");
    case ColumnType::DateTime:
        return QStringLiteral("TEXT_DATETIME");
    }
    return {};
}

QString SchemaWriter::columnSql(const ColumnDef& column, const TableDef& table) {
    const QString name = quoted(column.name);
    if (isRowIdKey(column, table)) {
        return QStringLiteral("%1 INTEGER CONSTRAINT %2 PRIMARY KEY AUTOINCREMENT")
            .arg(name, quoted(table.keyName));
    }
    QString sql = name + u' ' + declaredType(column);
    // Needed because SQLite otherwise lets nulls into a primary key that is not an INTEGER PRIMARY
    // KEY.
    if (table.key.contains(column.name)) {
        sql += QStringLiteral(" NOT NULL");
    }
    // A CHECK fails only on false, so null passes each of these while an empty text is refused.
    // The constraint is named after column and kind, as in "Nome:vazio".
    const auto check = [&](const QString& kind, const QString& condition) {
        return QStringLiteral(" CONSTRAINT %1 CHECK (%2)").arg(quoted(column.name + u':' + kind), condition);
    };
    const QString empty = QStringLiteral("vazio");
    const QString range = QStringLiteral("faixa");
    switch (column.type) {
    case ColumnType::Text:
        sql +=
            QStringLiteral(" COLLATE PTBR") + check(empty, QStringLiteral("length(%1) > 0").arg(name)) +
            check(QStringLiteral("tamanho"), QStringLiteral("length(%1) <= %2").arg(name).arg(column.width));
        break;
    case ColumnType::Memo:
        sql += QStringLiteral(" COLLATE PTBR") + check(empty, QStringLiteral("length(%1) > 0").arg(name));
        break;
    case ColumnType::Byte:
        sql += check(range, QStringLiteral("%1 BETWEEN 0 AND 255").arg(name));
        break;
    case ColumnType::Boolean:
        sql += check(range, QStringLiteral("%1 IN (-1, 0)").arg(name));
        break;
    case ColumnType::Long:
    case ColumnType::Currency:
    case ColumnType::DateTime:
        break;
    }
    return sql;
}

QString SchemaWriter::createTableSql(const TableDef& table, const QList<RelationDef>& relations) {
    QStringList parts;
    bool keyInColumn = false;
    for (const ColumnDef& column : table.columns) {
        parts.append(columnSql(column, table));
        keyInColumn = keyInColumn || isRowIdKey(column, table);
    }
    // A key already written inside its column must not be repeated, since SQLite refuses a second
    // primary key.
    if (!keyInColumn) {
        parts.append(QStringLiteral("CONSTRAINT %1 PRIMARY KEY (%2)")
                         .arg(quoted(table.keyName), quotedList(table.key)));
    }
    for (const RelationDef& relation : relations) {
        parts.append(relationSql(relation));
    }
    return QStringLiteral("CREATE TABLE %1 (%2)").arg(quoted(table.name), parts.join(QStringLiteral(", ")));
}

void SchemaWriter::createTable(SqlConnection& db, const TableDef& table,
                               const QList<RelationDef>& relations) {
    db.execute(createTableSql(table, relations));
}

void SchemaWriter::createCurrentTable(SqlConnection& db, const QString& name) {
    createTable(db, DeclarationSchema::table(name), DeclarationSchema::relationsOf(name));
}

void SchemaWriter::addColumn(SqlConnection& db, const QString& table, const ColumnDef& column) {
    // The definition has no key, so the column gets neither PRIMARY KEY nor NOT NULL, which SQLite
    // would refuse in an ADD COLUMN without a default.
    const TableDef alone{table, {column}, {}, {}};
    db.execute(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2").arg(quoted(table), columnSql(column, alone)));
}

} // namespace Fenlow
