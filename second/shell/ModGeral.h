#pragma once

#include "platform/Settings.h"

#include <QString>
#include <memory>
#include <vector>

namespace QV {

class FrmPrincipal;

// One value of the context that every start writes.
struct ValorDeContexto {
    platform::SettingKey chave;
    QString valor;
};

// The program's folder: QV's per-user data folder, where its database, scratch copy and backups live.
QString pastaDoPrograma();
// The nine values every start writes, in the order it writes them: nothing current, month 1, the folder,
// the database in it and the installed fixed tables and model. The declaration's type is left as it was.
std::vector<ValorDeContexto> contextoInicial(const QString& pasta);

// What the program sets up before its first window: its name, its font, Qt's own dialogs in Portuguese.
void prepararAplicacao();

// The start routine: resets the context, repairs the database (made from the model when missing), opens
// it and shows the main window. Null, after telling the user, when the database cannot be repaired or
// opened: the program then ends.
std::unique_ptr<FrmPrincipal> Main();

// Whether the two names are one file on the disk, however each is spelled; false when either is missing.
bool MesmoArquivo(const QString& um, const QString& outro);

} // namespace QV
