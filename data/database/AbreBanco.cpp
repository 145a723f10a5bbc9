#include "data/database/AbreBanco.h"

#include "data/database/MantemDB.h"

#include <exception>

namespace Fenlow {

std::shared_ptr<platform::db::Database> AbreBanco(const QString& caminho)
{
    if (caminho.isEmpty()) {
        return nullptr;
    }
    try {
        MantemDB mantem;
        if (auto aberto = mantem.morvDB(caminho)) {
            return aberto;
        }
        mantem.Db_Open(caminho);
        return mantem.morvDB(caminho);
    } catch (const std::exception&) {
        // A file that cannot be opened (refused, unreadable) is no open file.
        return nullptr;
    }
}

} // namespace Fenlow
