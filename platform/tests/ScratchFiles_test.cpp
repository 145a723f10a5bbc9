#include "platform/ScratchFiles.h"
#include "platform/Error.h"
#include "platform/testing/TestEnvironment.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

using platform::ScratchFiles;

class ScratchFilesTest : public ::testing::Test {
protected:
    QStringList entries() const
    {
        return QDir(env.root()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    }
    void touch(const QString& name) const
    {
        QFile file(env.path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    // The number of a process that has ended.
    static qint64 endedProcess()
    {
        QProcess process;
        process.start(QStringLiteral("/bin/true"));
        process.waitForFinished();
        return process.processId() != 0 ? process.processId() : 999999999;
    }

    platform::test::TestEnvironment env;
};

// Beside the file, hidden, with no database's extension: the open dialog ("*.mdb") never lists it.
TEST_F(ScratchFilesTest, AScratchNameIsHiddenUniqueAndCarriesTheProcess)
{
    const QString target = env.path(QStringLiteral("MorvDB.mdb"));
    const QString first = ScratchFiles::beside(target, QStringLiteral("CompactoTemp"));
    const QString second = ScratchFiles::beside(target, QStringLiteral("CompactoTemp"));
    EXPECT_NE(first, second);
    const QString name = QFileInfo(first).fileName();
    EXPECT_EQ(QFileInfo(first).absolutePath(), QFileInfo(target).absolutePath());
    EXPECT_TRUE(name.startsWith(QStringLiteral(".CompactoTemp-%1-").arg(QCoreApplication::applicationPid())))
        << name.toStdString();
    EXPECT_TRUE(name.endsWith(QStringLiteral(".tmp")));
    EXPECT_FALSE(QFileInfo::exists(first));
}

// A name near the file system's limit still gives a scratch name that fits, beside the file.
TEST_F(ScratchFilesTest, ALongFileNameStillGetsAScratchPath)
{
    const QString target = env.path(QString(120, u'ç') + QStringLiteral(".mdb"));
    const QString scratch = ScratchFiles::beside(target, QFileInfo(target).completeBaseName() + QStringLiteral("Temp"));
    ASSERT_FALSE(scratch.isEmpty());
    EXPECT_EQ(QFileInfo(scratch).absolutePath(), QFileInfo(target).absolutePath());
    EXPECT_LE(QFile::encodeName(QFileInfo(scratch).fileName() + QStringLiteral("-journal")).size(), 255);
    QFile file(scratch);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.remove();
    EXPECT_THROW(ScratchFiles::beside(env.path(QStringLiteral("nada/x.mdb")), QStringLiteral("x")),
                 platform::Error);
}

TEST_F(ScratchFilesTest, TheSweepRemovesOnlyTheScratchOfEndedProcesses)
{
    const qint64 ended = endedProcess();
    const QString own = QString::number(QCoreApplication::applicationPid());
    const QString dead = QString::number(ended);
    touch(QStringLiteral(".CompactoTemp-%1-Ab12Cd.tmp").arg(dead));
    touch(QStringLiteral(".CompactoTemp-%1-Ab12Cd.tmp-journal").arg(dead));
    touch(QStringLiteral(".MorvDBConversão-%1-xY9zW0.tmp.lck").arg(dead));
    touch(QStringLiteral(".MorvDBTemp-%1-Ab12Cd.tmp").arg(own));
    touch(QStringLiteral(".MorvDBTemp-1-Ab12Cd.tmp"));
    touch(QStringLiteral("MorvDB.mdb"));
    touch(QStringLiteral("CompactoTemp-%1-Ab12Cd.mdb").arg(dead));
    ASSERT_TRUE(QDir(env.root()).mkpath(QStringLiteral("qor-%1-AbCdEf/sub").arg(dead)));
    ASSERT_TRUE(QDir(env.root()).mkpath(QStringLiteral("qor-%1-AbCdEf").arg(own)));
    ScratchFiles::removeStale(env.root());
    QStringList expected{QStringLiteral(".MorvDBTemp-%1-Ab12Cd.tmp").arg(own), QStringLiteral(".MorvDBTemp-1-Ab12Cd.tmp"),
                         QStringLiteral("CompactoTemp-%1-Ab12Cd.mdb").arg(dead), QStringLiteral("MorvDB.mdb"),
                         QStringLiteral("data"), QStringLiteral("qor-%1-AbCdEf").arg(own),
                         QStringLiteral("settings"), QStringLiteral("user")};
    expected.sort();
    QStringList found = entries();
    found.sort();
    EXPECT_EQ(found, expected);
}

// A killed program leaves the lock files of the databases it had open; the next sweep removes those
// nobody holds, and only lock files: a held one, a lock with content and a journal of a live file stay.
TEST_F(ScratchFilesTest, TheSweepRemovesTheLockFilesNobodyHolds)
{
    for (const char* name : {"troca.mdb", "troca.mdb.lck", "Origem Águas.mdb", "Origem Águas.mdb.lck",
                             "apagado.mdb.lck", "QVDB.mdb", "QVDB.mdb.lck", "MorvDB.mdb-journal"}) {
        touch(QString::fromUtf8(name));
    }
    QFile notas(env.path(QStringLiteral("notas.lck")));
    ASSERT_TRUE(notas.open(QIODevice::WriteOnly));
    notas.write("usuário");
    notas.close();
    // Another holder of QVDB.mdb: its lock stays.
    const int held = ::open(QFile::encodeName(env.path(QStringLiteral("QVDB.mdb.lck"))).constData(), O_RDONLY);
    ASSERT_GE(held, 0);
    ASSERT_EQ(::flock(held, LOCK_SH), 0);
    ScratchFiles::removeStale(env.root());
    ::close(held);
    QStringList expected{QStringLiteral("MorvDB.mdb-journal"), QStringLiteral("Origem Águas.mdb"),
                         QStringLiteral("QVDB.mdb"),          QStringLiteral("QVDB.mdb.lck"),
                         QStringLiteral("data"),              QStringLiteral("notas.lck"),
                         QStringLiteral("settings"),          QStringLiteral("troca.mdb"),
                         QStringLiteral("user")};
    expected.sort();
    QStringList found = entries();
    found.sort();
    EXPECT_EQ(found, expected);
}

// The folders the program writes scratch files into are swept: at the start, the per-user folder and
// the output folders in it; any folder, when a new scratch name is made there (an export's target, an
// exchange file's folder).
TEST_F(ScratchFilesTest, TheFoldersThatGetScratchFilesAreSweptOfEndedProcesses)
{
    const QString dead = QString::number(endedProcess());
    ASSERT_TRUE(QDir(env.root()).mkpath(QStringLiteral("user/LogNorm")));
    ASSERT_TRUE(QDir(env.root()).mkpath(QStringLiteral("user/LogSubst")));
    ASSERT_TRUE(QDir(env.root()).mkpath(QStringLiteral("Exportações")));
    const QStringList left{QStringLiteral("user/LogNorm/.Conta-%1-Ab12Cd.tmp").arg(dead),
                           QStringLiteral("user/LogSubst/.G1205001-%1-xY9zW0.tmp").arg(dead),
                           QStringLiteral("user/.QVDBTemp-%1-Ab12Cd.tmp-journal").arg(dead),
                           QStringLiteral("user/QVDB.mdb.lck"),
                           QStringLiteral("Exportações/.exportacao-%1-Ab12Cd.tmp-journal").arg(dead),
                           QStringLiteral("Exportações/troca.mdb.lck")};
    for (const QString& name : left) {
        touch(name);
    }
    touch(QStringLiteral("user/LogNorm/Conta.txt"));
    touch(QStringLiteral("Exportações/troca.mdb"));
    ScratchFiles::removeStaleBelow(env.path(QStringLiteral("user")));
    for (const QString& name : left.mid(0, 4)) {
        EXPECT_FALSE(QFileInfo::exists(env.path(name))) << name.toStdString();
    }
    EXPECT_TRUE(QFileInfo::exists(env.path(QStringLiteral("user/LogNorm/Conta.txt"))));
    EXPECT_TRUE(QFileInfo::exists(env.path(left[4])));

    // A prefix with its own dot still gives one leading dot.
    const QString scratch =
        ScratchFiles::beside(env.path(QStringLiteral("Exportações/troca.mdb")), QStringLiteral(".exportacao"));
    EXPECT_TRUE(QFileInfo(scratch).fileName().startsWith(QStringLiteral(".exportacao-")))
        << scratch.toStdString();
    EXPECT_FALSE(QFileInfo::exists(env.path(left[4])));
    EXPECT_FALSE(QFileInfo::exists(env.path(left[5])));
    EXPECT_TRUE(QFileInfo::exists(env.path(QStringLiteral("Exportações/troca.mdb"))));
}

} // namespace
