/*
 * Exercises Database on real files: creating, opening, keying, attaching, locking, transactions
 * and closing. Two views are set against each other, the layer's own calls and a bare engine
 * connection or the raw bytes, so an error shared by the layer's writing and reading cannot hide.
 * Helpers prepare plain, foreign and damaged files, and errorNumber turns the expected exceptions
 * into numbers to compare. Connections are often temporaries or held in inner blocks, because many
 * checks need the file released before it is opened again.
 */
#include "DbTesting.h"
#include "platform/db/CipherKey.h"
#include "platform/db/Database.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/Recordset.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <sqlite3.h>

namespace platform::db::test {
namespace {

// ASSERT_TRUE leaves only this helper, not the calling test. The file is flushed and closed when
// the QFile goes out of scope.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// An unencrypted file with one table, as the fixed-table file is.
void writePlainDatabase(const QString& path)
{
    auto fixed = Database::create(path, QString());
    Schema(*fixed).createTable(
        {QStringLiteral("tblEstados"),
         {FieldDef::text(QStringLiteral("Código"), 2), FieldDef::text(QStringLiteral("Sigla"), 2)},
         {},
         {},
         false});
    // Two rows, so that a lookup by code has to pick the right one: '35' gives SP, '33' gives RJ.
    fixed->execute(QStringLiteral(R"(INSERT INTO "tblEstados" VALUES ('35', 'SP'), ('33', 'RJ'))"));
}

// A connection of the engine alone, keyed with the password as the engine itself takes it.
class EngineConnection {
public:
    // The key has to be set straight after opening, before any statement touches the file, so the
    // set-up SQL runs last. Failures are recorded as test failures and nothing is thrown. Used as
    // a temporary, the object does all its work and closes the file within one statement.
    EngineConnection(const QString& path, const QString& password, const char* setUp = "")
    {
        EXPECT_EQ(sqlite3_open_v2(path.toUtf8().constData(), &handle_,
                                  SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr),
                  SQLITE_OK);
        const QByteArray key = password.toUtf8();
        EXPECT_EQ(sqlite3_key(handle_, key.constData(), static_cast<int>(key.size())), SQLITE_OK);
        execute(setUp);
    }
    ~EngineConnection() { sqlite3_close_v2(handle_); }
    // The handle has one owner; a copy would close it a second time.
    EngineConnection(const EngineConnection&) = delete;
    EngineConnection& operator=(const EngineConnection&) = delete;

