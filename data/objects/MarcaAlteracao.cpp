/*
 * Flags the declaration with a single UPDATE, so both columns change together or not at all; when
 * no open database is obtained, nothing happens.
 */
#include "data/objects/MarcaAlteracao.h"

#include "data/database/MantemDB.h"
#include "platform/db/Database.h"

namespace Fenlow {

void MarcaDeclaracaoAlterada(const QString& databaseName, const platform::Value& NroQOR)
{
    if (const auto banco = ObtemBancoAberto(databaseName)) {
        banco->execute(
            QStringLiteral(
                R"(UPDATE "tblQOR" SET "Consistente" = 0, "OrigemPrefDig" = ? WHERE "NroQOR" = ?)"),
            {QStringLiteral("1"), NroQOR});
    }
}

} // namespace Fenlow
