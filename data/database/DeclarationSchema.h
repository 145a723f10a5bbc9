#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

namespace Fenlow {

// The old engine's column types; how each is declared and stored in our files is fixed for every file.
enum class ColumnType { Text, Memo, Long, Byte, Boolean, Currency, DateTime };

struct ColumnDef {
    QString name;
    ColumnType type;
    int width = 0; // Text only: at most this many characters
    bool autoIncrement = false;

    friend bool operator==(const ColumnDef&, const ColumnDef&) = default;
};

struct TableDef {
    QString name;
    QList<ColumnDef> columns;
    // The one index of the table, primary and unique.
    QString keyName;
    QStringList key;

    const ColumnDef* column(QStringView columnName) const;

    friend bool operator==(const TableDef&, const TableDef&) = default;
};

// Relation attributes, with the old engine's values.
namespace relation {
inline constexpr int CascadeUpdate = 256;
inline constexpr int CascadeDelete = 4096;
inline constexpr int LeftJoin = 16777216;
} // namespace relation

// A child row's fields must match a row of the parent's primary key; fields bear one name on both sides.
struct RelationDef {
    QString name;
    QString parent;
    QString child;
    QStringList fields;
    int attributes;

    friend bool operator==(const RelationDef&, const RelationDef&) = default;
};

// The current layout of a declaration file (format "0800"): every table in the order a new file builds
// them, and every relation. The layout is a file format that travels between installations.
class DeclarationSchema {
public:
    static const QList<TableDef>& tables();
    static const QList<RelationDef>& relations();
    // The table of that exact name; raises when there is none.
    static const TableDef& table(QStringView name);
    // The relations whose child is that table.
    static QList<RelationDef> relationsOf(QStringView child);

    static constexpr QStringView CurrentVersion = u"0800";
    // The fixed remark of the version row.
    static QString versionRemark();

    // Width given to the text columns the layout leaves at the engine's default.
    static constexpr int DefaultTextWidth = 255;
};

} // namespace Fenlow
