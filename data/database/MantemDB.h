#pragma once

#include "platform/db/Compaction.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <memory>

namespace platform::db {
class Database;
}

namespace Fenlow {

// The lifecycle of the declaration files: building a new file with the current layout, checking and
// upgrading its format, opening it in the shared workspace "NovaQOR" with the fixed tables linked,
// handing it to whoever names it by its path, closing and compacting it. Objects hold no state: every
// object acts on the one workspace of the process.
class MantemDB {
public:
    // The number of the error that the format check raises when it refuses a file (a newer or a test
    // version). Its message says why, to be shown in a critical "Atenção!" box with an OK button: the
    // library has no window of its own, so whoever called tells the user. A component's own number, as
    // automation components number theirs (vbObjectError + 513).
    static constexpr int FormatRefused = -2147220991;

    // The open file of exactly that path, or null; never raises.
    std::shared_ptr<platform::db::Database> morvDB(const QString& database_name) const;
    // True: the file may be opened, now in the current format. Raises FormatRefused for a file of a newer
    // or a test version (left as it was), and the engine's error when the file cannot be read, its version
    // is missing or unreadable, or the upgrade fails; an upgrade either completes or leaves the file as it
    // was.
    bool CompatibilizaFormato(const QString& nomeArq);
    // The same for a file of its own key (a scratch file's, CipherKey::fresh) instead of the installation's.
    bool CompatibilizaFormato(const QString& nomeArq, const QString& chave);
    // The number of files open in the workspace. Raises what CompatibilizaFormato raises (a refused file
    // creates no workspace) and what keeps the file from opening.
    std::int16_t Db_Open(const QString& database_name);
    std::int16_t Db_Open(const QString& database_name, const QString& chave);
    // Closes the open file of that path; with no file open, closes the workspace. Never raises.
    void Db_close(const QString& database_name);
    // Closes the open file and compacts it in place; raises on failure, the file then being as it was, and
    // raises 91 without touching any file when given no database (morvDB of a file that is not open).
    void CompactarBanco(const std::shared_ptr<platform::db::Database>& dbqor);
    // Builds a new, empty file with the current layout and its version row, closed, and returns its path:
    // a scratch file named BDTemp.mdb that the caller moves to its final name at once. A build that fails
    // leaves no file behind.
    QString NovoArquivo();
    // The same, the file encrypted with `chave` instead of the installation's password.
    QString NovoArquivo(const QString& chave);

    // The workspace "NovaQOR": created by the first Db_Open or NovoArquivo, closed by a Db_close that
    // finds no file open in it.
    static bool workspaceExists();
    // True when a file open in the workspace is that file, under whatever path it was opened (another
    // spelling, a link, a hard link).
    static bool isOpen(const QString& path);
    static QString databasePassword();

    // For tests: closes every file, drops the workspace; and a hook called before each table NovoArquivo
    // builds, whose exception ends the build there.
    static void resetForTests();
    static void setBuildHook(std::function<void(const QString& table)> hook);
    static void setCompactionHook(std::function<void(platform::db::Compaction::Step)> hook);

    // Compacts the closed file in place, through a scratch file beside it whose name begins with
    // `tempName`.
    static void compact(const QString& path, const QString& tempName);

private:
    static void ApagaTORLUSemCódigo(platform::db::Database& db);
    static void ApagaOcorrênciasZeradas(platform::db::Database& db);
    static void upgradeCopy(const QString& path, const QString& version, const QString& key);
};

// The open file of exactly that path in the shared workspace, or null when the path is empty, not open or
// there is no workspace.
std::shared_ptr<platform::db::Database> ObtemBancoAberto(const QString& database_name);

} // namespace Fenlow
