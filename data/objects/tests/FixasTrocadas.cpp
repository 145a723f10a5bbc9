/*
 * Copies a fixed-table file, lets the caller edit the copy, then relinks the given database to it,
 * so the source file keeps its contents.
 */
#include "data/objects/tests/FixasTrocadas.h"

#include "data/database/FixedTables.h"
#include "platform/db/Database.h"

#include <QFile>

namespace Fenlow::test {

bool ligaFixasTrocadas(platform::db::Database& banco, const QString& origem, const QString& copia,
                       const std::function<void(platform::db::Database&)>& muda)
{
    // QFile::copy does not overwrite, so a copy from an earlier call has to go first.
    QFile::remove(copia);
    if (!QFile::copy(origem, copia) ||
        !QFile::setPermissions(copia, QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
        return false;
    }
    {
        const auto fixas = platform::db::Database::open(copia, QString());
        muda(*fixas);
        fixas->close();
    }
    QFile::setPermissions(copia, QFileDevice::ReadOwner);
    FixedTables::relink(banco, copia);
    return true;
}

} // namespace Fenlow::test
