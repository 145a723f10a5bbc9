/*
 * Keeps one process-wide record of the declaration being edited and clears that declaration's
 * consistency flag, in the database found afresh at each call.
 */
#include "editors/Dovrik/GlobaisSubItem.h"

#include "platform/ContextKeys.h"
#include "platform/Settings.h"
#include "platform/db/Database.h"
#include "utility/common/CurrentDatabase.h"

namespace Dovrik {

GlobaisSubItem& globais()
{
    static GlobaisSubItem valores;
    return valores;
}

void reiniciaGlobais()
{
    // Assigning over the static keeps references already taken from `globais()` valid while their
    // contents go back to defaults.
    globais() = GlobaisSubItem{};
}

void MarcaQorInconsistente()
{
    GlobaisSubItem& g = globais();
    g.CaminhoBanco = platform::Settings::read(platform::context::DbAtual);
    g.Banco = utility::CurrentDatabase::find();
    if (!g.Banco) {
        return;
    }
    g.Banco->execute(QStringLiteral(R"(UPDATE "tblQOR" SET "Consistente" = 0 WHERE "NroQOR" = ?)"),
                     {g.NroQORAtual});
}

} // namespace Dovrik
