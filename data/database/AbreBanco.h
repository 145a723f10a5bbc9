#pragma once

#include "platform/Error.h"

#include <QString>
#include <memory>
#include <optional>

namespace platform::db {
class Database;
}

namespace Fenlow {

// The declaration file of that path in the shared workspace, opened first (MantemDB::Db_Open) when it is
// not open yet; null when the path is empty or the file does not open. Never raises. When the file does
// not open, `falha` gets why (the format refusal, whose text is for the user; 3356, in use; 3031, a wrong
// password; …), for the caller to tell: once for a path and a reason, so that a caller that asks again and
// again (a list refreshed at each change of focus) tells it once, until the file opens or fails otherwise.
std::shared_ptr<platform::db::Database> AbreBanco(const QString& caminho,
                                                  std::optional<platform::Error>& falha);

} // namespace Fenlow
