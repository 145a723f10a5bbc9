#include "editors/Dovrik/GlobaisSubItem.h"

#include "data/database/MantemDB.h"
#include "platform/ContextKeys.h"
#include "platform/Settings.h"
#include "platform/db/Database.h"

namespace Dovrik {

GlobaisSubItem& globais()
{
    static GlobaisSubItem valores;
    return valores;
}

void reiniciaGlobais()
{
    globais() = GlobaisSubItem{};
}

void MarcaQorInconsistente()
{
    GlobaisSubItem& g = globais();
    g.CaminhoBanco = platform::Settings::read(platform::context::DbAtual);
    g.Banco = Fenlow::ObtemBancoAberto(g.CaminhoBanco);
    if (!g.Banco) {
        return;
    }
    g.Banco->execute(QStringLiteral(R"(UPDATE "tblQOR" SET "Consistente" = 0 WHERE "NroQOR" = ?)"),
                     {g.NroQORAtual});
}

} // namespace Dovrik
