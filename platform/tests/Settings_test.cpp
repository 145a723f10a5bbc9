#include "platform/ContextKeys.h"
#include "platform/Error.h"
#include "platform/Installation.h"
#include "platform/Paths.h"
#include "platform/testing/TestEnvironment.h"

#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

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