    void execute(const char* sql)
    {
        // The engine allocates the message and the caller must free it, after it has been printed.
        // It stays null on success, which sqlite3_free accepts.
        char* message = nullptr;
        EXPECT_EQ(sqlite3_exec(handle_, sql, nullptr, nullptr, &message), SQLITE_OK)
            << (message ? message : "");
        sqlite3_free(message);
    }

private:
    sqlite3* handle_ = nullptr;
};

// A file of the given schema row, written over the schema of a file that the layer made.
void writeDamagedSchema(const QString& path, const QString& setSchemaRow)
{
    // The connection closes when the helper returns, so the next open has to parse the damaged
    // schema from the file.
    auto database = Database::create(path, testKey());
    database->execute(QStringLiteral("CREATE TABLE t1 (a INT_LONG)"));
    // The second table exists for the damage that renames t2 to t1 and so leaves two tables of one
    // name.
    database->execute(QStringLiteral("CREATE TABLE t2 (b INT_LONG)"));
    // Without this setting SQLite refuses ordinary statements that change sqlite_master.
    database->execute(QStringLiteral("PRAGMA writable_schema = ON"));
    database->execute(setSchemaRow);
}

using DatabaseTest = DbTest;

TEST_F(DatabaseTest, RunsOnTheMaintainedEngineBuiltAsTheLayerNeedsIt)
{
    auto database = createDatabase();
    // Both versions are compared exactly, so a change of engine has to be acknowledged here.
    EXPECT_EQ(database->scalar(QStringLiteral("SELECT sqlite_version()"), {}, FieldType::Memo),
              Value(u"3.46.1"));
    EXPECT_EQ(database->scalar(QStringLiteral("PRAGMA cipher_version"), {}, FieldType::Memo),
              Value(u"4.6.1 community"));
    // Deleted rows are overwritten in the file; temporary tables stay in memory, never in clear on disk.
    for (const char* option : {"HAS_CODEC", "SECURE_DELETE", "TEMP_STORE=2", "ENABLE_COLUMN_METADATA"}) {
        // SQLite accepts the option names without their SQLITE_ prefix.
        EXPECT_TRUE(sqlite3_compileoption_used(option)) << option;
    }
    // The compile option only sets a default; this reads the value in force on the layer's
    // connection.
    EXPECT_EQ(database->scalar(QStringLiteral("PRAGMA secure_delete"), {}, FieldType::Long), Value(1));
}

TEST_F(DatabaseTest, FilesAreTheEnginesOwnFormatOpenedByThePasswordAlone)
{
    // The formats are checked in both directions: the engine adds a row to the layer's file, and
    // the layer later reads a file the engine made alone. Each connection is a temporary that is
    // gone by the end of its statement.
    createDatabase(QStringLiteral("camada.qor"))->execute(QStringLiteral("CREATE TABLE t (a INT_LONG)"));
    EngineConnection(path(QStringLiteral("camada.qor")), testKey(), "INSERT INTO t VALUES (7)");
    EngineConnection(path(QStringLiteral("motor.qor")), testKey(),
                     "CREATE TABLE t (a); INSERT INTO t VALUES (8)");

    EXPECT_EQ(Database::open(path(QStringLiteral("camada.qor")), testKey())
                  ->scalar(QStringLiteral("SELECT a FROM t"), {}, FieldType::Long),
              Value(7));
    // The engine's table declares no column type; the FieldType passed in decides how the 8 is
    // read.
    EXPECT_EQ(Database::open(path(QStringLiteral("motor.qor")), testKey())
                  ->scalar(QStringLiteral("SELECT a FROM t"), {}, FieldType::Long),
              Value(8));
    EXPECT_EQ(
        errorNumber([&] { Database::open(path(QStringLiteral("motor.qor")), QStringLiteral("outra")); }),
        errc::InvalidPassword);
}

// A fresh key is the file's own raw key, as the engine takes one: nothing is derived from it, and the
// file is encrypted all the same; no other key, fresh or the installation's, opens it.
TEST_F(DatabaseTest, AFreshKeyIsTheRawKeyOfItsFileAlone)
{
    const QString key = CipherKey::fresh();
    // Two calls must differ, otherwise separate files would share a key.
    EXPECT_NE(CipherKey::fresh(), key);
    Database::create(path(), key)->execute(QStringLiteral("CREATE TABLE t (a INT_LONG)"));
    // The bare engine gets the same key text. If the layer altered the key before using it, this
    // insert would fail.
    EngineConnection(path(), key, "INSERT INTO t VALUES (7)");

    QFile file(path());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // An unencrypted SQLite file starts with these 15 characters and a zero byte.
    EXPECT_NE(file.read(15), QByteArray("SQLite format 3")) << "the file must be encrypted";
    EXPECT_EQ(Database::open(path(), key)->scalar(QStringLiteral("SELECT a FROM t"), {}, FieldType::Long),
              Value(7));
    // One wrong key has the form of a fresh key and the other is an ordinary password, so both
    // kinds are shown to be refused.
    for (const QString& other : {CipherKey::fresh(), testKey()}) {
        EXPECT_EQ(errorNumber([&] { Database::open(path(), other); }), errc::InvalidPassword);
    }

    // Encrypted anew under another key, the file opens with that one only.
    const QString next = CipherKey::fresh();
    // The temporary connection lives until the end of the full expression, so the reference stays
    // valid during the rekey and the file is free for the opens that follow.
    CipherKey::rekey(*Database::open(path(), key), next);
    EXPECT_EQ(errorNumber([&] { Database::open(path(), key); }), errc::InvalidPassword);
    EXPECT_EQ(Database::open(path(), next)->scalar(QStringLiteral("SELECT a FROM t"), {}, FieldType::Long),
              Value(7));
}

TEST_F(DatabaseTest, CreatesAnEncryptedFileThatReopensWithItsKeyOnly)
{
    {
        // The block releases the connection before the raw bytes are examined.
        auto database = createDatabase();
        EXPECT_GT(QFileInfo(path()).size(), 0) << "a new file is written at once";
        database->execute(QStringLiteral("CREATE TABLE t (a TEXT_MEMO)"));
        database->execute(QStringLiteral("INSERT INTO t VALUES (?)"), {QStringLiteral("Olá")});
    }
    QFile file(path());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_NE(file.read(15), QByteArray("SQLite format 3")) << "the file must be encrypted";
    EXPECT_EQ(file.size() % 1024, 0);

    auto database = Database::open(path(), testKey());
    EXPECT_EQ(database->scalar(QStringLiteral("SELECT a FROM t"), {}, FieldType::Memo),
              Value(QStringLiteral("Olá")));
    // SQLite does not store this setting in the file and normally starts with it off, so a 1 after
    // reopening shows that it holds for this connection too.
    EXPECT_EQ(database->scalar(QStringLiteral("PRAGMA foreign_keys"), {}, FieldType::Long), Value(1));
    EXPECT_EQ(database->scalar(QStringLiteral("PRAGMA journal_mode"), {}, FieldType::Memo), Value(u"delete"));
    // Creating never overwrites: a name already taken is an error, even with the right key.
    EXPECT_EQ(errorNumber([&] { Database::create(path(), testKey()); }), errc::DatabaseExists);
}

TEST_F(DatabaseTest, EachUnopenableFileGetsItsOwnError)
{
    // One file is prepared for each way an open can fail, except "faltando.qor", which is left out
    // on purpose.
    createDatabase(QStringLiteral("certo.qor"))->execute(QStringLiteral("CREATE TABLE t (a INT_LONG)"));
    writePlainDatabase(path(QStringLiteral("simples.fix")));
    writeFile(path(QStringLiteral("vazio.qor")), {});
    writeFile(path(QStringLiteral("texto.qor")), QByteArray("isto não é um banco de dados\n"));
    // 2048 equal bytes have no readable header, just as an encrypted file has none, so the layer
    // reports a wrong password. The short text above is reported as an unknown format.
    writeFile(path(QStringLiteral("paginas.qor")), QByteArray(2048, '\x5a'));
    EngineConnection(path(QStringLiteral("antigo.qor")), testKey(),
                     "PRAGMA cipher_compatibility = 3; CREATE TABLE t (a)");

    // The same file can appear with two keys: "antigo.qor" gives CannotOpen with its own password
    // and InvalidPassword with another, so the password is still judged for the older format.
    const struct {
        const char16_t* file;
        const char16_t* key;
        int number;
    } cases[] = {
        {u"faltando.qor", u"Test-Qor9", errc::FileNotFound},
        {u"certo.qor", u"outra-senha", errc::InvalidPassword},
        {u"simples.fix", u"Test-Qor9", errc::UnrecognizedFormat},
        {u"vazio.qor", u"Test-Qor9", errc::UnrecognizedFormat},
        {u"texto.qor", u"Test-Qor9", errc::UnrecognizedFormat},
        {u"paginas.qor", u"Test-Qor9", errc::InvalidPassword}, // whole pages of noise look like another key
        {u"antigo.qor", u"Test-Qor9", errc::CannotOpen},       // the earlier engine's format
        {u"antigo.qor", u"outra-senha", errc::InvalidPassword},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(QString::fromUtf16(test.file).toStdString());
        // The exception is caught here and not through errorNumber, because the message is checked
        // along with the number.
        try {
            Database::open(path(QString::fromUtf16(test.file)), QString::fromUtf16(test.key));
            // Reached only when nothing was thrown; it records the failure and the loop goes on to
            // the next case.
            ADD_FAILURE() << "opened";
        } catch (const DatabaseError& error) {
            EXPECT_EQ(error.number(), test.number);
            // The user must be able to tell which file failed, so its name has to be in the text.
            EXPECT_TRUE(error.message().contains(QString::fromUtf16(test.file)))
                << error.message().toStdString();
        }
    }
}

// The first case once crashed the engine while it read the schema.
TEST_F(DatabaseTest, AFileWhoseSchemaDoesNotReadIsDamaged)
{
    // Each statement spoils the schema in its own way: text that does not parse, a missing
    // definition, a duplicate name, an index on an absent table. Root page 9999 lies far beyond
    // the end of so small a file. All must end in the same error.
    const char16_t* const damages[] = {
        uR"(UPDATE sqlite_master SET sql = 'CREATE TABLE t1 AS SELECT 1' WHERE name = 't1')",
        uR"(UPDATE sqlite_master SET sql = 'isto não é SQL' WHERE name = 't1')",
        uR"(UPDATE sqlite_master SET sql = 'CREATE TABLE t1 (a' WHERE name = 't1')",
        uR"(UPDATE sqlite_master SET sql = NULL WHERE name = 't1')",
        uR"(UPDATE sqlite_master SET sql = 'CREATE TABLE t1 (b)', name = 't1', tbl_name = 't1' WHERE name = 't2')",
        uR"(UPDATE sqlite_master SET rootpage = 9999 WHERE name = 't1')",
        uR"(INSERT INTO sqlite_master VALUES ('index', 'i', 'nenhuma', 3, 'CREATE INDEX i ON nenhuma (a)'))",
        uR"(INSERT INTO sqlite_master VALUES ('trigger', 'g', 't1', 0,
                'CREATE TRIGGER g AFTER INSERT ON t1 BEGIN nada; END'))",
        uR"(UPDATE sqlite_master SET sql = 'CREATE TABLE t1 (a PRIMARY KEY, b PRIMARY KEY)' WHERE name = 't1')",
    };
    int number = 0;
    for (const char16_t* damage : damages) {
        SCOPED_TRACE(QString::fromUtf16(damage).toStdString());
        // Every damage needs its own file, forjado1.qor to forjado9.qor, since creating over an
        // existing one is refused.
        const QString file = path(QStringLiteral("forjado%1.qor").arg(++number));
        writeDamagedSchema(file, QString::fromUtf16(damage));
        try {
            Database::open(file, testKey());
            ADD_FAILURE() << "opened";
        } catch (const DatabaseError& error) {
            EXPECT_EQ(error.number(), errc::Corrupt);
            // The whole message is compared, including the full path it quotes.
            EXPECT_EQ(error.message(), QStringLiteral("O arquivo '%1' está danificado.").arg(file));
        }
    }
}

