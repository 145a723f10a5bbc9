#pragma once

#include <QString>
#include <QTemporaryDir>

namespace platform::test {

// A private world for one test: installed data, per-user folder, documents folder and settings store in a
// temporary folder, removed afterwards. The installed data folder holds an installation.ini with test values.
class TestEnvironment {
public:
    TestEnvironment();
    ~TestEnvironment();
    TestEnvironment(const TestEnvironment&) = delete;
    TestEnvironment& operator=(const TestEnvironment&) = delete;

    QString root() const { return root_.path(); }
    QString dataDir() const { return root() + QStringLiteral("/data"); }
    QString userDir() const { return root() + QStringLiteral("/user"); }
    QString settingsDir() const { return root() + QStringLiteral("/settings"); }
    // Stands for the user's documents folder.
    QString documentsDir() const { return root() + QStringLiteral("/documents"); }
    // A path under the temporary folder.
    QString path(const QString& name) const { return root() + u'/' + name; }

    // Sets or replaces one value of the test installation.ini.
    void setInstallationValue(const QString& key, const QString& value);

    static constexpr auto QorDatabasePassword = u"Test-Qor9";
    static constexpr auto QvDatabasePassword = u"Test-Qv-011";

private:
    QTemporaryDir root_;
};

// The folder of the test program's own sources, for golden files and fixtures. Each test program gets its
// own definition, in one small source of its build (see qor_test), so that no other compile step carries a
// path of the tree and the compiler cache serves every checkout alike.
QString sourceDir();

} // namespace platform::test
