/*
 * Attaches the fixed-table file to an open connection under one schema name and reports which of
 * its tables can be read. relink() drops an earlier link, attaches the file and reads from it
 * once; if that fails, the link is taken away again and no error leaves the method. Callers learn
 * the outcome from linked(), which gives an empty list without a link.
 */
#include "data/database/FixedTables.h"

#include "platform/Error.h"
#include "platform/Paths.h"
#include "platform/db/Database.h"
#include "platform/db/Statement.h"

namespace Fenlow {

using platform::db::Database;
using platform::db::Statement;

namespace {

bool isLinked(Database& db)
{
    Statement list(db, QStringLiteral("PRAGMA database_list"));
    while (list.step()) {
        if (list.value(1).toText() == FixedTables::schemaName()) {
            return true;
        }
    }
    return false;
}

} // namespace

const QStringList& FixedTables::names()
{
    static const QStringList all{QStringLiteral("tblEstados"),
                                 QStringLiteral("tblMunicípios"),
                                 QStringLiteral("tblMunicípiosZFM_ALC"),
                                 QStringLiteral("tblQuadroCFOPs"),
                                 QStringLiteral("tblQuadroOcorrências"),
                                 QStringLiteral("tblTodosCFOPs"),
                                 QStringLiteral("tblCNAEsRegimeDispensado"),
                                 QStringLiteral("tblCódigosTORLU")};
    return all;
}

void FixedTables::relink(Database& db)
{
    relink(db, platform::Paths::dataFile(fileName()));
}

void FixedTables::relink(Database& db, const QString& path)
{
    try {
        if (isLinked(db)) {
            // A schema name can be attached only once per connection, so the old link must go
            // first.
            db.detach(schemaName());
        }
        db.attachReadOnly(path, schemaName());
        // A file that is not a database fails at its first read, and is not kept linked.
        Statement(db, QStringLiteral("SELECT count(*) FROM \"tblFixas\".sqlite_master")).step();
    } catch (const platform::Error&) {
        try {
            if (isLinked(db)) {
                db.detach(schemaName());
            }
        } catch (const platform::Error&) {
            // The connection stays without its fixed tables either way.
        }
    }
}

QStringList FixedTables::linked(Database& db)
{
    return linked(db, names());
}

QStringList FixedTables::linked(Database& db, const QStringList& tables)
{
    QStringList found;
    if (!isLinked(db)) {
        // Without the link the query below would name an unknown schema and raise an error.
        return found;
    }
    for (const QString& name : tables) {
        Statement table(
            db, QStringLiteral("SELECT 1 FROM \"tblFixas\".sqlite_master WHERE type IN ('table', 'view') "
                               "AND name = ?"));
        // A new statement is prepared for each name, so no reset is needed between names.
        table.bind(1, name);
        if (table.step()) {
            found.append(name);
        }
    }
    return found;
}

} // namespace Fenlow
