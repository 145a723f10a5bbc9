#pragma once

#include "platform/db/FieldDef.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace platform::db {

class Database;

// An index of a table. Its name is the old engine's, unique within the table; in the file it is stored as
// "<table>.<name>" (".pk" appended for the primary index), so that names are unique per file. The fields of
// a primary index cannot be Null.
struct IndexDef {
    QString name;
    QStringList fields;
    bool primary = false;
    bool unique = false;
    friend bool operator==(const IndexDef&, const IndexDef&) = default;
};

// A relation with referential integrity: every child row's `fields` must match a row of the parent (whose
// same-named fields carry a primary or unique index). Cascades as the old engine's attributes 256 and 4096.
// As in the old engine, the child's `fields` are indexed, so that a parent's children are found (and
// cascaded) without reading the whole child table: by an index of the child that leads with them, or else
// by one of the relation's own, stored as "<child>.<relation>.fk" and not listed among the table's indexes.
struct RelationDef {
    QString name;
    QString parentTable;
    QString childTable;
    QStringList fields;
    bool cascadeUpdate = false;
    bool cascadeDelete = false;
    friend bool operator==(const RelationDef&, const RelationDef&) = default;
};

// A table: fields in order, its indexes, and the relations in which it is the child. Text columns compare
// with the PTBR collation unless `ptbrText` is false (the fixed-table file).
struct TableDef {
    QString name;
    QList<FieldDef> fields;
    QList<IndexDef> indexes;
    QList<RelationDef> relations;
    bool ptbrText = true;
};

// Defines and inspects the tables of one database (the main file; only fields() also sees attached ones).
//
// The engine itself refuses what the old engine refused, whatever SQL writes the row: a zero-length text
// (3315), a text longer than its column (3163), a value of the wrong kind (13: a text that is no number
// in a number column, a date not stored as "yyyy-MM-dd HH:mm:ss"), a Byte, Integer, Long or Boolean out
// of range (6), a Null in a
// primary index (3058), a duplicate key (3022), an orphan child (3201) and the deletion of a parent whose
// relation does not cascade (3200). A Counter field is the table's row id with AUTOINCREMENT: a number is
// never given twice, not even after the row with the highest number was deleted. At most one per table.
class Schema {
public:
    explicit Schema(Database& database)
        : database_(database)
    {}

    void createTable(const TableDef& table);
    void dropTable(const QString& table);
    // Adds a field after the last one (not a Counter, not a primary-index field).
    void addField(const QString& table, const FieldDef& field);
    void createIndex(const QString& table, const IndexDef& index);
    void dropIndex(const QString& table, const QString& index);

    // Changes that rebuild the table, each in one transaction of its own (so none may run inside a
    // Transaction), keeping its rows, its indexes, the relations in which it is the child and those that
    // refer to it; the last Counter number is kept. A change that leaves a row without its parent or breaks
    // an index is refused and leaves the file as it was.
    void renameField(const QString& table, const QString& from, const QString& to);
    void dropField(const QString& table, const QString& field);
    // Gives an existing field a new type or width; values are converted as on store.
    void alterField(const QString& table, const FieldDef& field);
    // Replaces the table's primary index (re-key).
    void setPrimaryIndex(const QString& table, const IndexDef& index);
    void createRelation(const RelationDef& relation);
    void dropRelation(const QString& name);
    // The general form: the table becomes `target` (same name); each field of `target` is filled from the
    // old field named `sourceOf[field]`, or of the same name, or left Null when the old table has none.
    void rebuild(const TableDef& target, const QHash<QString, QString>& sourceOf = {});

    QStringList tables() const;
    bool tableExists(const QString& table) const;
    bool fieldExists(const QString& table, const QString& field) const;
    // The field as the file declares it (type, width), or nothing.
    std::optional<FieldDef> field(const QString& table, const QString& field) const;
    // The fields in their order in the table, of this file or else of an attached one (raises 3078 for a
    // missing table).
    QList<FieldDef> fields(const QString& table) const;
    QList<IndexDef> indexes(const QString& table) const;
    // Every relation of the file.
    QList<RelationDef> relations() const;
    // The relations whose child fields no index of the child leads with (a file made before relations
    // were indexed), and the index that mends one.
    QList<RelationDef> relationsWithoutIndex() const;
    void indexRelation(const RelationDef& relation);
    // The whole definition as the file holds it.
    TableDef table(const QString& table) const;

private:
    QString createSql(const TableDef& table) const;
    void createIndexes(const TableDef& table);
    // The fields of every index stored for the table, the relations' own included.
    QList<QStringList> indexedFields(const QString& table) const;

    Database& database_;
};

} // namespace platform::db
