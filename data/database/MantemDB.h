#pragma once

#include <QString>
#include <cstdint>
#include <functional>

namespace Fenlow {

class SqlConnection;

// The lifecycle of the declaration files: building a new file with the current layout, checking and
// upgrading its format, opening it in the shared workspace "NovaQOR" with the fixed tables linked,
// handing it to whoever names it by its path, closing and compacting it. Objects hold no state: every
// object acts on the one workspace of the process.
class MantemDB {
public:
    // Shows the user why the format check refused a file (title, text; a critical box with an OK
    // button). The library has no window: the program installs the box.
    using RefusalNotice = std::function<void(const QString& title, const QString& text)>;
    static void setRefusalNotice(RefusalNotice notice);

    // The open file of exactly that path, or nullptr; never raises.
    SqlConnection* morvDB(const QString& database_name) const;
    // True when the file may be opened, having been brought to the current format; false after the user
    // has been told why not. Raises when the file cannot be read or its version is missing or unreadable.
    bool CompatibilizaFormato(const QString& nomeArq);
    // -1 when the format check refused the file; otherwise the number of files open in the workspace.
    std::int16_t Db_Open(const QString& database_name);
    // Closes the first open file of that path; with no file open, closes the workspace. Never raises.
    void Db_close(const QString& database_name);
    // Closes the open file and compacts it in place; raises on failure, the file then being as it was.
    void CompactarBanco(SqlConnection& dbqor);
    // Builds a new, empty file with the current layout and its version row, closed, and returns its path:
    // a scratch file named BDTemp.mdb that the caller moves to its final name at once.
    QString NovoArquivo();

    static QString databasePassword();

private:
    static void ApagaTORLUSemCódigo(SqlConnection& db);
    static void ApagaOcorrênciasZeradas(SqlConnection& db);
};

// The open file of exactly that path in the shared workspace, or nullptr when the path is empty, not open
// or there is no workspace.
SqlConnection* ObtemBancoAberto(const QString& database_name);

} // namespace Fenlow