TEST_F(DatabaseTest, AFileLockedByAnotherConnectionIsInUse)
{
    createDatabase()->execute(QStringLiteral("CREATE TABLE t (a INT_LONG)"));
    auto holder = Database::open(path(), testKey());
    // An exclusive transaction keeps readers out as well under the delete journal, so even
    // opening, which has to read the file, meets the lock.
    holder->execute(QStringLiteral("BEGIN EXCLUSIVE"));
    holder->execute(QStringLiteral("INSERT INTO t VALUES (1)"));

    EXPECT_EQ(errorNumber([&] { Database::open(path(), testKey(), {50, false}); }), errc::FileInUse);
    holder->execute(QStringLiteral("ROLLBACK"));
    // The holder is still connected here. Only its lock was in the way, so once it rolls back the
    // open succeeds and errorNumber gives 0.
    EXPECT_EQ(errorNumber([&] { Database::open(path(), testKey(), {50, false}); }), 0);
}

TEST_F(DatabaseTest, AttachesTheFixedTablesReadOnlyAndUnencrypted)
{
    // The apostrophes would end a quoted SQL string early if the path went into an ATTACH
    // statement unescaped.
    const QString fixed = path(QStringLiteral("pasta 'com' aspas/tblFixas.fix"));
    // SQLite creates a missing file but not a missing folder.
    QDir().mkpath(QFileInfo(fixed).path());
    writePlainDatabase(fixed);
    auto database = createDatabase();
    QFile plain(fixed);
    ASSERT_TRUE(plain.open(QIODevice::ReadOnly));
    EXPECT_EQ(plain.read(15), QByteArray("SQLite format 3")) << "an empty key makes a plain file";
    database->attachReadOnly(fixed, QStringLiteral("fixas"));

    // The table name carries no schema prefix: SQLite looks through the attached files when the
    // main one has no such table.
    EXPECT_EQ(database->scalar(QStringLiteral(R"(SELECT "Sigla" FROM "tblEstados" WHERE "Código" = ?)"),
                               {QStringLiteral("35")}, FieldType::Text),
              Value(u"SP"));
    EXPECT_EQ(errorNumber([&] { database->execute(QStringLiteral(R"(DELETE FROM "tblEstados")")); }),
              errc::ReadOnly);

    // With the fixed tables attached the file's own tables still take changes in a transaction.
    database->execute(QStringLiteral("CREATE TABLE t (a INT_LONG)"));
    {
        Transaction transaction(*database);
        database->execute(QStringLiteral("INSERT INTO t VALUES (1)"));
        transaction.commit();
    }
    EXPECT_EQ(database->scalar(QStringLiteral("SELECT count(*) FROM t"), {}, FieldType::Long), Value(1));
    // SQLite refuses to detach inside a transaction, so the one above must be over. Afterwards the
    // bare table name no longer resolves.
    database->detach(QStringLiteral("fixas"));
    EXPECT_EQ(errorNumber([&] { database->execute(QStringLiteral(R"(SELECT * FROM "tblEstados")")); }),
              errc::TableNotFound);
    // A missing file must be reported, whereas a plain ATTACH could create an empty one.
    EXPECT_EQ(
        errorNumber([&] { database->attachReadOnly(path(QStringLiteral("nada.fix")), QStringLiteral("f")); }),
        errc::FileNotFound);
}

