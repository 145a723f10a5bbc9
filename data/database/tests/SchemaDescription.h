#pragma once

#include <QString>

namespace platform::db {
class Database;
}

namespace Fenlow::test {

// The layout a file actually has, as text: its tables by name with their fields in order, types, widths
// and primary index, its relations by name, and its version rows (when it keeps them).
QString describeSchema(platform::db::Database& db);
// The same for the closed declaration file at `path`, opened with the installation's key (DatabaseTest.cpp).
QString describeFile(const QString& path);
// A checked-in text file next to the tests.
QString readGolden(const QString& name);

} // namespace Fenlow::test
