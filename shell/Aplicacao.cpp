#include "shell/Aplicacao.h"

#include "data/database/MantemDB.h"
#include "editors/Dovrik/DetalhesSubitem.h"
#include "platform/Paths.h"
#include "platform/ScratchFiles.h"
#include "platform/db/OutputNote.h"
#include "platform/ui/Ui.h"

#include <QApplication>

namespace QOR {

void prepararAplicacao()
{
    QCoreApplication::setApplicationName(QStringLiteral("QOR"));
    platform::applyProgramFont();
    Dovrik::DetalhesSubitem::registraDaBiblioteca();
    const QString saida = platform::Paths::outputDir(QStringLiteral("QOR"));
    // A generation stopped between its output folder and its marks: the two agree again.
    platform::db::OutputNote::settleBelow(saida, Fenlow::MantemDB::databasePassword());
    // What a program stopped midway left in the folders it writes: its scratch files and its lock files.
    for (const QString& pasta : {platform::Paths::userDir(), saida}) {
        platform::ScratchFiles::removeStaleBelow(pasta);
    }
    platform::speakPortuguese();
}

} // namespace QOR
