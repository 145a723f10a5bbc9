/*
 * Tests the repair of the current database, which makes a missing file from the model and
 * otherwise compacts the existing one under the protection of a backup. The tests judge it by the
 * return value, the bytes and rows of the file, and what is left in the per-user folder, where
 * backups, visible files and hidden scratch files are listed separately. A hook called at the
 * steps of the compaction lets a test look at the folder midway or throw to make a chosen step
 * fail. The hook is set statically and outlives the repair, so a test that sets it also takes it
 * away.
 */
#include "data/objects/tests/ErrorOf.h"
#include "platform/ContextKeys.h"
#include "platform/Settings.h"
#include "platform/Texts.h"
#include "platform/db/Database.h"
#include "platform/db/DatabaseError.h"
#include "second/data/database/CorrigeConverteDB.h"
#include "second/data/database/MantemDB.h"
#include "second/data/tests/QvTest.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace Marsolt::test {
namespace {

using Fenlow::test::errorOf;
using platform::s;
using platform::db::Compaction;
using platform::db::FieldType;

class CorrigeTest : public QvTest {
protected:
    // The current database, made from the model, with one taxpayer, closed.
    void makeCurrent()
    {
        openCurrent();
        exec(QStringLiteral(
            "INSERT INTO \"tblContribuinte\" (\"IE\", \"RazãoSocial\") VALUES ('1', 'EMPRESA')"));
        // The file has to be closed here, because the repair refuses a database that is open.
        MantemDB().Db_close(current());
    }
    bool repair()
    {
        // `Corrige` takes the path by reference and overwrites it, so a name that is not the
        // current database goes in and the current one must come out.
        QString path = QStringLiteral("qualquer.mdb");
        const bool repaired = CorrigeConverteDB().Corrige(path);
        EXPECT_EQ(path, current()) << "the current database of the settings is the one treated";
        return repaired;
    }
    QByteArray contents(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // The backup copies left in the per-user folder.
    QStringList backups() const
    {
        return QDir(env.userDir()).entryList({QStringLiteral("ArqQor*.bkp")}, QDir::Files);
    }
    // Without `QDir::Hidden` the listing leaves out names that begin with a dot; `hidden` looks
    // for those.
    QStringList files() const { return QDir(env.userDir()).entryList(QDir::Files, QDir::Name); }
    // The hidden files of the per-user folder whose names match `pattern`.
    QStringList hidden(const QString& pattern) const
    {
        return QDir(env.userDir()).entryList({pattern}, QDir::Files | QDir::Hidden, QDir::Name);
    }
    QString taxpayerOf(const QString& path)
    {
        return connect(path)
            ->scalar(QStringLiteral("SELECT \"RazãoSocial\" FROM \"tblContribuinte\""), {}, FieldType::Text)
            .textOrEmpty();
    }
    QString taxpayer()
    {
        return connect(current())
            ->scalar(QStringLiteral("SELECT \"RazãoSocial\" FROM \"tblContribuinte\""), {}, FieldType::Text)
            .toText();
    }
};

TEST_F(CorrigeTest, MakesAMissingDatabaseFromTheModel)
{
    ASSERT_FALSE(QFile::exists(current()));
    bool compactado = false;
    // The hook only notes that some step was reached. It holds a reference to a local variable, so
    // it is removed before the test ends.
    CorrigeConverteDB::setCompactionHook([&](Compaction::Step) { compactado = true; });
    EXPECT_TRUE(repair());
    CorrigeConverteDB::setCompactionHook({});
    EXPECT_FALSE(compactado) << "a file just made from the model has nothing to repair";
    // The database stays open after this check, which is why its lock file appears in the listing
    // below.
    EXPECT_EQ(errorOf([&] { MantemDB().Db_Open(current()); }), 0);
    EXPECT_EQ(backups(), QStringList()) << "the backup goes once the repair succeeded";
    // Beside the open file, only its lock file.
    EXPECT_EQ(files(), (QStringList{QStringLiteral("QVDB.mdb"), QStringLiteral("QVDB.mdb.lck")}));
}

TEST_F(CorrigeTest, TheCompactedFileKeepsItsKeyAndRows)
{
    makeCurrent();
    EXPECT_TRUE(repair());
    EXPECT_EQ(taxpayer(), QStringLiteral("EMPRESA"));
    EXPECT_EQ(errorOf([&] { platform::db::Database::open(current(), QString()); }),
              platform::db::errc::InvalidPassword)
        << "the compacted file must not lose its key";
    // No connection is open any more at this point, so the listing holds no lock file either.
    EXPECT_EQ(files(), QStringList{QStringLiteral("QVDB.mdb")});
}

// The backup is a checked copy taken before the compaction; a compaction that fails leaves the file as
// it was, whole, and then the backup has nothing to keep: none stays, under any name.
TEST_F(CorrigeTest, AFailedRepairLeavesTheFileAsItWasAndNoBackup)
{
    makeCurrent();
    const QByteArray before = contents(current());
    // The steps fail one after another on the same file, and each round compares it with the bytes
    // read before the first, so a change made in any round would show.
    for (const Compaction::Step failing : {Compaction::Step::Export, Compaction::Step::Check,
                                           Compaction::Step::Sync, Compaction::Step::Replace}) {
        SCOPED_TRACE(static_cast<int>(failing));
        QString backedUp;
        CorrigeConverteDB::setCompactionHook([&](Compaction::Step step) {
            // While the compaction runs, the backup still has a hidden temporary name. It is read
            // at the export step, ahead of the throw below, so that the round in which the export
            // itself fails has seen it too. Any number of copies other than one leaves `backedUp`
            // empty and fails the comparison.
            if (step == Compaction::Step::Export) {
                const QStringList made = hidden(QStringLiteral(".ArqQor*.tmp"));
                backedUp = made.size() == 1 ? taxpayerOf(env.userDir() + u'/' + made.first()) : QString();
            }
            if (step == failing) {
                // The exception does not reach the caller: `Corrige` turns it into a false result.
                throw std::runtime_error("falha");
            }
        });
        EXPECT_FALSE(repair());
        EXPECT_EQ(backedUp, QStringLiteral("EMPRESA")) << "the backup is whole before the compaction starts";
        EXPECT_EQ(contents(current()), before);
        EXPECT_EQ(backups(), QStringList());
        EXPECT_EQ(hidden(QStringLiteral(".*")), QStringList()) << "no scratch copy is left";
        EXPECT_EQ(files(), QStringList{QStringLiteral("QVDB.mdb")});
    }
    // With the hook gone the same file repairs normally, so the failed rounds left nothing that
    // stands in the way.
    CorrigeConverteDB::setCompactionHook({});
    EXPECT_TRUE(repair());
    EXPECT_EQ(taxpayer(), QStringLiteral("EMPRESA"));
}

// Only a failed compaction after which the file no longer opens whole keeps the backup, at its name.
TEST_F(CorrigeTest, ARepairThatLeavesTheFileDamagedKeepsTheBackup)
{
    makeCurrent();
    CorrigeConverteDB::setCompactionHook([&](Compaction::Step step) {
        // The damage is done at the replacement, when the backup has long been taken. Opening for
        // writing truncates the database, and the throw destroys `file`, which flushes and closes
        // it, so the repair finds the 8192 bytes on disk when it looks at the file again.
        if (step == Compaction::Step::Replace) {
            QFile file(current());
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(QByteArray(8192, 'x'));
            throw std::runtime_error("falha");
        }
    });
    EXPECT_FALSE(repair());
    CorrigeConverteDB::setCompactionHook({});
    ASSERT_EQ(backups().size(), 1);
    // The kept backup no longer has its hidden temporary name but `ArqQor`, ten digits and `.bkp`;
    // the hidden listing below shows that the temporary one is gone.
    EXPECT_TRUE(
        QRegularExpression(QStringLiteral("^ArqQor\\d{10}\\.bkp$")).match(backups().first()).hasMatch());
    EXPECT_EQ(taxpayerOf(env.userDir() + u'/' + backups().first()), QStringLiteral("EMPRESA"));
    EXPECT_EQ(hidden(QStringLiteral(".*")), QStringList());
}

// A file open here or in another program, or one that is damaged, is left alone, and no backup is
// made of it: every refused start would otherwise leave one more.
TEST_F(CorrigeTest, ADamagedOrOpenFileIsLeftAloneWithoutABackup)
{
    makeCurrent();
    ASSERT_EQ(MantemDB().Db_Open(current()), 1);
    EXPECT_FALSE(repair()) << "an open file is not compacted";
    MantemDB().Db_close(current());
    EXPECT_EQ(backups(), QStringList());

    // Another program's lock, as its open connection holds it.
    const QByteArray before = contents(current());
    // A `flock` lock belongs to the open file description, not to the process. A descriptor opened
    // separately here therefore conflicts with the repair just as one of another program would.
    const int held =
        ::open(QFile::encodeName(current() + QStringLiteral(".lck")).constData(), O_RDWR | O_CREAT, 0666);
    ASSERT_GE(held, 0);
    ASSERT_EQ(::flock(held, LOCK_SH), 0);
    // Several attempts in a row would show backups piling up, which a single one might not.
    for (int start = 0; start < 3; ++start) {
        EXPECT_FALSE(repair()) << "a file another program holds open is not compacted";
    }
    ::close(held);
    // Closing the descriptor released the lock; the file it may have created goes too, so that the
    // damaged file below is refused for its contents alone.
    QFile::remove(current() + QStringLiteral(".lck"));
    EXPECT_EQ(contents(current()), before);
    EXPECT_EQ(backups(), QStringList());
    EXPECT_EQ(hidden(QStringLiteral(".*")), QStringList());

    QFile file(current());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(8192, 'x'));
    // Closed before the bytes are read back, since buffered data would otherwise be missing from
    // `damaged`.
    file.close();
    const QByteArray damaged = contents(current());
    EXPECT_FALSE(repair());
    EXPECT_EQ(contents(current()), damaged);
    EXPECT_EQ(backups(), QStringList());
    EXPECT_EQ(hidden(QStringLiteral(".*")), QStringList());
}

TEST_F(CorrigeTest, LeftoverScratchFilesDoNotStopLaterRepairs)
{
    makeCurrent();
    // These files hold plain text, not a database, so a repair that tried to reuse one of them
    // would fail.
    for (const char16_t* name : {u"CompactoTemp.mdb", u"CompactoTemp-abc123.mdb", u"BDTemp.mdb"}) {
        QFile leftover(env.userDir() + u'/' + s(name));
        ASSERT_TRUE(leftover.open(QIODevice::WriteOnly));
        leftover.write("restos de uma execução interrompida");
    }
    EXPECT_TRUE(repair());
    // The second run shows that the first left nothing behind that blocks the next.
    EXPECT_TRUE(repair());
    EXPECT_EQ(taxpayer(), QStringLiteral("EMPRESA"));
}

TEST_F(CorrigeTest, WithoutACurrentDatabaseThereIsNothingToRepair)
{
    platform::Settings::write(platform::context::QvDbAtual, QString());
    QString path = QStringLiteral("qualquer.mdb");
    EXPECT_FALSE(CorrigeConverteDB().Corrige(path));
    // The path is overwritten even when there is nothing to repair.
    EXPECT_EQ(path, QString());
    // The setting is restored first because `repair` expects the path to come back as the current
    // database. That file was never made in this test, and the model named next does not exist, so
    // nothing can be created.
    platform::Settings::write(platform::context::QvDbAtual, current());
    platform::Settings::write(platform::context::QvDbModelo, env.path(QStringLiteral("Nenhum.fix")));
    EXPECT_FALSE(repair()) << "a missing database without its model";
    EXPECT_FALSE(QFile::exists(current()));
}

} // namespace
} // namespace Marsolt::test
