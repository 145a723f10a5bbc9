#pragma once

// The database layer: encrypted SQLite (SQLCipher) files in place of the old Access engine.
//
// How to use
//   auto db = Workspace::shared().open(path, Installation::value(Installation::QorDatabasePassword));
//   db->attachReadOnly(Paths::dataFile(QStringLiteral("tblFixas.fix")), QStringLiteral("fixas"));
//
//   const FieldDef saldo = FieldDef::of(QStringLiteral("SaldoCredor"), FieldType::Currency);
//   {
//       Transaction transaction(*db); // rolls back unless committed
//       Statement insert(*db, QStringLiteral(R"(INSERT INTO "tblQOR" ("IE", "SaldoCredor") VALUES (?, ?))"));
//       insert.bind(1, ie).bind(2, amount, saldo); // converted for the column: "1.234,56" becomes Currency
//       insert.execute();
//       transaction.commit();
//   }
//
//   // A computed column says its type, so a sum of money comes back as Currency.
//   Value total = db->scalar(QStringLiteral(R"(SELECT SUM("Imposto") FROM "tblDetalhesCFOPs" WHERE
//                            "NroQOR" = ?)"), {nroQor}, FieldType::Currency);
//
//   // Materialised rows with a cursor; updatable over one table.
//   Recordset lines = Recordset::table(db, QStringLiteral("tblDetalhesCFOPs"),
//                                      QStringLiteral(R"("NroQOR" = ? AND PATTERN_MATCH("CFOP", ?))"),
//                                      {nroQor, pattern});
//   for (; !lines.eof(); lines.moveNext()) {
//       Value cfop = lines.field(QStringLiteral("CFOP"));
//   }
//
// Every value reaches SQL as a bound parameter; names of tables and fields are quoted with quoted().
// Beware: SQLite takes a double-quoted name that matches no column for a text literal, so a misspelt
// "Field" is not refused; names come from the schema's own constants, never typed twice.
// Errors are DatabaseError (a platform::Error) with the old engine's numbers. Workspace is the
// process-wide registry of open files; Schema defines and inspects tables; Compaction rewrites a file.

#include "platform/Value.h"
#include "platform/db/FieldDef.h"
#include "platform/db/FileLock.h"

#include <QHash>
#include <QList>
#include <QString>
#include <memory>

struct sqlite3;

namespace platform::db {

class StatementCache;
class TableLayout;

// A table, field or index name as SQL writes it: in double quotes, inner quotes doubled.
QString quoted(const QString& identifier);

// One open connection to one file (move-free; shared through std::shared_ptr so that closing it makes
// every holder fail cleanly with 3420 instead of using a dangling handle).
//
// Opening sets the key with sqlite3_key, in its raw form (CipherKey: derived once per process), and reads
// the schema at once, so a wrong key fails on open; so does a file whose schema does not read (3049).
// Telling a wrong key from a file that is not a database (SQLCipher reports both as "not a database"):
// a missing file is 3024; an empty file, a file whose size is not a whole number of 1024-byte pages, or a
// plain SQLite file (its header "SQLite format 3") is "not a database of this system" (3343); any other
// file that the key does not open is a wrong key (3031), unless it opens in SQLCipher 3's format (the
// earlier engine's, which no installation holds): 3051. A file locked by another process is 3356, and so
// is one that another process is compacting, repairing or upgrading (FileLock, held shared while open).
// The path is always a file name, never read as a URI: "file:x" is the file of that name.
// A connection serves one thread: the engine takes no lock of its own around each call on it (the
// programs use their databases from the user-interface thread alone).
// Every connection has foreign keys on, a rollback journal (no WAL, so a closed file is one whole file),
// a busy timeout, and the PTBR collation and the layer's SQL functions registered.
//
// A connection keeps its compiled statements (StatementCache) and its tables' layouts between calls, so a
// row read or written again costs neither compiling nor reading the schema. Both are forgotten whenever
// the schema changes: through the layer (a definition, an attachment, a rollback) the layer sees it; a
// change by another connection is seen, as the engine sees it, by the next statement that runs here.
class Database {
public:
    struct Options {
        int busyTimeoutMs = 5000;
        bool readOnly = false;
    };

    static std::shared_ptr<Database> open(const QString& path, const QString& key, Options options);
    static std::shared_ptr<Database> open(const QString& path, const QString& key)
    {
        return open(path, key, {});
    }
    // Creates a new file with that key (written at once, so the file is whole); refuses (3204) when the file
    // already exists. An empty key makes an unencrypted file, such as the fixed-table file.
    static std::shared_ptr<Database> create(const QString& path, const QString& key);

    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // Closes the connection; later use raises 3420. Closing twice does nothing.
    void close();
    bool isOpen() const { return handle_ != nullptr; }
    // The path exactly as it was given.
    const QString& path() const { return path_; }

    // Runs one statement with bound parameters and returns the number of rows it changed.
    int execute(const QString& sql, const QList<Value>& parameters = {});
    // The first column of the first row, read as `type` (Null when there is no row).
    Value scalar(const QString& sql, const QList<Value>& parameters, FieldType type);
    std::int64_t lastInsertRowId() const;

    // Attaches another file, unencrypted and read-only, under `schemaName`; its tables are then found by
    // their names as if they were local (after the local ones). A missing file raises 3024.
    void attachReadOnly(const QString& path, const QString& schemaName);
    void detach(const QString& schemaName);

    bool inTransaction() const;
    // The raw handle, for the layer's own classes and for measurements; it stays owned by this object.
    sqlite3* handle() const;

    // The layer's own: the fields of a table of this file or else of an attached one, read once per
    // schema (raises 3078 for a missing table, 3420 when closed).
    std::shared_ptr<const TableLayout> tableLayout(const QString& table);
    // Forgets the kept statements and layouts: for a change of the schema made on the raw handle (one
    // made through the layer is seen by the layer itself).
    void schemaChanged();

private:
    Database(sqlite3* handle, QString path, std::unique_ptr<FileLock> lock);
    static std::shared_ptr<Database> connect(const QString& path, const QString& key, int flags,
                                             Options options);
    // Shared with the statements taken from it, which may outlive the connection.
    const std::shared_ptr<StatementCache>& statementCache() const { return statements_; }

    friend class Transaction;
    friend class Statement;
    sqlite3* handle_;
    QString path_;
    std::unique_ptr<FileLock> lock_;
    int transactionDepth_ = 0;
    std::shared_ptr<StatementCache> statements_;
    QHash<QString, std::shared_ptr<const TableLayout>> layouts_;
    std::uint64_t layoutsGeneration_ = 0;
};

} // namespace platform::db
