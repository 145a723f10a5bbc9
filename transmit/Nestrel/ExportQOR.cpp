#include "transmit/Nestrel/ExportQOR.h"

#include "data/database/AbreBanco.h"
#include "platform/ContextKeys.h"
#include "platform/Settings.h"

namespace Nestrel {

std::shared_ptr<platform::db::Database> BancoAtual()
{
    return Fenlow::AbreBanco(platform::Settings::read(platform::context::DbAtual));
}

} // namespace Nestrel
