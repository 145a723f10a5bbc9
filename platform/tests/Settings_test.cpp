#include "platform/ContextKeys.h"
#include "platform/Error.h"
#include "platform/Installation.h"
#include "platform/Paths.h"
#include "platform/testing/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>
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
    EXPECT_TRUE(childs.fileName().startsWith(QStringLiteral("qor-%1-").arg(child))) << childs.fileName().toStdString();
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