TEST_F(DatabaseTest, TransactionsKeepAllOrNothing)
{
    auto database = createDatabase();
    database->execute(QStringLiteral("CREATE TABLE t (a INT_LONG)"));
    // The lambda queries again on each call, so every check sees the table as it is at that
    // moment.
    const auto count = [&] {
        return database->scalar(QStringLiteral("SELECT count(*) FROM t"), {}, FieldType::Long);
    };
    {
        Transaction transaction(*database);
        database->execute(QStringLiteral("INSERT INTO t VALUES (1)"));
    }
    EXPECT_EQ(count(), Value(0)) << "leaving the scope rolls back";
    try {
        Transaction transaction(*database);
        database->execute(QStringLiteral("INSERT INTO t VALUES (1)"));
        // The missing table raises after one row is in. Unwinding destroys the transaction before
        // commit is reached, and that takes the row back.
        database->execute(QStringLiteral("INSERT INTO nenhuma VALUES (1)"));
        transaction.commit();
    } catch (const DatabaseError&) {
    }
    EXPECT_EQ(count(), Value(0)) << "a failure halfway leaves nothing";
    {
        // Row 1 belongs to the outer transaction, row 2 is rolled back with its inner one and row
        // 3 is committed in its own. Rows 1 and 3 remain, hence the count of 2.
        Transaction outer(*database);
        database->execute(QStringLiteral("INSERT INTO t VALUES (1)"));
        {
            Transaction inner(*database);
            database->execute(QStringLiteral("INSERT INTO t VALUES (2)"));
        }
        {
            Transaction inner(*database);
            database->execute(QStringLiteral("INSERT INTO t VALUES (3)"));
            inner.commit();
        }
        outer.commit();
    }
    EXPECT_EQ(count(), Value(2)) << "an inner rollback undoes only its own rows";
    // Neither the inner rollback nor the commits may leave a transaction open on the connection.
    EXPECT_FALSE(database->inTransaction());
}

