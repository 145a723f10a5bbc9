#pragma once

#include <QString>

struct sqlite3;

namespace Fenlow {

// The registry of open declaration databases by path, until the shared database layer provides it.
void registerOpenDatabase(const QString& path, sqlite3* connection);
void unregisterOpenDatabase(const QString& path);

} // namespace Fenlow
