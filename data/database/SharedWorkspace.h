#pragma once

#include <QString>
#include <QStringView>

namespace Fenlow {

class SqlConnection;

// The one workspace of the process in which every declaration file is open, named "NovaQOR". It exists
// from its creation until it is closed with no file open in it. An open file is known by the path exactly
// as it was opened (letter case included); the same path may be open more than once.
class SharedWorkspace {
public:
    static constexpr QStringView Name = u"NovaQOR";

    static bool exists();
    // Creates the workspace when there is none.
    static void ensure();
    // Drops the workspace; only when no file is open in it.
    static void close();

    static int count();
    // The first open file of exactly that path, or nullptr (also when there is no workspace).
    static SqlConnection* find(const QString& path);
    // True when some open file is that file, under whatever path it was opened.
    static bool isOpen(const QString& path);
    // Opens the file in the workspace and returns it; the workspace must exist.
    static SqlConnection& open(const QString& path, const QString& key);
    // Closes the first open file of exactly that path; false when there is none.
    static bool closeFirst(const QString& path);
    // Closes the file and removes it from the workspace.
    static void closeConnection(SqlConnection& connection);

    // For tests: closes every file and drops the workspace.
    static void reset();
};

} // namespace Fenlow
