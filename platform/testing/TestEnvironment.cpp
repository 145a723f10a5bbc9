/*
 * Points the program's paths at folders of the test's own for as long as the object lives, and
 * writes the database passwords into the installation file there. The folders are made first,
 * because the settings file is written into one of them.
 */
#include "platform/testing/TestEnvironment.h"

#include "platform/Installation.h"
#include "platform/Paths.h"

#include <QDir>
#include <QSettings>

namespace platform::test {

TestEnvironment::TestEnvironment()
{
    QDir().mkpath(dataDir());
    QDir().mkpath(userDir());
    QDir().mkpath(settingsDir());
    Paths::setOverrides(dataDir(), userDir(), settingsDir(), documentsDir());
    setInstallationValue(Installation::QorDatabasePassword.toString(),
                         QString::fromUtf16(QorDatabasePassword));
    setInstallationValue(Installation::QvDatabasePassword.toString(), QString::fromUtf16(QvDatabasePassword));
}

TestEnvironment::~TestEnvironment()
{
    Paths::clearOverrides();
}

void TestEnvironment::setInstallationValue(const QString& key, const QString& value)
{
    // The local QSettings writes its changes out when it is destroyed, so the value is in the file
    // once this returns.
    QSettings file(dataDir() + u'/' + Installation::FileName.toString(), QSettings::IniFormat);
    file.setValue(key, value);
}

} // namespace platform::test
