#include "transmit/Nestrel/ExportQOR.h"

#include "data/database/MantemDB.h"
#include "platform/ContextKeys.h"
#include "platform/Settings.h"

#include <exception>

namespace Nestrel {

std::shared_ptr<platform::db::Database> BancoAtual()
{
    try {
        const QString caminho = platform::Settings::read(platform::context::DbAtual);
        if (caminho.isEmpty()) {
            return nullptr;
        }
        Fenlow::MantemDB mantem;
        if (auto banco = mantem.morvDB(caminho)) {
            return banco;
        }
        mantem.Db_Open(caminho);
        return mantem.morvDB(caminho);
    } catch (const std::exception&) {
        // A file that cannot be opened (refused, unreadable) is no current database.
        return nullptr;
    }
}

} // namespace Nestrel
