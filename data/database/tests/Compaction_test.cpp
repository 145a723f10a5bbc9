/*
 * Tests that compacting or repairing a file either succeeds or leaves it byte for byte as it was.
 * CompactarBanco is run on a file open in the workspace, Corrige on a closed one. The fixture
 * prepares a file with a gap in its numbering, failAt() makes one chosen step throw, and
 * expectSameRows() checks rows and numbering afterwards. Folder listings show that no scratch file
 * is left behind.
 */
#include "data/database/CorrigeConverteDB.h"
#include "data/database/tests/DatabaseTest.h"
#include "platform/db/Statement.h"

#include <QFile>
#include <QFileInfo>

namespace Fenlow {
namespace {

using Step = platform::db::Compaction::Step;

// The failure tests interrupt the work once at each step listed here.
const Step Steps[] = {Step::Export, Step::Check, Step::Sync, Step::Replace};

class CompactionTest : public test::DatabaseTest {
protected:
    CompactionTest()
    {
        path = newFile(QStringLiteral("MorvDB.mdb"));
        const auto db = connect(path);
        db->execute(QStringLiteral(R"(INSERT INTO "tblContribuinte" ("IE") VALUES ('111'))"));
        for (int i = 0; i < 3; ++i) {
            db->execute(QStringLiteral(R"(INSERT INTO "tblQOR" ("IE") VALUES ('111'))"));
        }
        // Numbers 1 and 2 remain, but 3 has been given. A copy that lost the counter would give 3
        // again; one that kept it gives 4.
        db->execute(QStringLiteral(R"(DELETE FROM "tblQOR" WHERE "NroQOR" = 3)"));
    }
    // The hook is set through a static call and not held by the fixture, so it is removed here.
    ~CompactionTest() override { MantemDB::setCompactionHook({}); }

    static void failAt(Step failing)
    {
        MantemDB::setCompactionHook([failing](Step step) {
            if (step == failing) {
                throw platform::Error(platform::errc::PathFileAccess, QStringLiteral("teste"),
                                      QStringLiteral("falha"));
            }
        });
    }

    // The rows survive, and a new declaration takes a number never given before.
    void expectSameRows()
    {
        const auto db = connect(path);
        EXPECT_EQ(count(*db, QStringLiteral("tblQOR")), 2);
        db->execute(QStringLiteral(R"(INSERT INTO "tblQOR" ("IE") VALUES ('111'))"));
        // This check adds a row itself, so it works once per file: a second call would count three
        // rows.
        EXPECT_EQ(db->lastInsertRowId(), 4);
    }

    QString path;
    CorrigeConverteDB corrige;
};

TEST_F(CompactionTest, CompactsAnOpenFileInPlaceAndClosesIt)
{
    ASSERT_EQ(mantem.Db_Open(path), 1);
    // Kept across the call so that the old handle can be asked whether it was closed.
    const auto db = mantem.morvDB(path);
    mantem.CompactarBanco(db);
    EXPECT_FALSE(db->isOpen());
    EXPECT_EQ(mantem.morvDB(path), nullptr);
    EXPECT_EQ(filesIn(env.userDir()), QStringList{QStringLiteral("MorvDB.mdb")});
    expectSameRows();
}

TEST_F(CompactionTest, ACompactionThatFailsAtAnyStepLeavesTheFileAsItWas)
{
    const QByteArray before = contents(path);
    // One file serves all the passes, because each failed run has to restore it for the next.
    for (const Step step : Steps) {
        SCOPED_TRACE(static_cast<int>(step));
        // Opened again in each pass, since a failed compaction also leaves the file out of the
        // workspace.
        ASSERT_GE(mantem.Db_Open(path), 1);
        failAt(step);
        EXPECT_EQ(errorOf([&] { mantem.CompactarBanco(mantem.morvDB(path)); }),
                  platform::errc::PathFileAccess);
        EXPECT_EQ(mantem.morvDB(path), nullptr);
        EXPECT_EQ(contents(path), before);
        EXPECT_EQ(filesIn(env.userDir()), QStringList{QStringLiteral("MorvDB.mdb")});
    }
}

TEST_F(CompactionTest, RepairsAClosedFile)
{
    EXPECT_TRUE(corrige.Corrige(path));
    EXPECT_EQ(filesIn(env.userDir()), QStringList{QStringLiteral("MorvDB.mdb")});
    expectSameRows();
    EXPECT_EQ(mantem.Db_Open(path), 1);
}

TEST_F(CompactionTest, ARepairThatFailsAtAnyStepLeavesTheFileAsItWas)
{
    const QByteArray before = contents(path);
    for (const Step step : Steps) {
        SCOPED_TRACE(static_cast<int>(step));
        failAt(step);
        // Corrige answers a failed step with false, where CompactarBanco lets the error through.
        EXPECT_FALSE(corrige.Corrige(path));
        EXPECT_EQ(contents(path), before);
        EXPECT_EQ(filesIn(env.userDir()), QStringList{QStringLiteral("MorvDB.mdb")});
    }
}

TEST_F(CompactionTest, RefusesToRepairAFileThatCannotBeRead)
{
    const QString other = newFile(QStringLiteral("Outro.mdb"));
    ASSERT_EQ(mantem.Db_Open(other), 1);
    const QString damaged = env.userDir() + QStringLiteral("/Danificado.mdb");
    QFile junk(damaged);
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write(QByteArray(8192, 'x'));
    junk.close();
    const QString crafted = craftedFile(QStringLiteral("Forjado.mdb"));
    // Taken once all the files exist, so that a leftover from any refused repair changes the
    // listing.
    const QStringList files = filesIn(env.userDir());
    const QByteArray openBefore = contents(other);
    const QByteArray craftedBefore = contents(crafted);

    EXPECT_FALSE(corrige.Corrige(env.userDir() + QStringLiteral("/Nenhum.mdb")));
    EXPECT_FALSE(corrige.Corrige(damaged));
    EXPECT_FALSE(corrige.Corrige(crafted));
    EXPECT_EQ(contents(crafted), craftedBefore);
    // This file is sound; it is refused because it is still open in the workspace.
    EXPECT_FALSE(corrige.Corrige(other));
    // The password changes last, or the earlier cases could be refused for the wrong key instead
    // of their own reason.
    env.setInstallationValue(QStringLiteral("Database/QorPassword"), QStringLiteral("Outra-123"));
    EXPECT_FALSE(corrige.Corrige(path));
    EXPECT_EQ(filesIn(env.userDir()), files);
    EXPECT_EQ(contents(other), openBefore);
}

// A file whose name leaves no room for the scratch name's own letters still compacts, through a
// scratch file beside it whose name is cut to fit.
TEST_F(CompactionTest, AFileWithALongNameIsCompactedToo)
{
    // 245 bytes: the file and its journal fit, a scratch name with the whole name in it does not.
    const QString longName = env.userDir() + u'/' + QString(120, u'ç') + QStringLiteral("a.mdb");
    // Each ç takes two bytes in UTF-8, so 240 and the five of "a.mdb" make 245. The eight of
    // "-journal" bring that to 253, within the usual limit of 255.
    ASSERT_TRUE(QFile::rename(path, longName));
    path = longName;
    ASSERT_EQ(mantem.Db_Open(path), 1);
    mantem.CompactarBanco(mantem.morvDB(path));
    EXPECT_EQ(filesIn(env.userDir()), QStringList{QFileInfo(longName).fileName()});
    expectSameRows();
}

} // namespace
} // namespace Fenlow
