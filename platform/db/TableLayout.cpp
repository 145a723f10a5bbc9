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
    QStringList names;
    while (statement.step()) {
        const QString name = statement.value(1).toText();
        const QString declared = statement.value(2).textOrEmpty();
        fields.append(
            FieldDef::fromDeclaredType(name, declared).value_or(FieldDef::of(name, FieldType::Memo)));
        names.append(quoted(name));
    }
    if (fields.isEmpty()) {
        throw DatabaseError(errc::TableNotFound,
                            QStringLiteral("A tabela '%1' não foi encontrada.").arg(table));
    }
    const QString columns = names.join(QStringLiteral(", "));
    return std::make_shared<const TableLayout>(
        TableLayout{FieldSet(std::move(fields)), quoted(table), names, columns,
                    QStringLiteral("SELECT %1 FROM %2 WHERE rowid = ?").arg(columns, quoted(table))});
}

QString TableLayout::insertSql(const std::vector<bool>& given) const
{
    QStringList chosen;
    for (int field = 0; field < fields.size(); ++field) {
        if (given[field]) {
            chosen.append(names[field]);
        }
    }
    if (chosen.isEmpty()) {
        return QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(table);
    }
    return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
        .arg(table, chosen.join(QStringLiteral(", ")),
             QStringList(chosen.size(), QStringLiteral("?")).join(u','));
}

} // namespace platform::db
