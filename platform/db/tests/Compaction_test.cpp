/*
 * Compacts and exports an encrypted database through Compaction and checks what is left on disk.
 * The fixture fills a file and deletes almost all of it, so there is space to win back and one
 * known row to look for. Where the work succeeds, a test reopens the file and reads its rows,
 * layout and counter. Where it must fail, a SHA-256 digest taken before and after shows that not
 * one byte of the original changed. Success needs every other connection to the file closed first,
 * since an open one makes compaction raise FileInUse.
 */
#include "DbTesting.h"
#include "platform/db/Compaction.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/Transaction.h"
#include "platform/testing/FileSizeLimit.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <sys/stat.h>
#include <unistd.h>
#include <stdexcept>

namespace platform::db::test {
namespace {

class CompactionTest : public DbTest {
protected:
    void SetUp() override
    {
        // The pointer and the transaction are locals, so the fixture gives up its connection when
        // SetUp ends; one kept here would make every successful compaction below impossible.
        auto database = createLayout();
        database->execute(QStringLiteral("PRAGMA user_version = 800"));
        Transaction transaction(*database);
        // 300 rows of 500 characters are about 150,000 characters of text, enough that deleting
        // them frees many pages for the size check to notice.
        for (int row = 1; row <= 300; ++row) {
            database->execute(QStringLiteral(R"(INSERT INTO "tblPai" ("IE", "Observação") VALUES (?, ?))"),
                              {QString::number(row), QString(500, u'x')});
        }
        // The child hangs on IE '300', the one parent the next statement spares. Under any other
        // IE the cascading delete would take it too.
        database->execute(
            QStringLiteral(R"(INSERT INTO "tblFilho" ("IE", "CFOP", "Valor") VALUES ('300', '5102', 1))"));
        // Nro counts from 1 in the order of insertion, so only the row with Nro 300 and IE '300'
        // survives.
        database->execute(QStringLiteral(R"(DELETE FROM "tblPai" WHERE "Nro" < 300)"));
        transaction.commit();
    }

    QByteArray digest(const QString& file) const
    {
        // A failed open is recorded without stopping, and the digest is then that of no bytes.
        QFile input(file);
        EXPECT_TRUE(input.open(QIODevice::ReadOnly));
        return QCryptographicHash::hash(input.readAll(), QCryptographicHash::Sha256);
    }

