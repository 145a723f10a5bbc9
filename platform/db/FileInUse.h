#pragma once

#include <QString>

namespace platform::db {

// What the user reads when a database file is refused with 3356, whoever refuses it: another process's
// lock on it, or this process's own use of it.
QString fileInUseText(const QString& path);

} // namespace platform::db
