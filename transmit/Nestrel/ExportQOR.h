#pragma once

#include <memory>

namespace platform::db {
class Database;
}

namespace Nestrel {

// The declaration file the user works on (NovaQor/DB/DbAtual), opened first when it is not open yet;
// nullptr when no file is named or it does not open. Never raises and shows nothing.
std::shared_ptr<platform::db::Database> BancoAtual();

} // namespace Nestrel
