#include "platform/ContextKeys.h"
#include "platform/Error.h"
#include "platform/Installation.h"
#include "platform/Paths.h"
#include "platform/SettingsBatch.h"
#include "platform/testing/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using platform::SettingKey;
using platform::Settings;

namespace {

TEST(Settings, KeysAreComparedWithoutRegardToCase)
{
    platform::test::TestEnvironment environment;
    Settings::write(platform::context::IEAtual, QStringLiteral("123456789012"));
    EXPECT_EQ(Settings::read(SettingKey{u"NovaQor", u"IE", u"IEAtual"}), u"123456789012");
    EXPECT_EQ(Settings::read(SettingKey{u"NovaQor", u"ie", u"ieatual"}), u"123456789012");

    Settings::write(SettingKey{u"NovaQor", u"ie", u"IEATUAL"}, QStringLiteral("2"));
    EXPECT_EQ(Settings::read(platform::context::IEAtual), u"2") << "one value under either spelling";
}

TEST(Settings, DefaultsOnReadAndApplicationsApart)
{
    platform::test::TestEnvironment environment;
    EXPECT_EQ(Settings::read(platform::context::DbAtual, QStringLiteral("none")), u"none");
    Settings::write(platform::context::DbAtual, QStringLiteral("/a/MorvDB.mdb"));
    EXPECT_EQ(Settings::read(platform::context::QvDbAtual), u"");
    Settings::remove(platform::context::DbAtual);
    EXPECT_EQ(Settings::read(platform::context::DbAtual), u"");
}

// The file behind one application's values, as it stands on disk: a rewrite replaces it by a new one.
ino_t storeNode(const platform::test::TestEnvironment& environment, QStringView application)
{
    struct stat info {};
    const QByteArray path =
        QFile::encodeName(environment.settingsDir() + u'/' + application.toString() + QStringLiteral(".ini"));
    return ::stat(path.constData(), &info) == 0 ? info.st_ino : 0;
}

// The store is kept in memory between calls, and never goes stale: a value written again as it stands
// leaves the file alone, under either spelling of its key; a new value, a removal and what another program
// writes into the file are all seen by the next read.
TEST(Settings, KeptInMemoryItStillReadsEveryChangeOfTheFile)
{
    platform::test::TestEnvironment environment;
    Settings::write(platform::context::IEAtual, QStringLiteral("062510010"));
    Settings::write(platform::context::QvIndiceSaidas, QStringLiteral("2"));
    const ino_t written = storeNode(environment, platform::context::Qor);
    ASSERT_NE(written, 0u);
    Settings::write(platform::context::IEAtual, QStringLiteral("062510010"));
    Settings::write(SettingKey{u"NovaQor", u"ie", u"IEATUAL"}, QStringLiteral("062510010"));
    EXPECT_EQ(storeNode(environment, platform::context::Qor), written) << "nothing changed";

    Settings::write(platform::context::IEAtual, QStringLiteral("062510029"));
    EXPECT_NE(storeNode(environment, platform::context::Qor), written);
    EXPECT_EQ(Settings::read(platform::context::IEAtual), u"062510029");
    {
        QSettings other(environment.settingsDir() + QStringLiteral("/NovaQor.ini"), QSettings::IniFormat);
        other.setValue(QStringLiteral("IE/IEatual"), QStringLiteral("000123456"));
        other.setValue(QStringLiteral("Municipio/Nome"), QStringLiteral("Águas Claras"));
    }
    EXPECT_EQ(Settings::read(platform::context::IEAtual), u"000123456");
    EXPECT_EQ(Settings::read(SettingKey{u"NovaQor", u"municipio", u"nome"}), QStringLiteral("Águas Claras"));
    Settings::remove(platform::context::IEAtual);
    EXPECT_EQ(Settings::read(platform::context::IEAtual, QStringLiteral("none")), u"none");
    EXPECT_EQ(Settings::read(platform::context::QvIndiceSaidas), u"2") << "the other application's file";
}

// Within a batch every read sees what was written, the file stays as it was, and what another program
// writes into it meanwhile is kept beside this process's values when the outermost batch ends. The file is
// read and written as bytes: a second QSettings of this process would share the first one's unsaved values.
TEST(Settings, ABatchFlushesItsWritesOnceWhenTheOutermostEnds)
{
    platform::test::TestEnvironment environment;
    const QString file = environment.settingsDir() + QStringLiteral("/NovaQor.ini");
    const auto onDisk = [&] {
        QFile stored(file);
        return stored.open(QIODevice::ReadOnly) ? QString::fromUtf8(stored.readAll()) : QString();
    };
    Settings::write(platform::context::IEAtual, QStringLiteral("062510010"));
    {
        const platform::SettingsBatch outer;
        Settings::write(platform::context::IEAtual, QStringLiteral("001234566"));
        Settings::write(platform::context::RefAtual, QStringLiteral("03/2012"));
        {
            QFile other(file);
            ASSERT_TRUE(other.open(QIODevice::Append));
            other.write(QStringLiteral("\n[Municipio]\nNome=Águas Claras\n").toUtf8());
        }
        {
            const platform::SettingsBatch inner;
            Settings::write(platform::context::RefAtual, QStringLiteral("04/2012"));
        }
        EXPECT_EQ(Settings::read(platform::context::IEAtual), u"001234566");
        EXPECT_EQ(Settings::read(platform::context::RefAtual), u"04/2012");
        EXPECT_TRUE(onDisk().contains(QStringLiteral("IEatual=062510010"))) << onDisk().toStdString();
        EXPECT_FALSE(onDisk().contains(QStringLiteral("RefAtual"))) << onDisk().toStdString();
    }
    EXPECT_TRUE(onDisk().contains(QStringLiteral("IEatual=001234566"))) << onDisk().toStdString();
    EXPECT_TRUE(onDisk().contains(QStringLiteral("RefAtual=04/2012"))) << onDisk().toStdString();
    EXPECT_EQ(Settings::read(SettingKey{u"NovaQor", u"municipio", u"nome"}), QStringLiteral("Águas Claras"));

    // Outside a batch a write reaches the file at once again.
    Settings::write(platform::context::RefAtual, QStringLiteral("05/2012"));
    EXPECT_TRUE(onDisk().contains(QStringLiteral("RefAtual=05/2012"))) << onDisk().toStdString();
}

// Runs `write` in another process (a second program on the same settings) and waits for it to end.
template <typename Write> void inAnotherProcess(Write write)
{
    const pid_t child = ::fork();
    if (child == 0) {
        write();
        ::_exit(0);
    }
    ::waitpid(child, nullptr, 0);
}

// What another program writes is read at the next read, as soon as the file has changed; while a batch
// holds writes of its own the store stays as it is, and the other program's value comes in with the flush.
TEST(Settings, AnotherProgramsWriteIsSeenOnceItsFileChanged)
{
    platform::test::TestEnvironment environment;
    Settings::write(platform::context::IEAtual, QStringLiteral("062510010"));
    ASSERT_EQ(Settings::read(platform::context::IEAtual), u"062510010");
    inAnotherProcess([] { Settings::write(platform::context::IEAtual, QStringLiteral("000123456")); });
    EXPECT_EQ(Settings::read(platform::context::IEAtual), u"000123456");
    {
        const platform::SettingsBatch batch;
        Settings::write(platform::context::RefAtual, QStringLiteral("03/2012"));
        // As bytes: the child inherits the batch and this process's unsaved values.
        inAnotherProcess([&] {
            QFile other(environment.settingsDir() + QStringLiteral("/NovaQor.ini"));
            if (other.open(QIODevice::Append)) {
                other.write(QStringLiteral("\n[Municipio]\nNome=Águas Claras\n").toUtf8());
            }
        });
        EXPECT_EQ(Settings::read(SettingKey{u"NovaQor", u"municipio", u"nome"}), u"");
        EXPECT_EQ(Settings::read(platform::context::RefAtual), u"03/2012");
    }
    EXPECT_EQ(Settings::read(SettingKey{u"NovaQor", u"municipio", u"nome"}), QStringLiteral("Águas Claras"));
    EXPECT_EQ(Settings::read(platform::context::RefAtual), u"03/2012");
    EXPECT_EQ(Settings::read(platform::context::IEAtual), u"000123456");
}

TEST(Paths, ScratchFilesAreUniqueAndKeepTheirName)
{
    const QString first = platform::Paths::scratchFile(QStringLiteral("BDTemp.mdb"));
    const QString second = platform::Paths::scratchFile(QStringLiteral("BDTemp.mdb"));
    EXPECT_NE(first, second);
    EXPECT_TRUE(first.endsWith(u"BDTemp.mdb"));
    EXPECT_TRUE(QFileInfo(QFileInfo(first).path()).isWritable());
}

// A forked child (the fault tests' way of killing a program midway) is another process: its scratch goes
// to a folder of its own, so it never takes a name its parent gives, and the sweep knows whose it is.
TEST(Paths, AForkedChildHasAScratchFolderOfItsOwn)
{
    const QString parents = QFileInfo(platform::Paths::scratchFile(QStringLiteral("a.mdb"))).path();
    int reply[2];
    ASSERT_EQ(::pipe(reply), 0);
    const pid_t child = ::fork();
    if (child == 0) {
        const QByteArray path = QFile::encodeName(platform::Paths::scratchFile(QStringLiteral("a.mdb")));
        [[maybe_unused]] const auto written = ::write(reply[1], path.constData(), path.size());
        ::_exit(0);
    }
    ::close(reply[1]);
    QByteArray told;
    char buffer[512];
    for (ssize_t got; (got = ::read(reply[0], buffer, sizeof buffer)) > 0;) {
        told.append(buffer, got);
    }
    ::close(reply[0]);
    ::waitpid(child, nullptr, 0);
    const QFileInfo childs(QFileInfo(QFile::decodeName(told)).path());
    EXPECT_NE(childs.filePath(), parents);
    EXPECT_TRUE(childs.fileName().startsWith(QStringLiteral("qor-%1-").arg(child)))
        << childs.fileName().toStdString();
    EXPECT_TRUE(QFileInfo(parents).isDir());
    QDir(childs.filePath()).removeRecursively();
}

TEST(Installation, ReadsItsFileAndNamesOnlyTheMissingKey)
{
    platform::test::TestEnvironment environment;
    EXPECT_EQ(platform::Installation::value(platform::Installation::QorDatabasePassword),
              QString::fromUtf16(environment.QorDatabasePassword));
    try {
        platform::Installation::value(platform::Installation::PortalAddress);
        FAIL() << "a missing key raises";
    } catch (const platform::Error& error) {
        EXPECT_TRUE(error.message().contains(u"Portal/Address"));
    }
    QFile::remove(environment.dataDir() + QStringLiteral("/installation.ini"));
    EXPECT_THROW(platform::Installation::value(platform::Installation::QorDatabasePassword), platform::Error);
}

} // namespace
