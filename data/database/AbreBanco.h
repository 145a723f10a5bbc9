#pragma once

#include <QString>
#include <memory>

namespace platform::db {
class Database;
}

namespace Fenlow {

// The declaration file of that path in the shared workspace, opened first (MantemDB::Db_Open) when it is
// not open yet; null when the path is empty or the file does not open. Never raises: whoever needs the
// file says so.
std::shared_ptr<platform::db::Database> AbreBanco(const QString& caminho);

} // namespace Fenlow
