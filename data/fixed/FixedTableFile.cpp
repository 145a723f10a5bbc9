/*
 * Builds an SQLite file from table sources that have already been checked, then moves it into
 * place. write refuses repeated table names, makes a temporary folder and calls build, which
 * creates the database and runs fill on each source inside one transaction. definitionOf turns a
 * source's columns into the database layer's definition, which fill uses both to create the table
 * and to bind its cells. Whatever step fails, the error leaves before the rename.
 */
#include "data/fixed/FixedTableFile.h"

#include "platform/Error.h"
#include "platform/db/Database.h"
#include "platform/db/FieldDef.h"
#include "platform/db/Schema.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <filesystem>

namespace FixedTables {

namespace {

using platform::Value;
using platform::db::Database;
using platform::db::FieldDef;
using platform::db::quoted;

const QString FileErrorSource = QStringLiteral("FixedTables.FixedTableFile");

// Puts the context in front of the layer's message, as in "tblEstados.tsv, linha 3: ...". The
// error's own code is replaced by PathFileAccess, so callers see one code for these failures.
[[noreturn]] void fail(const QString& what, const platform::Error& error)
{
    throw platform::Error(platform::errc::PathFileAccess, FileErrorSource,
                          QStringLiteral("%1: %2").arg(what, error.message()));
}

// The table as the layer defines it: the source's declared types, its key as the primary index, text
// without collation (the file is read by both programs and by the tax office's own tools).
platform::db::TableDef definitionOf(const TableSource& table)
{
    platform::db::TableDef definition{.name = table.name(), .fields = {}, .indexes = {}, .relations = {}, .ptbrText = false};
    QStringList key;
    for (const Column& column : table.columns()) {
        const auto field = FieldDef::fromDeclaredType(column.name, column.declaredType);
        if (!field) {
            throw platform::Error(
                platform::errc::PathFileAccess, FileErrorSource,
                QStringLiteral("%1: tipo desconhecido \"%2\"").arg(table.fileName(), column.declaredType));
        }
        // Fields keep the order of the source's columns; fill pairs cells with fields by position
        // and depends on it.
        definition.fields.append(*field);
        if (column.key) {
            key.append(column.name);
        }
    }
    // Key columns are gathered in header order into one index, so two of them make a composite
    // key. A table without key columns gets no index.
    if (!key.isEmpty()) {
        definition.indexes.append({.name = QStringLiteral("PrimaryKey"), .fields = key, .primary = true, .unique = true});
    }
    return definition;
}

// The narrowing to 32 bits loses nothing for cells from TableSource::read, which refuses numbers
// outside that range. A missing cell becomes a null, not an empty text.
Value valueOf(const Cell& cell)
{
    if (const auto* number = std::get_if<qint64>(&cell)) {
        return Value(static_cast<std::int32_t>(*number));
    }
    if (const auto* text = std::get_if<QString>(&cell)) {
        return Value(*text);
    }
    return Value::null();
}

void fill(Database& db, const TableSource& table)
{
    const platform::db::TableDef definition = definitionOf(table);
    try {
        platform::db::Schema(db).createTable(definition);
    } catch (const platform::Error& error) {
        fail(table.fileName() + QStringLiteral(": a tabela não pôde ser criada"), error);
    }
    QStringList names;
    QStringList parameters;
    for (const FieldDef& field : definition.fields) {
        names.append(quoted(field.name));
        parameters.append(QStringLiteral("?"));
    }
    // One statement serves all the rows. Two columns give two quoted names and "VALUES (?, ?)";
    // the values themselves are bound, never pasted into the SQL.
    platform::db::Statement insert(db, QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                           .arg(quoted(table.name()), names.join(QStringLiteral(", ")),
                                                parameters.join(QStringLiteral(", "))));
    for (const Row& row : table.rows()) {
        try {
            // SQLite doesn't accept new bindings on a statement that is still in the middle of a
            // run, so it is reset before each row.
            insert.reset();
            for (int i = 0; i < row.cells.size(); ++i) {
                // Parameters count from 1 and cells from 0. The reader gives each row as many
                // cells as there are columns, which keeps the field index in range.
                insert.bind(i + 1, valueOf(row.cells[i]), definition.fields[i]);
            }
            insert.execute();
        } catch (const platform::Error& error) {
            fail(QStringLiteral("%1, linha %2").arg(table.fileName()).arg(row.line), error);
        }
    }
}

void build(const QString& path, const QList<TableSource>& tables)
{
    std::shared_ptr<Database> db;
    try {
        db = Database::create(path, QString());
    } catch (const platform::Error& error) {
        fail(QStringLiteral("%1: o arquivo não pôde ser criado").arg(path), error);
    }
    {
        // One transaction spans all the tables. An exception from fill leaves this block before
        // the commit, and the block's end closes the transaction before the integrity check.
        platform::db::Transaction transaction(*db);
        for (const TableSource& table : tables) {
            fill(*db, table);
        }
        transaction.commit();
    }
    if (db->scalar(QStringLiteral("PRAGMA integrity_check"), {}, platform::db::FieldType::Memo).textOrEmpty() != u"ok") {
        throw platform::Error(
            platform::errc::PathFileAccess, FileErrorSource,
            QStringLiteral("%1: o arquivo gerado não passou na verificação de integridade").arg(path));
    }
    // The database is closed before write changes the file's permissions and moves it.
    db->close();
}

} // namespace

void FixedTableFile::write(const QString& path, const QList<TableSource>& tables)
{
    // Each pair is compared once, ignoring case as SQLite does for table names: "tblEstados" and
    // "TBLESTADOS" would collide. This comes before anything is created on disk.
    for (qsizetype i = 0; i < tables.size(); ++i) {
        for (qsizetype j = 0; j < i; ++j) {
            if (tables[i].name().compare(tables[j].name(), Qt::CaseInsensitive) == 0)
                throw platform::Error(platform::errc::FileAlreadyExists, FileErrorSource,
                                      QStringLiteral("a tabela %1 aparece duas vezes").arg(tables[i].name()));
        }
    }

    // A folder of its own beside the target, so the final rename stays within one file system and the
    // layer creates the file under a name nobody else holds; the folder goes with whatever is left in it.
    const QFileInfo target(path);
    QTemporaryDir scratchDir(target.absoluteDir().filePath(target.fileName() + QStringLiteral(".XXXXXX")));
    if (!scratchDir.isValid())
        throw platform::Error(platform::errc::PathFileAccess, FileErrorSource,
                              QStringLiteral("%1: não foi possível criar a pasta temporária (%2)")
                                  .arg(path, scratchDir.errorString()));
    const QString scratch = scratchDir.filePath(target.fileName());
    build(scratch, tables);

    // The permissions change under the temporary name, so the target's name never refers to a
    // writable copy of the new file.
    if (!QFile::setPermissions(scratch, QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther))
        throw platform::Error(platform::errc::PathFileAccess, FileErrorSource,
                              QStringLiteral("%1: não foi possível torná-lo somente leitura").arg(path));
    std::error_code error;
    // This rename replaces an existing target, which QFile::rename refuses to do. The overload
    // with an error code doesn't throw for a failed move, so the failure can be reported as a
    // platform::Error below.
    std::filesystem::rename(QFile::encodeName(scratch).toStdString(),
                            QFile::encodeName(target.absoluteFilePath()).toStdString(), error);
    if (error)
        throw platform::Error(platform::errc::PathFileAccess, FileErrorSource,
                              QStringLiteral("%1: não foi possível substituir o arquivo (%2)")
                                  .arg(path, QString::fromStdString(error.message())));
}

} // namespace FixedTables
