#include "data/objects/tests/ErrorOf.h"
#include "platform/ContextKeys.h"
#include "platform/Settings.h"
#include "platform/db/Database.h"
#include "platform/db/DatabaseError.h"
#include "second/data/database/CorrigeConverteDB.h"
#include "second/data/database/MantemDB.h"
#include "second/data/tests/QvTest.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

namespace Marsolt::test {
namespace {

using Fenlow::test::errorOf;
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
        MantemDB().Db_close(current());
    }
    bool repair()
    {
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
    QStringList files() const { return QDir(env.userDir()).entryList(QDir::Files, QDir::Name); }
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
    EXPECT_TRUE(repair());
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
    EXPECT_EQ(files(), QStringList{QStringLiteral("QVDB.mdb")});
}

TEST_F(CorrigeTest, AFailedRepairLeavesTheFileAsItWasBesideItsBackup)
{
    makeCurrent();
    const QByteArray before = contents(current());
    for (const Compaction::Step failing : {Compaction::Step::Export, Compaction::Step::Check,
                                           Compaction::Step::Sync, Compaction::Step::Replace}) {
        SCOPED_TRACE(static_cast<int>(failing));
        for (const QString& backup : backups()) {
            QFile::remove(env.userDir() + u'/' + backup);
        }
        QByteArray backedUp;
        CorrigeConverteDB::setCompactionHook([&](Compaction::Step step) {
            if (step == Compaction::Step::Export) {
                const QStringList made = backups();
                backedUp = made.isEmpty() ? QByteArray() : contents(env.userDir() + u'/' + made.first());
            }
            if (step == failing) {
                throw std::runtime_error("falha");
            }
        });
        EXPECT_FALSE(repair());
        EXPECT_EQ(backedUp, before) << "the backup is whole before the compaction starts";
        EXPECT_EQ(contents(current()), before);
        ASSERT_EQ(backups().size(), 1) << "the backup stays";
        EXPECT_TRUE(
            QRegularExpression(QStringLiteral("^ArqQor\\d{10}\\.bkp$")).match(backups().first()).hasMatch());
        EXPECT_EQ(files().size(), 2) << "no scratch copy is left: " << files().join(u' ').toStdString();
    }
    CorrigeConverteDB::setCompactionHook({});
    EXPECT_TRUE(repair());
    EXPECT_EQ(taxpayer(), QStringLiteral("EMPRESA"));
}

TEST_F(CorrigeTest, ADamagedOrOpenFileIsLeftAlone)
{
    makeCurrent();
    ASSERT_EQ(MantemDB().Db_Open(current()), 1);
    EXPECT_FALSE(repair()) << "an open file is not compacted";
    MantemDB().Db_close(current());

    QFile file(current());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(8192, 'x'));
    file.close();
    const QByteArray damaged = contents(current());
    for (const QString& backup : backups()) {
        QFile::remove(env.userDir() + u'/' + backup);
    }
    EXPECT_FALSE(repair());
    EXPECT_EQ(contents(current()), damaged);
    EXPECT_EQ(backups().size(), 1);
}

TEST_F(CorrigeTest, LeftoverScratchFilesDoNotStopLaterRepairs)
{
    makeCurrent();
    for (const char16_t* name : {u"CompactoTemp.mdb", u"CompactoTemp-abc123.mdb", u"BDTemp.mdb"}) {
        QFile leftover(env.userDir() + u'/' + text(name));
        ASSERT_TRUE(leftover.open(QIODevice::WriteOnly));
        leftover.write("restos de uma execução interrompida");
    }
    EXPECT_TRUE(repair());
    EXPECT_TRUE(repair());
    EXPECT_EQ(taxpayer(), QStringLiteral("EMPRESA"));
}

TEST_F(CorrigeTest, WithoutACurrentDatabaseThereIsNothingToRepair)
{
    platform::Settings::write(platform::context::QvDbAtual, QString());
    QString path = QStringLiteral("qualquer.mdb");
    EXPECT_FALSE(CorrigeConverteDB().Corrige(path));
    EXPECT_EQ(path, QString());
    platform::Settings::write(platform::context::QvDbAtual, current());
    platform::Settings::write(platform::context::QvDbModelo, env.path(QStringLiteral("Nenhum.fix")));
    EXPECT_FALSE(repair()) << "a missing database without its model";
    EXPECT_FALSE(QFile::exists(current()));
}

} // namespace
} // namespace Marsolt::test