TEST_F(DatabaseTest, AClosedDatabaseFailsCleanly)
{
    auto database = createDatabase();
    // The object outlives its connection: the pointer is still valid, but each use must raise
    // ObjectClosed and not reach a closed handle.
    database->close();
    EXPECT_EQ(errorNumber([&] { database->execute(QStringLiteral("SELECT 1")); }), errc::ObjectClosed);
    // Closing twice is allowed; an exception here would fail the test.
    database->close();
}

// A file name is never read as an address: "file:" and '?' or '#' are only letters of the name.
TEST_F(DatabaseTest, NamesThatLookLikeAddressesNameTheirOwnFiles)
{
    // The names must be relative, because a folder in front would hide a leading "file:". The
    // current directory belongs to the whole process, so it is put back at the end.
    const QString previous = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(environment.root()));
    for (const QString& name : {QStringLiteral("file:teste.qor"), QStringLiteral("a?mode=ro.qor"),
                                QStringLiteral("b#c.qor"), QStringLiteral("d%41.qor")}) {
        SCOPED_TRACE(name.toStdString());
        Database::create(name, testKey())->execute(QStringLiteral("CREATE TABLE t (x)"));
        // The file must exist under its literal name. Read as an address, "d%41.qor" would become
        // "dA.qor".
        EXPECT_TRUE(QFileInfo::exists(environment.path(name)));
        EXPECT_EQ(Schema(*Database::open(name, testKey())).tables(), QStringList{QStringLiteral("t")});
    }
    // These are the names an address parser would have produced: "file:teste.qor" without its
    // scheme, and the other two cut at '?' and '#'.
    EXPECT_FALSE(QFileInfo::exists(environment.path(QStringLiteral("teste.qor"))));
    EXPECT_FALSE(QFileInfo::exists(environment.path(QStringLiteral("a"))));
    EXPECT_FALSE(QFileInfo::exists(environment.path(QStringLiteral("b"))));
    QDir::setCurrent(previous);
}

} // namespace
} // namespace platform::db::test
