/*
 * Opens, finds and closes QV database files in one shared workspace, and makes new files from a
 * model. The functions share one static record: Db_Open raises its workspace flag, which lookup
 * and closing test first, and rememberModel sets its model path, which NovoArquivo needs
 * beforehand. An opening counts only once the fixed tables are linked. A new file is built and
 * checked at a temporary path before it replaces the target.
 */
#include "second/data/database/MantemDB.h"

#include "data/database/FileReplacement.h"
#include "data/database/FixedTables.h"
#include "platform/ContextKeys.h"
#include "platform/Error.h"
#include "platform/Installation.h"
#include "platform/Paths.h"
#include "platform/Settings.h"
#include "platform/db/Database.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/FileInUse.h"
#include "platform/db/Schema.h"
#include "platform/db/Statement.h"
#include "platform/db/Workspace.h"
#include "second/data/database/ModelSchema.h"

#include <QDir>
#include <algorithm>

namespace Marsolt {

using platform::db::Database;
using platform::db::Workspace;
namespace errc = platform::db::errc;

namespace {

const QString ErrorSource = QStringLiteral("Marsolt.MantemDB");

// The flag is kept apart from the number of open files: it stays true after the last file is
// closed, until a further Db_close finds the count at zero.
struct Process {
    bool workspace = false;
    QString model;
};

// A static inside the function is built at the first call, so callers do not depend on the order
// in which globals are initialised.
Process& process()
{
    static Process state;
    return state;
}

QString native(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

// Writes at `copy` (a path with no file) the model's tables and rows under `key`, and checks the copy.
void copyModel(const QString& model, const QString& copy, const QString& key)
{
    if (model.isEmpty()) {
        throw platform::Error(errc::FileNotFound, ErrorSource,
                              QStringLiteral("O arquivo modelo do banco de dados do QV não foi informado."));
    }
    const auto source = Database::open(model, QString());
    const QStringList tables = platform::db::Schema(*source).tables();
    // Only the presence of the names is tested; further tables in the model are accepted and
    // copied along.
    for (const platform::db::TableDef& table : ModelSchema::tables()) {
        if (!tables.contains(table.name)) {
            throw platform::Error(
                errc::UnrecognizedFormat, ErrorSource,
                QStringLiteral("O arquivo '%1' não é um modelo do banco de dados do QV.").arg(native(model)));
        }
    }
    // An attached file is opened with the model's flags, which do not create files: create it first.
    Database::create(copy, key)->close();
    // The path and the key are bound as parameters, so a quote in either cannot break the
    // statement.
    source->execute(QStringLiteral("ATTACH DATABASE ? AS \"copia\" KEY ?"), {copy, key});
    try {
        platform::db::Statement(*source, QStringLiteral("SELECT sqlcipher_export('copia')")).execute();
    } catch (...) {
        source->execute(QStringLiteral("DETACH DATABASE \"copia\""));
        throw;
    }
    source->execute(QStringLiteral("DETACH DATABASE \"copia\""));
    source->close();

    // The copy is opened again by itself, so the check reads what the file holds under its own key
    // and not what the attaching connection saw.
    const auto written = Database::open(copy, key);
    const platform::Value verdict =
        written->scalar(QStringLiteral("PRAGMA integrity_check"), {}, platform::db::FieldType::Memo);
    // An integrity check finds damage but not an absent table, hence the second test against the
    // model's list.
    if (verdict != platform::Value(u"ok") || platform::db::Schema(*written).tables() != tables) {
        throw platform::db::DatabaseError(
            errc::Corrupt, QStringLiteral("A cópia do modelo '%1' não ficou íntegra.").arg(native(model)));
    }
}

} // namespace

std::shared_ptr<Database> ObtemBancoAberto(const QString& database_name)
{
    if (database_name.isEmpty() || !process().workspace) {
        return nullptr;
    }
    return Workspace::shared().find(database_name);
}

std::shared_ptr<Database> MantemDB::qvDB(const QString& database_name) const
{
    return ObtemBancoAberto(database_name);
}

std::int16_t MantemDB::Db_Open(const QString& database_name)
{
    return Db_Open(database_name, databasePassword());
}

std::int16_t MantemDB::Db_Open(const QString& database_name, const QString& chave)
{
    // The flag is set before the opening, so it stays true even when the opening raises; a later
    // Db_close with no file open clears it.
    process().workspace = true;
    const auto db = Workspace::shared().open(database_name, chave);
    const QString fixed = platform::Settings::read(platform::context::QvTblFixas);
    Fenlow::FixedTables::relink(*db, fixed);
    // One missing table is enough to refuse the file. It is closed before the raise, so that no
    // later lookup hands it out without its fixed tables; this holds also for a file that was open
    // before the call.
    if (Fenlow::FixedTables::linked(*db, fixedTables()) != fixedTables()) {
        Workspace::shared().close(database_name);
        throw platform::Error(
            errc::TableNotFound, ErrorSource,
            QStringLiteral("As tabelas fixas do QV (tblEstados, tblMunicípios e "
                           "tblCódigosTORLU) não foram encontradas no arquivo '%1'. O banco "
                           "de dados '%2' não foi aberto.")
                .arg(native(fixed), native(database_name)));
    }
    return static_cast<std::int16_t>(Workspace::shared().count());
}

// With one file open, the first call closes that file and leaves the flag set; a second call finds
// the count at 0 and clears it. The path is ignored in that second case.
void MantemDB::Db_close(const QString& database_name)
{
    if (!process().workspace) {
        return;
    }
    if (Workspace::shared().count() == 0) {
        process().workspace = false;
        return;
    }
    Workspace::shared().close(database_name);
}

QString MantemDB::NovoArquivo(const std::optional<QString>& nomeArquivo)
{
    return NovoArquivo(nomeArquivo ? *nomeArquivo : platform::Paths::scratchFile(QStringLiteral("BDTemp.mdb")),
                       databasePassword());
}

QString MantemDB::NovoArquivo(const QString& target, const QString& chave)
{
    // Tested first, since the last step swaps the file at the target, which must not happen under
    // an open connection.
    if (isOpen(target)) {
        throw platform::Error(platform::errc::FileInUse, ErrorSource, platform::db::fileInUseText(target));
    }
    // The order matters: the copy is written and checked, then flushed, and only then put in the
    // target's place. An exception in copyModel or flush skips the replacement.
    Fenlow::FileReplacement copy(target, QStringLiteral("BDTemp"));
    copyModel(process().model, copy.path(), chave);
    copy.flush();
    copy.replace();
    return target;
}

// Compares files rather than spellings, unlike ObtemBancoAberto: a file opened under another path
// gives true here while the lookup by this path can still give null.
bool MantemDB::isOpen(const QString& path)
{
    const QStringList open = Workspace::shared().paths();
    return std::any_of(open.begin(), open.end(),
                       [&](const QString& aberto) { return platform::Paths::sameFile(aberto, path); });
}

bool MantemDB::workspaceExists()
{
    return process().workspace;
}

QString MantemDB::databasePassword()
{
    return platform::Installation::value(platform::Installation::QvDatabasePassword);
}

const QStringList& MantemDB::fixedTables()
{
    static const QStringList names{QStringLiteral("tblEstados"), QStringLiteral("tblMunicípios"),
                                   QStringLiteral("tblCódigosTORLU")};
    return names;
}

void MantemDB::resetForTests()
{
    Workspace::resetForTests();
    // Clears the flag and the model path together, so NovoArquivo raises again until a model is
    // remembered.
    process() = {};
}

void MantemDB::rememberModel(const QString& path)
{
    process().model = path;
}

} // namespace Marsolt
