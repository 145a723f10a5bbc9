/*
 * Takes declaration files through their life in one process: building, bringing to the current
 * format, opening, compacting and closing. Opening first runs the format check on a handle of its
 * own; only a file that passes goes into the shared workspace, where two cleanups and the
 * relinking of the fixed tables follow. An upgrade works on a copy that takes the file's place at
 * the end, and compaction closes the file first. The objects share one process-wide record with
 * the workspace flag and the test hooks.
 */
#include "data/database/MantemDB.h"

#include "data/database/DeclarationSchema.h"
#include "data/database/FileReplacement.h"
#include "data/database/FixedTables.h"
#include "data/database/FormatUpgrade.h"
#include "platform/Error.h"
#include "platform/Installation.h"
#include "platform/Paths.h"
#include "platform/db/Compaction.h"
#include "platform/db/Database.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/FileInUse.h"
#include "platform/db/FileLock.h"
#include "platform/db/Schema.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/db/Workspace.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>

namespace Fenlow {

using platform::db::Database;
using platform::db::Workspace;

namespace {

const QString Source = QStringLiteral("Fenlow.MantemDB");
// The run time's "object variable not set".
constexpr int ObjectNotSet = 91;

// The flag is kept apart from the list of open files: it can be true with no file open, as after
// NovoArquivo, even a failed one, or after the last file was closed. resetForTests clears the flag
// but leaves both hooks set.
struct Process {
    bool workspace = false;
    std::function<void(const QString&)> buildHook;
    platform::db::Compaction::StepHook compactionHook;
};

Process& process()
{
    static Process state;
    return state;
}

[[noreturn]] void refuse(const QString& text)
{
    throw platform::Error(MantemDB::FormatRefused, Source, text);
}

[[noreturn]] void inUse(const QString& path)
{
    throw platform::Error(platform::errc::FileInUse, Source, platform::db::fileInUseText(path));
}

} // namespace

void MantemDB::setBuildHook(std::function<void(const QString&)> hook)
{
    process().buildHook = std::move(hook);
}

void MantemDB::setCompactionHook(platform::db::Compaction::StepHook hook)
{
    process().compactionHook = std::move(hook);
}

void MantemDB::compact(const QString& path, const QString& tempName)
{
    platform::db::Compaction::compact(path, databasePassword(), scratchBeside(path, tempName),
                                      process().compactionHook);
}

void MantemDB::resetForTests()
{
    Workspace::resetForTests();
    process().workspace = false;
}

bool MantemDB::workspaceExists()
{
    return process().workspace;
}

bool MantemDB::isOpen(const QString& path)
{
    const QStringList open = Workspace::shared().paths();
    return std::any_of(open.begin(), open.end(),
                       [&](const QString& aberto) { return platform::Paths::sameFile(aberto, path); });
}

QString MantemDB::databasePassword()
{
    return platform::Installation::value(platform::Installation::QorDatabasePassword);
}

// The flag is tested before the workspace is asked, so once Db_close has dropped it the answer is
// null for every path.
std::shared_ptr<Database> ObtemBancoAberto(const QString& database_name)
{
    if (database_name.isEmpty() || !process().workspace) {
        return nullptr;
    }
    return Workspace::shared().find(database_name);
}

std::shared_ptr<Database> MantemDB::morvDB(const QString& database_name) const
{
    return ObtemBancoAberto(database_name);
}

bool MantemDB::CompatibilizaFormato(const QString& nomeArq)
{
    return CompatibilizaFormato(nomeArq, databasePassword());
}

bool MantemDB::CompatibilizaFormato(const QString& nomeArq, const QString& chave)
{
    auto db = Database::open(nomeArq, chave);
    const QString version = FormatUpgrade::readVersion(*db);
    const QString lineBreaks = QStringLiteral("\r\n\r\n");
    // The number decides here: "0801" gives 801 and is refused, "0800" gives 800 and goes on.
    if (FormatUpgrade::versionNumber(version) > 800) {
        db->close();
        refuse(QStringLiteral("Este arquivo pertence a versão ") + version + QStringLiteral(" da QOR.") +
               lineBreaks + QStringLiteral("Utilize uma versão de aplicativo igual a deste arquivo."));
    }
    // 799 is not above 800, so the test version gets past the number check and has to be caught by
    // its text.
    if (version == u"0799") {
        db->close();
        refuse(QStringLiteral("Este arquivo pertence a versão de TESTE: 07.99 da QOR 0720.") + lineBreaks +
               QStringLiteral("Remova este arquivo. Por favor, inutilize-o."));
    }
    // A dry run over the open file decides whether a copy has to be made. The handle is closed
    // before upgradeCopy, which asks for an exclusive lock on the same path.
    if (FormatUpgrade(*db, FormatUpgrade::Mode::Check).run(version)) {
        db->close();
        upgradeCopy(nomeArq, version, chave);
    } else {
        // A current file: at most its version row is written, by one statement.
        FormatUpgrade(*db, FormatUpgrade::Mode::Apply).GravaVersãoAtual();
    }
    return true;
}

void MantemDB::upgradeCopy(const QString& path, const QString& version, const QString& key)
{
    // The steps rebuild tables one at a time, so they run on a copy that replaces the file only when
    // every step is done and checked: the upgrade completes or leaves the file as it was.
    if (isOpen(path)) {
        inUse(path);
    }
    // Another process that holds the file open would lose it to the rename: refused with 3356.
    const auto lock = platform::db::FileLock::acquire(path, platform::db::FileLock::Mode::Exclusive);
    // Built after the lock and so destroyed before it: the lock is held until the replacement is
    // over. For "Decl.mdb" the name passed is "DeclConversão".
    FileReplacement copy(path, QFileInfo(path).completeBaseName() + QStringLiteral("Conversão"));
    platform::db::Compaction::exportCopy(path, key, copy.path());
    {
        const auto work = Database::open(copy.path(), key);
        FormatUpgrade upgrade(*work, FormatUpgrade::Mode::Apply);
        upgrade.run(version);
        upgrade.GravaVersãoAtual();
        platform::db::Statement integrity(*work, QStringLiteral("PRAGMA integrity_check"));
        platform::db::Statement orphans(*work, QStringLiteral("PRAGMA foreign_key_check"));
        // integrity_check gives one row "ok" for a sound file, while foreign_key_check gives a row
        // for each child without its parent, so a first row there already means failure. The error
        // is raised before replace is reached.
        if (!integrity.step() || integrity.value(0).toText() != u"ok" || orphans.step()) {
            throw platform::db::DatabaseError(
                platform::db::errc::Corrupt,
                QStringLiteral("A conversão do arquivo para a versão atual não "
                               "pôde ser conferida; o arquivo não foi alterado."));
        }
        work->close();
    }
    copy.flush();
    copy.replace();
}

std::int16_t MantemDB::Db_Open(const QString& database_name)
{
    return Db_Open(database_name, databasePassword());
}

std::int16_t MantemDB::Db_Open(const QString& database_name, const QString& chave)
{
    // The check runs on each call, also for a file already in the workspace; if that one needed
    // steps, upgradeCopy would refuse it as in use.
    CompatibilizaFormato(database_name, chave);
    process().workspace = true;
    // The cleanups and the relinking run only when this call opens the file; a second Db_Open of
    // the same path just returns the count.
    if (!Workspace::shared().find(database_name)) {
        const auto db = Workspace::shared().open(database_name, chave);
        ApagaTORLUSemCódigo(*db);
        ApagaOcorrênciasZeradas(*db);
        FixedTables::relink(*db);
    }
    return static_cast<std::int16_t>(Workspace::shared().count());
}

void MantemDB::ApagaTORLUSemCódigo(Database& db)
{
    db.execute(QStringLiteral("DELETE FROM \"tblTORLU\" WHERE \"CódTORLU\" IS NULL"));
}

// A row whose Valor is null stays, since a comparison with null is not true in SQL.
void MantemDB::ApagaOcorrênciasZeradas(Database& db)
{
    // The relations take the occurrence's registrations with it; its credit receipts have none and stay.
    db.execute(QStringLiteral("DELETE FROM \"tblOcorrências\" WHERE \"Valor\" = 0"));
}

// Dropping the workspace takes a call of its own: with one file open, the first call, given its
// path, closes it, and the next finds a count of 0 and clears the flag.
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

void MantemDB::CompactarBanco(const std::shared_ptr<Database>& dbqor)
{
    // A caller that asked morvDB for a file that is not open holds no database: that is said, not followed.
    if (!dbqor) {
        throw platform::Error(
            ObjectNotSet, Source,
            QStringLiteral("Nenhum banco de dados aberto foi indicado para a compactação."));
    }
    const QString path = dbqor->path();
    if (path.size() < 4) {
        throw platform::Error(platform::errc::PathFileAccess, Source,
                              QStringLiteral("Caminho inválido: '%1'.").arg(path));
    }
    // A database that is not the workspace's own object for this path is closed directly; closing
    // by path could close a different object.
    if (Workspace::shared().find(path) == dbqor) {
        Workspace::shared().close(path);
    } else {
        dbqor->close();
    }
    // The same file may still be open under another spelling of its path, which the search above
    // does not find.
    if (isOpen(path)) {
        inUse(path);
    }
    // The last four characters are cut as the extension: "C:/x/Decl.mdb" gives "DeclTemp". The
    // length test above keeps the cut from going below zero.
    compact(path, QFileInfo(path.left(path.size() - 4)).fileName() + QStringLiteral("Temp"));
}

QString MantemDB::NovoArquivo()
{
    return NovoArquivo(databasePassword());
}

QString MantemDB::NovoArquivo(const QString& chave)
{
    const QString path = platform::Paths::scratchFile(QStringLiteral("BDTemp.mdb"));
    process().workspace = true;
    try {
        const auto db = Database::create(path, chave);
        platform::db::Schema schema(*db);
        platform::db::Transaction transaction(*db);
        for (const platform::db::TableDef& table : DeclarationSchema::tables()) {
            if (process().buildHook) {
                process().buildHook(table.name);
            }
            schema.createTable(table);
        }
        db->execute(QStringLiteral("INSERT INTO \"tblVersão\" (\"Versão\", \"Observação\") VALUES (?, ?)"),
                    {DeclarationSchema::CurrentVersion.toString(), DeclarationSchema::versionRemark()});
        transaction.commit();
        db->close();
    } catch (...) {
        // With the journal that a failed write may have left beside it.
        QFile::remove(path);
        QFile::remove(path + QStringLiteral("-journal"));
        throw;
    }
    return path;
}

} // namespace Fenlow
