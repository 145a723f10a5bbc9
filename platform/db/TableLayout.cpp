/*
 * Turns a table's declared columns into ready SQL texts. read() asks the engine for the columns
 * and builds a layout from them; the constructor quotes and joins the names; insertSql,
 * equalsCondition and selectSql assemble statements from those quoted pieces and keep results in
 * mutable hashes, so even const calls change state. insertSql and equalsCondition return
 * references into their hashes: use one before a call that adds another entry, as QHash may move
 * its values when it grows.
 */
#include "platform/db/TableLayout.h"

#include "platform/db/Database.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/Statement.h"

#include <QStringList>

namespace platform::db {

std::shared_ptr<const TableLayout> TableLayout::read(Database& database, const QString& table)
{
    Statement statement(database, QStringLiteral("PRAGMA table_info(%1)").arg(quoted(table)));
    QList<FieldDef> fields;
    while (statement.step()) {
        const QString name = statement.value(1).toText();
        const QString declared = statement.value(2).textOrEmpty();
        fields.append(
            FieldDef::fromDeclaredType(name, declared).value_or(FieldDef::of(name, FieldType::Memo)));
    }
    if (fields.isEmpty()) {
        throw DatabaseError(errc::TableNotFound,
                            QStringLiteral("A tabela '%1' não foi encontrada.").arg(table));
    }
    return std::make_shared<const TableLayout>(table, std::move(fields));
}

TableLayout::TableLayout(const QString& table, QList<FieldDef> fields)
    : fields(std::move(fields))
    , table(quoted(table))
{
    // The parameter of the same name has been moved from, hence this->.
    for (const FieldDef& field : this->fields.fields()) {
        names.append(quoted(field.name));
    }
    columns = names.join(QStringLiteral(", "));
    selectRow = QStringLiteral("SELECT %1 FROM %2 WHERE rowid = ?").arg(columns, this->table);
}

const QString& TableLayout::insertSql(const std::vector<bool>& given) const
{
    // One character per field: of three fields, the first and third marked give "101". `given` is
    // indexed unchecked and needs an entry for every field.
    QByteArray key(fields.size(), '0');
    for (int field = 0; field < fields.size(); ++field) {
        if (given[field]) {
            key[field] = '1';
        }
    }
    if (const auto found = inserts_.constFind(key); found != inserts_.cend()) {
        return *found;
    }
    QStringList chosen;
    for (int field = 0; field < fields.size(); ++field) {
        if (given[field]) {
            chosen.append(names[field]);
        }
    }
    return *inserts_.insert(key, chosen.isEmpty()
                                     ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(table)
                                     : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                           .arg(table, chosen.join(QStringLiteral(", ")),
                                                QStringList(chosen.size(), QStringLiteral("?")).join(u',')));
}

const QString& TableLayout::equalsCondition(const std::vector<int>& positions) const
{
    QByteArray key;
    for (const int position : positions) {
        // The comma after each number keeps positions 1 and 12 ("1,12,") apart from 11 and 2
        // ("11,2,").
        key += QByteArray::number(position) + ',';
    }
    if (const auto found = conditions_.constFind(key); found != conditions_.cend()) {
        return *found;
    }
    QStringList equals;
    for (const int position : positions) {
        equals.append(names[position] + QStringLiteral(" = ?"));
    }
    return *conditions_.insert(key, equals.join(QStringLiteral(" AND ")));
}

QString TableLayout::selectSql(const QString& condition, const QString& orderBy) const
{
    constexpr qsizetype MostKept = 64;
    if (const auto byCondition = selects_.constFind(condition); byCondition != selects_.cend()) {
        if (const auto found = byCondition->constFind(orderBy); found != byCondition->cend()) {
            return *found;
        }
    }
    QString sql = QStringLiteral("SELECT rowid, %1 FROM %2").arg(columns, table);
    if (!condition.isEmpty()) {
        sql += QStringLiteral(" WHERE ") + condition;
    }
    if (!orderBy.isEmpty()) {
        sql += QStringLiteral(" ORDER BY ") + orderBy;
    }
    // The count runs over all conditions together. Past 64 nothing is evicted; a new pair is
    // simply built again on each call.
    if (selectsKept_ < MostKept) {
        selects_[condition].insert(orderBy, sql);
        ++selectsKept_;
    }
    return sql;
}

} // namespace platform::db
