#include "second/data/database/CorrigeConverteDB.h"

#include "data/database/FileReplacement.h"
#include "platform/ContextKeys.h"
#include "platform/Paths.h"
#include "platform/Settings.h"
#include "second/data/database/MantemDB.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <exception>

namespace Marsolt {

namespace {

platform::db::Compaction::StepHook& compactionHook()
{
    static platform::db::Compaction::StepHook hook;
    return hook;
}

// Day, month, hours, minutes and seconds: the stamp of a backup's name.
QString CarimboDataHora()
{
    return QDateTime::currentDateTime().toString(QStringLiteral("ddMMhhmmss"));
}

} // namespace

void CorrigeConverteDB::setCompactionHook(platform::db::Compaction::StepHook hook)
{
    compactionHook() = std::move(hook);
}

bool CorrigeConverteDB::Corrige(QString& Nomedb) const
{
    Nomedb = platform::Settings::read(platform::context::QvDbAtual);
    MantemDB::rememberModel(platform::Settings::read(platform::context::QvDbModelo));
    QString backup;
    try {
        if (Nomedb.isEmpty()) {
            return false;
        }
        if (!QFileInfo::exists(Nomedb)) {
            MantemDB().NovoArquivo(Nomedb);
        }
        backup =
            platform::Paths::userFile(QStringLiteral("ArqQor") + CarimboDataHora() + QStringLiteral(".bkp"));
        QFile::remove(backup);
        if (!QFile::copy(Nomedb, backup)) {
            return false;
        }
        platform::db::Compaction::compact(Nomedb, MantemDB::databasePassword(),
                                          Fenlow::scratchBeside(Nomedb, QStringLiteral("CompactoTemp")),
                                          compactionHook());
    } catch (const std::exception&) {
        return false;
    }
    QFile::remove(backup);
    return true;
}

} // namespace Marsolt
