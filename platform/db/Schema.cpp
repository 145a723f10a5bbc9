/*
 * Writes table definitions as SQLite DDL and reads them back from what the file stores: columns
 * through the table layout, indexes from sqlite_master and index_info, relations by parsing the
 * stored CREATE TABLE text. Because that text is where relations are kept, the code that writes it
 * and the pattern that parses it must change together. An index's role (primary, relation's own,
 * ordinary) is carried by its stored name. A structural change that touches the CREATE TABLE text,
 * other than adding a field, follows one path: read the definition, edit it in memory, hand it to
 * rebuild(), which copies the rows into a new table and swaps it in.
 */
#include "platform/db/Schema.h"

#include "platform/db/Database.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/Statement.h"
#include "platform/db/TableLayout.h"
#include "platform/db/Transaction.h"

#include <QRegularExpression>
#include <algorithm>
#include <sqlite3.h>

namespace platform::db {

namespace {

// These suffixes are part of the file format: indexes() tells the kinds of index apart by them, so
// a changed suffix would make the indexes of existing files be misread.
const QString primarySuffix = QStringLiteral(".pk");
const QString relationSuffix = QStringLiteral(".fk");

QString fieldList(const QStringList& fields)
{
    QStringList names;
    for (const QString& field : fields) {
        names.append(quoted(field));
    }
    return names.join(QStringLiteral(", "));
}

// Reads back what fieldList() writes: it takes the text between each pair of quotes and turns a
// doubled quote into one. For example "a""b", "c" gives a"b and c. Text outside quotes is ignored,
// and text without quotes gives an empty list.
QStringList unquotedList(const QString& text)
{
    static const QRegularExpression name(QStringLiteral(R"re("((?:[^"]|"")*)")re"));
    QStringList names;
    for (auto match = name.globalMatch(text); match.hasNext();) {
        names.append(match.next().captured(1).replace(QStringLiteral("\"\""), QStringLiteral("\"")));
    }
    return names;
}

// A primary index "Key" of table "T" is stored as "T.Key.pk", an ordinary one as "T.Key", so one
// of each kind can carry the same name in a table.
QString storedIndexName(const QString& table, const IndexDef& index)
{
    return table + u'.' + index.name + (index.primary ? primarySuffix : QString());
}

QString relationIndexName(const RelationDef& relation)
{
    return relation.childTable + u'.' + relation.name + relationSuffix;
}

QString createIndexSql(const QString& stored, const QString& table, const QStringList& fields, bool unique)
{
    return QStringLiteral("CREATE %1INDEX %2 ON %3 (%4)")
        .arg(unique ? QStringLiteral("UNIQUE ") : QString(), quoted(stored), quoted(table),
             fieldList(fields));
}

// True when the index starts with exactly these fields in this order: an index on (A, B, C) leads
// with (A, B), but not with (B) or (B, A). Only such an index lets the engine look rows up by the
// fields alone.
bool leadsWith(const QStringList& indexed, const QStringList& fields)
{
    return indexed.size() >= fields.size() && indexed.mid(0, fields.size()) == fields;
}

bool anyLeadsWith(const QList<QStringList>& indexes, const QStringList& fields)
{
    return std::any_of(indexes.begin(), indexes.end(),
                       [&](const QStringList& indexed) { return leadsWith(indexed, fields); });
}

QStringList fieldsOfIndex(Database& database, const QString& stored)
{
    QStringList fields;
    Statement info(database, QStringLiteral("PRAGMA main.index_info(%1)").arg(quoted(stored)));
    while (info.step()) {
        // Column 2 of index_info is the field's name; the rows come in key order, which
        // leadsWith() relies on.
        fields.append(info.value(2).toText());
    }
    return fields;
}

// Being noreturn, it lets callers use the iterator of a search after the test for end() without
// another branch.
[[noreturn]] void notFound(const QString& what)
{
    throw DatabaseError(errc::ItemNotFound, QStringLiteral("'%1' não foi encontrado.").arg(what));
}

// The CHECK constraints that make the engine refuse what the old engine refused. A stored value of the
// wrong kind (a text that is no number in a number column, a date not in the stored form) is refused too.
QString checks(const FieldDef& field)
{
    const QString name = quoted(field.name);
    // Names each constraint "<field>:<kind>", so a field can carry several and a failure tells
    // which field and which rule refused the value.
    const auto check = [&](const QString& kind, const QString& condition) {
        return QStringLiteral(" CONSTRAINT %1 CHECK (%2)").arg(quoted(field.name + u':' + kind), condition);
    };
    const auto ofType = [&](const char16_t* storage) {
        // typeof() gives 'null' for a Null instead of Null itself, so it must be listed or an
        // empty field would be refused. The other conditions need no such case: they come out Null
        // for a Null, and a CHECK fails only when it is false.
        return check(QStringLiteral("tipo"),
                     QStringLiteral("typeof(%1) IN ('%2', 'null')").arg(name, storage));
    };
    switch (field.type) {
    case FieldType::Text:
        return check(QStringLiteral("vazio"), QStringLiteral("length(%1) > 0").arg(name)) +
               check(QStringLiteral("tamanho"), QStringLiteral("length(%1) <= %2").arg(name).arg(field.size));
    case FieldType::Memo:
        return check(QStringLiteral("vazio"), QStringLiteral("length(%1) > 0").arg(name));
    case FieldType::Byte:
        // Type and range are separate constraints, because a comparison alone does not settle the
        // kind of the value: in SQLite any text sorts above any number, and a fraction such as 1.5
        // also lies between 0 and 255.
        return ofType(u"integer") +
               check(QStringLiteral("faixa"), QStringLiteral("%1 BETWEEN 0 AND 255").arg(name));
    case FieldType::Integer:
        return ofType(u"integer") +
               check(QStringLiteral("faixa"), QStringLiteral("%1 BETWEEN -32768 AND 32767").arg(name));
    case FieldType::Long:
        return ofType(u"integer") + check(QStringLiteral("faixa"),
                                          QStringLiteral("%1 BETWEEN -2147483648 AND 2147483647").arg(name));
    case FieldType::Boolean:
        return ofType(u"integer") + check(QStringLiteral("faixa"), QStringLiteral("%1 IN (-1, 0)").arg(name));
    case FieldType::Currency:
        return ofType(u"integer");
    case FieldType::Double:
    case FieldType::Single: // a whole number is kept as an integer even in a REAL column
        return check(QStringLiteral("tipo"),
                     QStringLiteral("typeof(%1) IN ('real', 'integer', 'null')").arg(name));
    case FieldType::DateTime:
        // GLOB without a star must match the whole text, so a value with the date alone, with
        // fractions of a second or with other separators is refused.
        return check(QStringLiteral("tipo"),
                     QStringLiteral("%1 GLOB '[0-9][0-9][0-9][0-9]-[0-1][0-9]-[0-3][0-9] "
                                    "[0-2][0-9]:[0-5][0-9]:[0-5][0-9]'")
                         .arg(name));
    case FieldType::Counter:
        break;
    }
    return {};
}

// Writes one column of the CREATE TABLE or ADD COLUMN statement. Apart from the Counter, a column
// says nothing here of its key except NOT NULL; uniqueness comes from the index made by
// createIndexes().
QString columnSql(const FieldDef& field, bool ptbrText, bool inPrimary)
{
    // A Counter leaves early, with no CHECK, collation or NOT NULL: SQLite accepts AUTOINCREMENT
    // only on a column declared exactly INTEGER PRIMARY KEY, which makes it the row id and already
    // limits it to integers.
    if (field.type == FieldType::Counter) {
        return quoted(field.name) + QStringLiteral(" INTEGER PRIMARY KEY AUTOINCREMENT");
    }
    QString sql = quoted(field.name) + u' ' + field.declaredType();
    if (field.isText() && ptbrText) {
        sql += QStringLiteral(" COLLATE PTBR");
    }
    // Needed because a unique index in SQLite treats Nulls as different from each other, so it
    // alone would let many rows with a Null key in.
    if (inPrimary) {
        sql += QStringLiteral(" NOT NULL");
    }
    return sql + checks(field);
}

// The same field list serves both sides, so child and parent fields must have the same names. The
// clause order, update before delete, is the one parseRelations() expects; swapped, the delete
// cascade would be lost on reading. Without a clause SQLite refuses the change to a parent that
// still has children.
QString relationSql(const RelationDef& relation)
{
    QString sql = QStringLiteral("CONSTRAINT %1 FOREIGN KEY (%2) REFERENCES %3 (%2)")
                      .arg(quoted(relation.name), fieldList(relation.fields), quoted(relation.parentTable));
    if (relation.cascadeUpdate) {
        sql += QStringLiteral(" ON UPDATE CASCADE");
    }
    if (relation.cascadeDelete) {
        sql += QStringLiteral(" ON DELETE CASCADE");
    }
    return sql;
}

// The relations of a table as its CREATE statement (always written by this class) declares them.
QList<RelationDef> parseRelations(const QString& table, const QString& createSql)
{
    // Groups: 1 name, 2 child fields, 3 parent, 4 parent fields, 5 and 6 the optional cascades.
    // Group 4 is not read, since it repeats group 2. The CHECK constraints of the columns also
    // start with CONSTRAINT but do not match, as FOREIGN KEY must follow the name.
    static const QRegularExpression form(QStringLiteral(
        R"re(CONSTRAINT ("(?:[^"]|"")*") FOREIGN KEY \(([^)]*)\) REFERENCES ("(?:[^"]|"")*") \(([^)]*)\)( ON UPDATE CASCADE)?( ON DELETE CASCADE)?)re"));
    QList<RelationDef> relations;
    for (auto match = form.globalMatch(createSql); match.hasNext();) {
        const auto found = match.next();
        // For CONSTRAINT "R" FOREIGN KEY ("A", "B") REFERENCES "P" ("A", "B") ON DELETE CASCADE
        // this gives name R, parent P, fields A and B, cascadeUpdate false and cascadeDelete true.
        // An absent optional group is captured as empty text.
        relations.append({unquotedList(found.captured(1)).value(0), unquotedList(found.captured(3)).value(0),
                          table, unquotedList(found.captured(2)), !found.captured(5).isEmpty(),
                          !found.captured(6).isEmpty()});
    }
    return relations;
}

std::optional<IndexDef> primaryOf(const TableDef& table)
{
    for (const IndexDef& index : table.indexes) {
        if (index.primary) {
            return index;
        }
    }
    return std::nullopt;
}

[[noreturn]] void refuseInTransaction()
{
    throw DatabaseError(
        errc::InvalidArgument,
        QStringLiteral("A estrutura de uma tabela não pode ser refeita dentro de uma transação."));
}

} // namespace

// Gives the CREATE TABLE text with columns first and foreign keys after them, as SQL's grammar
// requires. Indexes are not in it; the caller must run createIndexes() afterwards, or the primary
// key would not be unique.
QString Schema::createSql(const TableDef& table) const
{
    const auto primary = primaryOf(table);
    // A table has one row id, and each Counter claims it, so a second is refused here with a clear
    // message before SQLite sees the statement.
    if (std::count_if(table.fields.begin(), table.fields.end(),
                      [](const FieldDef& field) { return field.type == FieldType::Counter; }) > 1) {
        throw DatabaseError(
            errc::InvalidArgument,
            QStringLiteral("A tabela '%1' tem mais de um campo de numeração automática.").arg(table.name));
    }
    QStringList parts;
    for (const FieldDef& field : table.fields) {
        parts.append(columnSql(field, table.ptbrText, primary && primary->fields.contains(field.name)));
    }
    for (const RelationDef& relation : table.relations) {
        parts.append(relationSql(relation));
    }
    return QStringLiteral("CREATE TABLE %1 (%2)").arg(quoted(table.name), parts.join(QStringLiteral(", ")));
}

// Makes the table's own indexes first, then one for each relation that none of them serves. With
// an index on (A, B), a relation on (A) needs nothing more, while a relation on (B) gets its own.
void Schema::createIndexes(const TableDef& table)
{
    QList<QStringList> indexed;
    for (const IndexDef& index : table.indexes) {
        database_.execute(createIndexSql(storedIndexName(table.name, index), table.name, index.fields,
                                         index.primary || index.unique));
        indexed.append(index.fields);
    }
    for (const RelationDef& relation : table.relations) {
        if (!anyLeadsWith(indexed, relation.fields)) {
            indexRelation(relation);
            // Counts the new index too, so a second relation on the same fields shares it.
            indexed.append(relation.fields);
        }
    }
}

// Never unique, since many child rows may refer to one parent row.
void Schema::indexRelation(const RelationDef& relation)
{
    database_.execute(
        createIndexSql(relationIndexName(relation), relation.childTable, relation.fields, false));
}

QList<QStringList> Schema::indexedFields(const QString& table) const
{
    // Unlike indexes(), this keeps the relations' own indexes and the ones SQLite makes itself,
    // because each of them can serve a relation whatever its name.
    Statement list(database_, QStringLiteral("SELECT name FROM main.sqlite_master WHERE type = 'index' "
                                             "AND tbl_name = ?"));
    list.bind(1, table);
    QList<QStringList> indexes;
    while (list.step()) {
        indexes.append(fieldsOfIndex(database_, list.value(0).toText()));
    }
    return indexes;
}

QList<RelationDef> Schema::relationsWithoutIndex() const
{
    QList<RelationDef> missing;
    for (const RelationDef& relation : relations()) {
        if (!anyLeadsWith(indexedFields(relation.childTable), relation.fields)) {
            missing.append(relation);
        }
    }
    return missing;
}

// The table and its indexes are made in one transaction, committed only once the last index
// stands, so a failing index cannot leave a table without its key.
void Schema::createTable(const TableDef& table)
{
    Transaction transaction(database_);
    database_.execute(createSql(table));
    createIndexes(table);
    transaction.commit();
}

// SQLite drops the table's indexes with it. While foreign keys are on it also deletes the rows
// first, so children that refer to them are cascaded or make the drop fail.
void Schema::dropTable(const QString& table)
{
    database_.execute(QStringLiteral("DROP TABLE %1").arg(quoted(table)));
}

void Schema::addField(const QString& table, const FieldDef& field)
{
    if (!tableExists(table)) {
        throw DatabaseError(errc::TableNotFound,
                            QStringLiteral("A tabela '%1' não foi encontrada.").arg(table));
    }
    // SQLite cannot add a PRIMARY KEY column to an existing table.
    if (field.type == FieldType::Counter) {
        throw DatabaseError(errc::InvalidArgument,
                            QStringLiteral("Um campo de numeração automática não pode ser acrescentado."));
    }
    // The new column takes the collation of the table's existing text columns. It is never NOT
    // NULL: the rows already there get a Null in it, which its CHECK constraints let pass.
    database_.execute(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2")
                          .arg(quoted(table), columnSql(field, this->table(table).ptbrText, false)));
}

// An ordinary index is added in place. A primary one goes through a rebuild, because the NOT NULL
// of its fields is part of the CREATE TABLE text.
void Schema::createIndex(const QString& table, const IndexDef& index)
{
    if (index.primary) {
        setPrimaryIndex(table, index);
        return;
    }
    // A definition with one index and no relations makes createIndexes() write just that index.
    createIndexes({table, {}, {index}, {}, true});
}

void Schema::dropIndex(const QString& table, const QString& index)
{
    // The listed definition is looked up because only its primary flag tells which stored name to
    // drop. The relations' own indexes are not in the list, so their names end in notFound().
    for (const IndexDef& existing : indexes(table)) {
        if (existing.name == index) {
            database_.execute(QStringLiteral("DROP INDEX %1").arg(quoted(storedIndexName(table, existing))));
            return;
        }
    }
    notFound(index);
}

// Changes the name in the field, the indexes and the child relations of the definition before
// rebuilding, so that the new table's indexes and foreign keys name a column that exists.
void Schema::renameField(const QString& table, const QString& from, const QString& to)
{
    TableDef target = this->table(table);
    const auto found = std::find_if(target.fields.begin(), target.fields.end(),
                                    [&](const FieldDef& field) { return field.name == from; });
    if (found == target.fields.end()) {
        notFound(from);
    }
    found->name = to;
    for (IndexDef& index : target.indexes) {
        // The pattern is anchored and escaped to replace whole names only: renaming "Cod" leaves
        // "Codigo" alone, and a dot in a name is not taken for any character.
        index.fields.replaceInStrings(
            QRegularExpression(QStringLiteral("^%1$").arg(QRegularExpression::escape(from))), to);
    }
    for (RelationDef& relation : target.relations) {
        relation.fields.replaceInStrings(
            QRegularExpression(QStringLiteral("^%1$").arg(QRegularExpression::escape(from))), to);
    }
    // The map goes from new name to old. Without it rebuild() would look for the new name in the
    // old table, find none and leave the column Null.
    rebuild(target, {{to, from}});
}

void Schema::dropField(const QString& table, const QString& field)
{
    TableDef target = this->table(table);
    const auto found = std::find_if(target.fields.begin(), target.fields.end(),
                                    [&](const FieldDef& existing) { return existing.name == field; });
    if (found == target.fields.end()) {
        notFound(field);
    }
    const bool indexed = std::any_of(target.indexes.begin(), target.indexes.end(),
                                     [&](const IndexDef& index) { return index.fields.contains(field); });
    const bool related =
        std::any_of(target.relations.begin(), target.relations.end(),
                    [&](const RelationDef& relation) { return relation.fields.contains(field); });
    // Checked before anything is changed: a rebuild without the field would fail anyway when it
    // wrote an index or foreign key that still names it.
    if (indexed || related) {
        throw DatabaseError(
            errc::FieldInIndex,
            QStringLiteral("O campo '%1' faz parte de um índice ou de uma relação.").arg(field));
    }
    target.fields.erase(found);
    rebuild(target);
}

void Schema::alterField(const QString& table, const FieldDef& field)
{
    TableDef target = this->table(table);
    const auto found = std::find_if(target.fields.begin(), target.fields.end(),
                                    [&](const FieldDef& existing) { return existing.name == field.name; });
    if (found == target.fields.end()) {
        notFound(field.name);
    }
    *found = field;
    // Rows are copied through the new definition, so a value that does not fit the new type or
    // width fails the copy and the old table stays.
    rebuild(target);
}

// Removes any primary index from the definition and puts the given one in its place. Rows with a
// Null in the new key stop the copy at NOT NULL; duplicate keys stop it later, when the unique
// index is made.
void Schema::setPrimaryIndex(const QString& table, const IndexDef& index)
{
    TableDef target = this->table(table);
    target.indexes.erase(std::remove_if(target.indexes.begin(), target.indexes.end(),
                                        [](const IndexDef& existing) { return existing.primary; }),
                         target.indexes.end());
    IndexDef primary = index;
    // Set here whatever the caller passed, since the stored name, the uniqueness and the NOT NULL
    // columns all follow from these flags.
    primary.primary = true;
    primary.unique = true;
    target.indexes.prepend(primary);
    rebuild(target);
}

// SQLite cannot add a foreign key to an existing table, so the child is rebuilt with one more
// relation. Child rows without a parent make the rebuild's check refuse it.
void Schema::createRelation(const RelationDef& relation)
{
    const QList<RelationDef> existing = relations();
    // Relation names must be unique in the whole file, not just in the child table, because
    // dropRelation() finds a relation by name alone.
    if (std::any_of(existing.begin(), existing.end(),
                    [&](const RelationDef& other) { return other.name == relation.name; })) {
        throw DatabaseError(errc::ObjectExists,
                            QStringLiteral("A relação '%1' já existe.").arg(relation.name));
    }
    // Must be tested here: SQLite accepts a foreign key to a table that does not exist and
    // complains only when rows are written.
    if (!tableExists(relation.parentTable)) {
        throw DatabaseError(errc::TableNotFound,
                            QStringLiteral("A tabela '%1' não foi encontrada.").arg(relation.parentTable));
    }
    TableDef child = table(relation.childTable);
    child.relations.append(relation);
    rebuild(child);
}

void Schema::dropRelation(const QString& name)
{
    for (const RelationDef& relation : relations()) {
        if (relation.name == name) {
            TableDef child = table(relation.childTable);
            child.relations.removeAll(relation);
            // The relation's own index is not dropped explicitly: it goes with the old table, and
            // createIndexes() no longer sees a relation that needs it.
            rebuild(child);
            return;
        }
    }
    notFound(name);
}

// Makes the new table under a temporary name, copies the rows, drops the old table, renames the
// new one and recreates the indexes. The order matters: the old rows must be copied before the
// drop, and both the table name and the index names are free only after it.
void Schema::rebuild(const TableDef& target, const QHash<QString, QString>& sourceOf)
{
    if (database_.inTransaction()) {
        refuseInTransaction();
    }
    const TableDef old = table(target.name);
    const QString temporary = target.name + QStringLiteral(".novo");
    // Foreign keys must be off while the old table is dropped (or its children would cascade away); the
    // check below stands in for them, inside the same transaction.
    database_.execute(QStringLiteral("PRAGMA foreign_keys = OFF"));
    try {
        Transaction transaction(database_);
        // Read before the drop, because DROP TABLE also removes the table's row from
        // sqlite_sequence.
        const Value lastCounter = database_.scalar(
            QStringLiteral("SELECT seq FROM sqlite_sequence WHERE name = ?"), {target.name}, FieldType::Long);
        TableDef copy = target;
        copy.name = temporary;
        database_.execute(createSql(copy));

        QStringList sources;
        QList<FieldDef> targets;
        for (const FieldDef& field : target.fields) {
            // With sourceOf {B: A}, field B is read from the old A. A field whose source the old
            // table lacks is left out of both lists and so stays Null in the copied rows. The two
            // lists grow together, so a position means the same column in the SELECT and in the
            // INSERT.
            const QString source = sourceOf.value(field.name, field.name);
            if (std::any_of(old.fields.begin(), old.fields.end(),
                            [&](const FieldDef& existing) { return existing.name == source; })) {
                sources.append(source);
                targets.append(field);
            }
        }
        QStringList targetNames;
        for (const FieldDef& field : targets) {
            targetNames.append(field.name);
        }
        // With no field to copy the statements would have empty column lists; the new table then
        // starts without rows. The block also ends both statements before the DROP, which SQLite
        // refuses while the table is still being read.
        if (!targets.isEmpty()) {
            Statement read(database_,
                           QStringLiteral("SELECT %1 FROM %2").arg(fieldList(sources), quoted(old.name)));
            Statement write(database_, QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                           .arg(quoted(temporary), fieldList(targetNames),
                                                QStringList(targets.size(), QStringLiteral("?")).join(u',')));
            while (read.step()) {
                for (int column = 0; column < targets.size(); ++column) {
                    // Binds with the new field definition, so the value is stored by its new type
                    // and the new table's checks judge it.
                    write.bind(column + 1, read.value(column), targets[column]);
                }
                write.execute();
                write.reset();
            }
        }
        // Other tables name this one as parent by text only, so their foreign keys survive the
        // drop and point at the new table once it has taken the name.
        database_.execute(QStringLiteral("DROP TABLE %1").arg(quoted(old.name)));
        database_.execute(
            QStringLiteral("ALTER TABLE %1 RENAME TO %2").arg(quoted(temporary), quoted(target.name)));
        createIndexes(target);
        // Copying sets the counter only to the highest row present. If 10 was given and then
        // deleted, leaving 9, the copy gives 9 and max(9, 10) restores 10. An empty table has no
        // sequence row at all, so the UPDATE changes nothing and the row is inserted.
        if (!lastCounter.isNull() &&
            database_.execute(QStringLiteral("UPDATE sqlite_sequence SET seq = max(seq, ?) "
                                             "WHERE name = ?"),
                              {lastCounter, target.name}) == 0) {
            database_.execute(QStringLiteral("INSERT INTO sqlite_sequence (name, seq) VALUES (?, ?)"),
                              {target.name, lastCounter});
        }
        Statement orphans(database_, QStringLiteral("PRAGMA foreign_key_check"));
        if (orphans.step()) {
            throw DatabaseError(errc::RelatedRecordRequired,
                                QStringLiteral("A alteração da tabela '%1' deixaria registros sem o registro "
                                               "relacionado.")
                                    .arg(target.name));
        }
        transaction.commit();
    } catch (...) {
        database_.execute(QStringLiteral("PRAGMA foreign_keys = ON"));
        throw;
    }
    database_.execute(QStringLiteral("PRAGMA foreign_keys = ON"));
}

QStringList Schema::tables() const
{
    // Leaves out SQLite's own tables, such as the sqlite_sequence that AUTOINCREMENT creates.
    Statement statement(database_, QStringLiteral("SELECT name FROM main.sqlite_master WHERE type = 'table' "
                                                  "AND substr(name, 1, 7) <> 'sqlite_' ORDER BY rowid"));
    QStringList names;
    while (statement.step()) {
        names.append(statement.value(0).toText());
    }
    return names;
}

// The comparison is exact, case included, although SQLite itself finds tables without regard to
// case.
bool Schema::tableExists(const QString& table) const
{
    return !database_
                .scalar(QStringLiteral("SELECT 1 FROM main.sqlite_master WHERE type = 'table' AND name = ?"),
                        {table}, FieldType::Long)
                .isNull();
}

bool Schema::fieldExists(const QString& table, const QString& field) const
{
    return this->field(table, field).has_value();
}

std::optional<FieldDef> Schema::field(const QString& table, const QString& field) const
{
    // Asked first because fields() raises an error for a missing table, while this method answers
    // with nothing. It looks in the main file only, so a field of an attached table is not found
    // here.
    if (!tableExists(table)) {
        return std::nullopt;
    }
    for (const FieldDef& existing : fields(table)) {
        if (existing.name == field) {
            return existing;
        }
    }
    return std::nullopt;
}

QList<FieldDef> Schema::fields(const QString& table) const
{
    return database_.tableLayout(table)->fields.fields();
}

QList<IndexDef> Schema::indexes(const QString& table) const
{
    // An index SQLite makes itself has no SQL text, which is how it is left out.
    Statement list(database_, QStringLiteral("SELECT name, sql FROM main.sqlite_master WHERE type = 'index' "
                                             "AND tbl_name = ? AND sql IS NOT NULL ORDER BY rowid"));
    list.bind(1, table);
    QList<IndexDef> indexes;
    const QString prefix = table + u'.';
    while (list.step()) {
        const QString stored = list.value(0).toText();
        if (!stored.startsWith(prefix) || stored.endsWith(relationSuffix)) {
            continue;
        }
        IndexDef index;
        index.primary = stored.endsWith(primarySuffix);
        // Undoes storedIndexName(): for table "T" and "T.Key.pk" (8 characters) it skips the
        // prefix of 2 and takes 8 - 2 - 3 = 3 characters, "Key".
        index.name = stored.mid(prefix.size(),
                                stored.size() - prefix.size() - (index.primary ? primarySuffix.size() : 0));
        index.unique =
            list.value(1).toText().startsWith(QStringLiteral("CREATE UNIQUE"), Qt::CaseInsensitive);
        index.fields = fieldsOfIndex(database_, stored);
        indexes.append(index);
    }
    // Puts the primary index first and keeps the others in the order they were stored.
    std::stable_partition(indexes.begin(), indexes.end(),
                          [](const IndexDef& index) { return index.primary; });
    return indexes;
}

QList<RelationDef> Schema::relations() const
{
    Statement statement(database_,
                        QStringLiteral("SELECT name, sql FROM main.sqlite_master WHERE type = 'table' "
                                       "AND substr(name, 1, 7) <> 'sqlite_' ORDER BY rowid"));
    QList<RelationDef> relations;
    while (statement.step()) {
        relations.append(parseRelations(statement.value(0).toText(), statement.value(1).textOrEmpty()));
    }
    return relations;
}

// Gathers the definition that the changing methods edit and pass to rebuild(). Whatever is not
// read here is lost from the table at the next rebuild.
TableDef Schema::table(const QString& table) const
{
    TableDef definition{table, fields(table), indexes(table), {}, true};
    definition.relations = parseRelations(
        table,
        database_
            .scalar(QStringLiteral("SELECT sql FROM main.sqlite_master WHERE type = 'table' AND name = ?"),
                    {table}, FieldType::Memo)
            .textOrEmpty());
    // The first text field decides for the table, because columnSql() gives the same collation to
    // all of them. A table without text fields keeps the default, true.
    for (const FieldDef& field : definition.fields) {
        if (field.isText()) {
            const char* collation = nullptr;
            sqlite3_table_column_metadata(database_.handle(), "main", table.toUtf8().constData(),
                                          field.name.toUtf8().constData(), nullptr, &collation, nullptr,
                                          nullptr, nullptr);
            definition.ptbrText =
                collation != nullptr && QByteArray(collation).compare("PTBR", Qt::CaseInsensitive) == 0;
            break;
        }
    }
    return definition;
}

} // namespace platform::db
