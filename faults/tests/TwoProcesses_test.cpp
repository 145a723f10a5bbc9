// Two programs on one file: the one that replaces the file (compaction, repair, upgrade) refuses while
// the other holds it open, and a copy made while the other writes is one whole state of the file.
#include "FaultRun.h"
#include "data/database/CorrigeConverteDB.h"
#include "data/database/DeclarationSchema.h"
#include "data/database/MantemDB.h"
#include "faults/Operations.h"
#include "platform/Error.h"
#include "platform/db/Compaction.h"
#include "platform/db/Database.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/Workspace.h"
#include "platform/db/tests/DbTesting.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace faults::test {
namespace {

using platform::db::Database;
using platform::db::FieldType;

using platform::db::test::errorNumber;

QByteArray contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class TwoProcessesTest : public ::testing::Test {
protected:
    TwoProcessesTest() { Fenlow::MantemDB::resetForTests(); }
    ~TwoProcessesTest() override { Fenlow::MantemDB::resetForTests(); }

    // The program's default database, with a taxpayer and three declarations.
    QString defaultDatabase(Operation kind = Operation::Compaction)
    {
        prepare(kind, env.userDir());
        return env.userDir() + QStringLiteral("/MorvDB.mdb");
    }
    static qint64 declarations(const QString& path)
    {
        const auto db = Database::open(path, Fenlow::MantemDB::databasePassword());
        return db->scalar(QStringLiteral(R"(SELECT count(*) FROM "tblQOR")"), {}, FieldType::Long).toLong();
    }

    platform::test::TestEnvironment env;
};

TEST_F(TwoProcessesTest, AFileOpenInAnotherProgramIsNeitherCompactedNorRepairedNorUpgraded)
{
    for (const Operation kind : {Operation::Compaction, Operation::Upgrade}) {
        SCOPED_TRACE(nameOf(kind).toStdString());
        QDir(env.userDir()).removeRecursively();
        QDir().mkpath(env.userDir());
        const QString path = defaultDatabase(kind);
        const QByteArray before = contents(path);
        Child other(env, {QStringLiteral("ler"), path});
        ASSERT_EQ(other.nextLine(), QStringLiteral("ABERTO"));

        EXPECT_EQ(errorNumber([&] { Fenlow::MantemDB::compact(path, QStringLiteral("MorvDBTemp")); }),
                  platform::errc::FileInUse);
        EXPECT_FALSE(Fenlow::CorrigeConverteDB().Corrige(path));
        if (kind == Operation::Upgrade) {
            EXPECT_EQ(errorNumber([&] { Fenlow::MantemDB().CompatibilizaFormato(path); }),
                      platform::errc::FileInUse);
        }
        EXPECT_EQ(contents(path), before);
        EXPECT_EQ(QDir(env.userDir()).entryList(QDir::Files | QDir::Hidden),
                  (QStringList{QStringLiteral("MorvDB.mdb"), QStringLiteral("MorvDB.mdb.lck")}));

        // Once the other program has ended, the file is the program's alone again.
        EXPECT_EQ(other.finish(), QStringLiteral("FIM\n"));
        EXPECT_TRUE(Fenlow::CorrigeConverteDB().Corrige(path));
        EXPECT_EQ(declarations(path), 3);
        EXPECT_EQ(QDir(env.userDir()).entryList(QDir::Files | QDir::Hidden),
                  QStringList{QStringLiteral("MorvDB.mdb")});
    }
}

// Two programs started on the default database: the second one's start (whose repair is refused) does
// not open the file, and the first goes on saving into it.
TEST_F(TwoProcessesTest, ASecondProgramOnTheDefaultDatabaseLeavesTheFirstOneSaving)
{
    const QString path = defaultDatabase();
    Child first(env, {QStringLiteral("abrir"), path});
    ASSERT_EQ(first.nextLine(), QStringLiteral("ABERTO"));
    Child second(env, {QStringLiteral("abrir"), path});
    EXPECT_EQ(second.nextLine(), QStringLiteral("RECUSADO"));
    second.finish();
    EXPECT_EQ(first.finish(), QStringLiteral("FIM\n"));
    EXPECT_GT(declarations(path), 3);
    const auto db = Database::open(path, Fenlow::MantemDB::databasePassword());
    EXPECT_EQ(db->scalar(QStringLiteral("PRAGMA integrity_check"), {}, FieldType::Memo).toText(), u"ok");
}

TEST_F(TwoProcessesTest, AFileBeingReplacedByAnotherProgramDoesNotOpen)
{
    const QString path = defaultDatabase();
    Child other(env, {QStringLiteral("bloquear"), path});
    ASSERT_EQ(other.nextLine(), QStringLiteral("BLOQUEADO"));
    EXPECT_EQ(errorNumber([&] { Database::open(path, Fenlow::MantemDB::databasePassword()); }),
              platform::errc::FileInUse);
    EXPECT_EQ(errorNumber([&] { Fenlow::MantemDB().Db_Open(path); }), platform::errc::FileInUse);
    EXPECT_EQ(other.finish(), QStringLiteral("FIM\n"));
    EXPECT_EQ(declarations(path), 3);
}

// "Salvar como" while another program saves declarations into the file: every copy opens whole.
TEST_F(TwoProcessesTest, ACopySavedWhileAnotherProgramWritesIsWhole)
{
    const QString path = defaultDatabase();
    Child other(env, {QStringLiteral("abrir"), path});
    ASSERT_EQ(other.nextLine(), QStringLiteral("ABERTO"));
    for (int copy = 0; copy < 10; ++copy) {
        SCOPED_TRACE(copy);
        const QString target = env.path(QStringLiteral("Copia%1.mdb").arg(copy));
        platform::db::Compaction::saveCopy(path, Fenlow::MantemDB::databasePassword(), target);
        const auto saved = Database::open(target, Fenlow::MantemDB::databasePassword());
        EXPECT_EQ(saved->scalar(QStringLiteral("PRAGMA integrity_check"), {}, FieldType::Memo).toText(),
                  u"ok");
        EXPECT_EQ(saved->scalar(QStringLiteral(R"(SELECT (count(*) - 3) % 20 FROM "tblQOR")"), {},
                                FieldType::Long)
                      .toLong(),
                  0);
    }
    EXPECT_EQ(other.finish(), QStringLiteral("FIM\n"));
}

} // namespace
} // namespace faults::test
