#pragma once

#include "platform/db/FieldSet.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

namespace platform::db {

class Database;

// A table's fields as the file declares them, with the texts that name and select them, read once per
// connection and schema (Database::tableLayout) instead of for every record set.
class TableLayout {
public:
    // The fields of `table` in the file or else in an attached one; raises 3078 when there is none.
    static std::shared_ptr<const TableLayout> read(Database& database, const QString& table);

    TableLayout(const QString& table, QList<FieldDef> fields);

    FieldSet fields;
    // The table's name and its fields' names as SQL writes them (quoted), and those joined by commas.
    QString table;
    QStringList names;
    QString columns;
    // The fields of one row by its row id.
    QString selectRow;

    // The insert of a row whose fields marked in `given` take a parameter each, in the table's order; a
    // row of defaults when none is marked. Written once for each set of fields (a layout serves one
    // connection, so one thread).
    const QString& insertSql(const std::vector<bool>& given) const;
    // "field = ?" for each field of these 0-based positions, joined by AND, written once for each list.
    const QString& equalsCondition(const std::vector<int>& positions) const;
    // The select of the row id and every field, with that condition and order (either may be empty). The
    // first few are written once: record sets ask for the same few again and again, and a condition may
    // hold values, so the others are written each time rather than kept without end.
    QString selectSql(const QString& condition, const QString& orderBy) const;

private:
    mutable QHash<QByteArray, QString> inserts_;
    mutable QHash<QByteArray, QString> conditions_;
    // By condition, then by order.
    mutable QHash<QString, QHash<QString, QString>> selects_;
    mutable qsizetype selectsKept_ = 0;
};

} // namespace platform::db
