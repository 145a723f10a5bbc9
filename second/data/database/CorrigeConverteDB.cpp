#include "second/data/database/CorrigeConverteDB.h"

#include "data/database/FileReplacement.h"
#include "platform/ContextKeys.h"
#include "platform/Paths.h"
#include "platform/Settings.h"
#include "platform/db/Database.h"
#include "platform/db/FileLock.h"
#include "second/data/database/MantemDB.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <cstdio>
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

// True when the file opens under its key and the engine finds it whole.
bool inteiro(const QString& path, const QString& key)
{
    try {
        const auto db = platform::db::Database::open(path, key);
        return db->scalar(QStringLiteral("PRAGMA quick_check"), {}, platform::db::FieldType::Memo).toText() ==
               u"ok";
    } catch (const std::exception&) {
        return false;
    }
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
    if (Nomedb.isEmpty()) {
        return false;
    }
    const QString key = MantemDB::databasePassword();
    QString backup;
    try {
        if (!QFileInfo::exists(Nomedb)) {
            // A file made from the model just now is whole and compact: there is nothing to back up or repair.
            MantemDB().NovoArquivo(Nomedb);
            return true;
        }
        // A file another program holds open is refused here, before anything is written: no backup.
        const auto lock = platform::db::FileLock::acquire(Nomedb, platform::db::FileLock::Mode::Exclusive);
        // The backup is a checked copy through the layer, kept under a scratch name while the repair runs:
        // a program stopped midway leaves only scratch, which the next start sweeps.
        const QString named =
            platform::Paths::userFile(QStringLiteral("ArqQor") + CarimboDataHora() + QStringLiteral(".bkp"));
        backup = Fenlow::scratchBeside(named, QFileInfo(named).completeBaseName());
        platform::db::Compaction::saveCopy(Nomedb, key, backup);
        try {
            platform::db::Compaction::compact(Nomedb, key,
                                              Fenlow::scratchBeside(Nomedb, QStringLiteral("CompactoTemp")),
                                              compactionHook());
        } catch (const std::exception&) {
            // No retry in an older file format: the engine has only one, so the backup below is the recovery.
            // The compaction replaces the file only whole: a file that still opens whole needs no backup.
            // One that does not keeps it, under its own name, for whoever recovers the file.
            if (!inteiro(Nomedb, key) && std::rename(QFile::encodeName(backup).constData(),
                                                     QFile::encodeName(named).constData()) == 0) {
                backup.clear();
            }
            throw;
        }
    } catch (const std::exception&) {
        if (!backup.isEmpty()) {
            QFile::remove(backup);
        }
        return false;
    }
    QFile::remove(backup);
    return true;
}

} // namespace Marsolt
