#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <optional>

namespace platform::db {
class Database;
}

namespace Marsolt {

// The lifecycle of the QV databases: opening a file in the workspace "QVDB" with the three fixed tables
// linked, handing it to whoever names it by its path, closing it, and making a new file from the model.
// Objects hold no state: every object acts on the one workspace of the process.
class MantemDB {
public:
    // The open file of exactly that path, or null; never raises.
    std::shared_ptr<platform::db::Database> qvDB(const QString& database_name) const;

    // Opens the file in the workspace (once: a file already open is only linked again) and links the fixed
    // tables of the file named by QV/DB/tblFixas; gives the number of files open in the workspace. Raises
    // when the file cannot be opened (3024 missing, 3031 another key, 3343 no database of this system,
    // 3356 in use) and when the fixed tables cannot all be linked (3078): the file is then left closed,
    // since the rows that join them would silently go missing.
    std::int16_t Db_Open(const QString& database_name);
    // The same for a file of its own key (a scratch file's, CipherKey::fresh) instead of the installation's.
    std::int16_t Db_Open(const QString& database_name, const QString& chave);
    // Closes the open file of that path; with no file open, closes the workspace. Never raises.
    void Db_close(const QString& database_name);
    // Makes a new database as a copy of the model file (the one the last repair found in QV/DB/DbModelo),
    // under the installation's key, and gives its path: `nomeArquivo`, whose file it replaces, or else a
    // scratch file of its own named BDTemp.mdb. The copy is checked before it takes its place, so a failure
    // leaves the target as it was. Raises when the model is not known, missing or not a model.
    QString NovoArquivo(const std::optional<QString>& nomeArquivo = std::nullopt);
    // The same at `nomeArquivo`, the file encrypted with `chave` instead of the installation's password.
    QString NovoArquivo(const QString& nomeArquivo, const QString& chave);

    // True when a file open in the workspace is that file, under whatever path it was opened (another
    // spelling, a link, a hard link).
    static bool isOpen(const QString& path);
    // The workspace "QVDB": created by the first Db_Open, closed by a Db_close that finds no file open.
    static bool workspaceExists();
    static QString databasePassword();
    // The fixed tables every open file links: tblEstados, tblMunicípios, tblCódigosTORLU.
    static const QStringList& fixedTables();

    // For tests: closes every file, drops the workspace and forgets the model.
    static void resetForTests();

private:
    friend class CorrigeConverteDB;
    static void rememberModel(const QString& path);
};

// The open file of exactly that path in the workspace "QVDB", or null when the path is empty, not open or
// there is no workspace.
std::shared_ptr<platform::db::Database> ObtemBancoAberto(const QString& database_name);

} // namespace Marsolt