    QString scratch() const { return path(QStringLiteral("testeTemp.qor")); }
};

TEST_F(CompactionTest, CompactsInPlaceKeepingKeyRowsLayoutAndCounter)
{
    // Each size comes from a new QFileInfo, because one object may keep the value it read first.
    const qint64 sizeBefore = QFileInfo(path()).size();
    Compaction::compact(path(), testKey(), scratch());

    EXPECT_LT(QFileInfo(path()).size(), sizeBefore);
    EXPECT_FALSE(QFileInfo::exists(scratch()));
    // The compacted file must still be encrypted under the old key, so another password is
    // refused.
    EXPECT_EQ(errorNumber([&] { Database::open(path(), QStringLiteral("outra")); }), errc::InvalidPassword);
    auto database = Database::open(path(), testKey());
    // The layout read back is compared with the declarations it was created from, so a lost
    // cascade or index shows up here.
    Schema schema(*database);
    EXPECT_EQ(schema.table(QStringLiteral("tblFilho")).relations,
              childTable(QStringLiteral("tblFilho"), true).relations);
    EXPECT_EQ(schema.indexes(QStringLiteral("tblPai")), parentTable().indexes);
    EXPECT_EQ(database->scalar(QStringLiteral("PRAGMA user_version"), {}, FieldType::Long), Value(800));
    // Currency counts in ten-thousandths: the 1 stored by the fixture is raw 1, or 0.0001, and
    // must not come back scaled.
    EXPECT_EQ(database->scalar(QStringLiteral(R"(SELECT "Valor" FROM "tblFilho")"), {}, FieldType::Currency),
              Value(Currency::fromRaw(1)));
    // The highest Nro in use is 300, so the next is 301. Had the export renumbered the surviving
    // row as 1, this would be 2.
    database->execute(QStringLiteral(R"(INSERT INTO "tblPai" ("IE") VALUES ('novo'))"));
    EXPECT_EQ(database->scalar(QStringLiteral(R"(SELECT "Nro" FROM "tblPai" WHERE "IE" = 'novo')"), {},
                               FieldType::Long),
              Value(301));
    // 'NOVO' collides with 'novo': the index on IE ignores case, and must still do so after
    // compaction.
    EXPECT_EQ(errorNumber([&] {
                  database->execute(QStringLiteral(R"(INSERT INTO "tblPai" ("IE") VALUES ('NOVO'))"));
              }),
              errc::DuplicateKey);
}

TEST_F(CompactionTest, AFailureAtAnyStepLeavesTheOriginalIntact)
{
    const QByteArray original = digest(path());
    // The callback throws when the named step is reached. One file serves all four passes, as each
    // must leave it untouched and take its scratch file away.
    for (const auto failing : {Compaction::Step::Export, Compaction::Step::Check, Compaction::Step::Sync,
                               Compaction::Step::Replace}) {
        SCOPED_TRACE(static_cast<int>(failing));
        EXPECT_THROW(Compaction::compact(path(), testKey(), scratch(),
                                         [&](Compaction::Step step) {
                                             if (step == failing) {
                                                 throw std::runtime_error("falha injetada");
                                             }
                                         }),
                     std::runtime_error);
        EXPECT_EQ(digest(path()), original);
        EXPECT_FALSE(QFileInfo::exists(scratch()));
    }
    // The folder "nada" does not exist, so the scratch file cannot be created.
    EXPECT_EQ(
        errorNumber([&] { Compaction::compact(path(), testKey(), path(QStringLiteral("nada/x.qor"))); }),
        errc::CannotOpen);
    // "/./" spells the original's own path differently, so comparing the two strings would not
    // reveal that they are one file.
    EXPECT_EQ(errorNumber([&] {
                  Compaction::compact(path(), testKey(), environment.root() + QStringLiteral("/./teste.qor"));
              }),
              errc::InvalidArgument)
        << "the scratch file must never be the original";
    EXPECT_EQ(errorNumber([&] { Compaction::compact(path(), QStringLiteral("errada"), scratch()); }),
              errc::InvalidPassword);
    EXPECT_EQ(digest(path()), original);
}

TEST_F(CompactionTest, AFileInUseIsNotCompacted)
{
    const QByteArray original = digest(path());
    {
        auto reader = Database::open(path(), testKey());
        reader->execute(QStringLiteral("BEGIN"));
        // BEGIN alone takes no lock in SQLite; the first read does, and the open transaction then
        // holds it.
        reader->scalar(QStringLiteral(R"(SELECT count(*) FROM "tblPai")"), {}, FieldType::Long);
        EXPECT_EQ(errorNumber([&] { Compaction::compact(path(), testKey(), scratch()); }), errc::FileInUse);
    }
    // The block above has let its reader go, so this refusal comes from the Workspace connection
    // alone, with no transaction begun on it here.
    Workspace::shared().open(path(), testKey());
    EXPECT_EQ(errorNumber([&] { Compaction::compact(path(), testKey(), scratch()); }), errc::FileInUse);
    EXPECT_EQ(digest(path()), original);
    EXPECT_FALSE(QFileInfo::exists(scratch()));
}

TEST_F(CompactionTest, ExportsACheckedCopyBesideTheOriginal)
{
    const QByteArray original = digest(path());
    // A leftover scratch file that is no database must be replaced, neither opened nor taken as a
    // reason to fail.
    QFile stale(scratch());
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    stale.write("restos de uma tentativa anterior");
    stale.close();

    Compaction::exportCopy(path(), testKey(), scratch());
    EXPECT_EQ(digest(path()), original);
    auto copy = Database::open(scratch(), testKey());
    EXPECT_EQ(copy->scalar(QStringLiteral(R"(SELECT count(*) FROM "tblPai")"), {}, FieldType::Long),
              Value(1));
}

// The new file takes the original's place with its permissions and group, not the defaults.
TEST_F(CompactionTest, TheCompactedFileKeepsItsPermissionsAndGroup)
{
    const QByteArray name = QFile::encodeName(path());
    // 0604 shuts the group out but lets others read, which a usual umask does not produce: 022
    // gives a new file 0644.
    ASSERT_EQ(::chmod(name.constData(), 0604), 0);
    // Another group of this user, where there is one.
    gid_t groups[64];
    // On failure getgroups returns -1, the loop is skipped and the test goes on with the group the
    // file has.
    const int count = ::getgroups(64, groups);
    for (int group = 0; group < count; ++group) {
        // An owner of -1 leaves the owner as it is. A group that chown refuses is passed over for
        // the next one.
        if (groups[group] != ::getegid() && ::chown(name.constData(), static_cast<uid_t>(-1), groups[group]) == 0) {
            break;
        }
    }
    // Read after chmod and chown, so it holds the state that compaction has to carry over.
    struct stat before {};
    ASSERT_EQ(::stat(name.constData(), &before), 0);
    Compaction::compact(path(), testKey(), scratch());
    struct stat after {};
    ASSERT_EQ(::stat(name.constData(), &after), 0);
    EXPECT_NE(after.st_ino, before.st_ino) << "the file was replaced";
    // The mask drops the file type bits: a regular file's 0100604 becomes 0604.
    EXPECT_EQ(after.st_mode & 07777, 0604u);
    EXPECT_EQ(after.st_gid, before.st_gid);
}

// A disk that fills up while the copy is written is a disk error (3043), and the original stays.
TEST_F(CompactionTest, AFullDiskIsADiskErrorAndLeavesTheOriginal)
{
    const QByteArray before = digest(path());
    {
        // The limit is confined to this block, so it covers the compaction and not the checks
        // after it.
        const platform::test::FileSizeLimit full(3000);
        EXPECT_EQ(errorNumber([&] { Compaction::compact(path(), testKey(), scratch()); }), errc::DiskError);
    }
    EXPECT_EQ(digest(path()), before);
    EXPECT_FALSE(QFileInfo::exists(scratch()));
    // SQLite keeps its rollback journal beside the file it writes, so a failed copy could leave
    // this second file behind.
    EXPECT_FALSE(QFileInfo::exists(scratch() + QStringLiteral("-journal")));
}

} // namespace
} // namespace platform::db::test
