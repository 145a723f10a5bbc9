#include "DbTesting.h"
#include "platform/db/Database.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/Recordset.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
namespace platform::db::test {
namespace {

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
    fixed->execute(QStringLiteral(R"(INSERT INTO "tblEstados" VALUES ('35', 'SP'), ('33', 'RJ'))"));
}

using DatabaseTest = DbTest;

TEST_F(DatabaseTest, CreatesAnEncryptedFileThatReopensWithItsKeyOnly)
{
    {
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
    EXPECT_EQ(database->scalar(QStringLiteral("PRAGMA foreign_keys"), {}, FieldType::Long), Value(1));
    EXPECT_EQ(database->scalar(QStringLiteral("PRAGMA journal_mode"), {}, FieldType::Memo), Value(u"delete"));
    EXPECT_EQ(errorNumber([&] { Database::create(path(), testKey()); }), errc::DatabaseExists);
}

TEST_F(DatabaseTest, EachUnopenableFileGetsItsOwnError)
{
    createDatabase(QStringLiteral("certo.qor"))->execute(QStringLiteral("CREATE TABLE t (a INT_LONG)"));
    writePlainDatabase(path(QStringLiteral("simples.fix")));
    writeFile(path(QStringLiteral("vazio.qor")), {});
    writeFile(path(QStringLiteral("texto.qor")), QByteArray("isto não é um banco de dados\n"));
    writeFile(path(QStringLiteral("paginas.qor")), QByteArray(2048, '\x5a'));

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
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(QString::fromUtf16(test.file).toStdString());
        try {
            Database::open(path(QString::fromUtf16(test.file)), QString::fromUtf16(test.key));
            ADD_FAILURE() << "opened";
        } catch (const DatabaseError& error) {
            EXPECT_EQ(error.number(), test.number);
            EXPECT_TRUE(error.message().contains(QString::fromUtf16(test.file)))
                << error.message().toStdString();
        }
    }
}

TEST_F(DatabaseTest, AFileLockedByAnotherConnectionIsInUse)
{
    createDatabase()->execute(QStringLiteral("CREATE TABLE t (a INT_LONG)"));
    auto holder = Database::open(path(), testKey());
    holder->execute(QStringLiteral("BEGIN EXCLUSIVE"));
    holder->execute(QStringLiteral("INSERT INTO t VALUES (1)"));

    EXPECT_EQ(errorNumber([&] { Database::open(path(), testKey(), {50, false}); }), errc::FileInUse);
    holder->execute(QStringLiteral("ROLLBACK"));
    EXPECT_EQ(errorNumber([&] { Database::open(path(), testKey(), {50, false}); }), 0);
}

TEST_F(DatabaseTest, AttachesTheFixedTablesReadOnlyAndUnencrypted)
{
    const QString fixed = path(QStringLiteral("pasta 'com' aspas/tblFixas.fix"));
    QDir().mkpath(QFileInfo(fixed).path());
    writePlainDatabase(fixed);
    auto database = createDatabase();
    QFile plain(fixed);
    ASSERT_TRUE(plain.open(QIODevice::ReadOnly));
    EXPECT_EQ(plain.read(15), QByteArray("SQLite format 3")) << "an empty key makes a plain file";
    database->attachReadOnly(fixed, QStringLiteral("fixas"));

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
    database->detach(QStringLiteral("fixas"));
    EXPECT_EQ(errorNumber([&] { database->execute(QStringLiteral(R"(SELECT * FROM "tblEstados")")); }),
              errc::TableNotFound);
    EXPECT_EQ(
        errorNumber([&] { database->attachReadOnly(path(QStringLiteral("nada.fix")), QStringLiteral("f")); }),
        errc::FileNotFound);
}

TEST_F(DatabaseTest, TransactionsKeepAllOrNothing)
{
    auto database = createDatabase();
    database->execute(QStringLiteral("CREATE TABLE t (a INT_LONG)"));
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
        database->execute(QStringLiteral("INSERT INTO nenhuma VALUES (1)"));
        transaction.commit();
    } catch (const DatabaseError&) {
    }
    EXPECT_EQ(count(), Value(0)) << "a failure halfway leaves nothing";
    {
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
    EXPECT_FALSE(database->inTransaction());
}

TEST_F(DatabaseTest, AClosedDatabaseFailsCleanly)
{
    auto database = createDatabase();
    database->close();
    EXPECT_EQ(errorNumber([&] { database->execute(QStringLiteral("SELECT 1")); }), errc::ObjectClosed);
    database->close();
}

} // namespace
} // namespace platform::db::test
