#pragma once

#include <QString>

namespace Fenlow {
class SqlConnection;
}

namespace Fenlow::test {

// The layout a file actually has, as text: its tables by name with their columns in order, types, widths
// and keys, its relations by name, and its version row.
QString describeSchema(SqlConnection& db);
// The same for the closed file at `path`, opened with the test key.
QString describeFile(const QString& path);
// A checked-in text file next to the tests.
QString readGolden(const QString& name);

} // namespace Fenlow::test
