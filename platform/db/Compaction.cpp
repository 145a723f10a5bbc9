#include "platform/db/Compaction.h"

#include "platform/AtomicFile.h"
#include "platform/ScratchFiles.h"
#include "platform/db/CipherKey.h"
#include "platform/db/Database.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/FileLock.h"
#include "platform/db/Schema.h"
#include "platform/db/Statement.h"
#include "platform/db/Workspace.h"

#include <QFile>
#include <QFileInfo>
#include <sqlite3.h>

namespace platform::db {

namespace {

[[noreturn]] void diskFailure(const QString& what, const QString& path)
{
    throw DatabaseError(errc::DiskError,
                        QStringLiteral("Não foi possível %1 o arquivo '%2'.").arg(what, path));
}

void removeScratch(const QString& path)
{
    if (QFileInfo::exists(path) && !QFile::remove(path)) {
        diskFailure(QStringLiteral("apagar"), path);
    }
}

QList<std::pair<QString, Value>> rowCounts(Database& database)
{
    QList<std::pair<QString, Value>> counts;
    for (const QString& table : Schema(database).tables()) {
        counts.append({table, database.scalar(QStringLiteral("SELECT count(*) FROM %1").arg(quoted(table)),
                                              {}, FieldType::Long)});
    }
    return counts;
}

using Counts = QList<std::pair<QString, Value>>;

// Exports the rows of `source` into a new file at `copyPath`, in one read of the source, so that a
// writer of another process (which the shared lock lets in) waits for the copy to end and the copy is
// one state of the file. Returns the source's row counts of that state.
Counts exportInto(Database& source, const QString& key, const QString& copyPath)
{
    // An attached file is opened with the source's flags, which do not create files: create it first.
    Database::create(copyPath, key)->close();
    // Rows go in table by table; the relations are checked on the copy afterwards.
    source.execute(QStringLiteral("PRAGMA foreign_keys = OFF"));
    source.execute(QStringLiteral("ATTACH DATABASE ? AS \"copia\" KEY ?"),
                   {copyPath, QString::fromLatin1(CipherKey::forFile(copyPath, key))});
    Counts counts;
    try {
        source.execute(QStringLiteral("BEGIN"));
        counts = rowCounts(source);
        Statement exporting(source, QStringLiteral("SELECT sqlcipher_export('copia')"));
        exporting.execute();
        const Value version = source.scalar(QStringLiteral("PRAGMA main.user_version"), {}, FieldType::Long);
        source.execute(QStringLiteral("PRAGMA \"copia\".user_version = %1").arg(version.toLong()));
        source.execute(QStringLiteral("COMMIT"));
    } catch (...) {
        if (source.inTransaction()) {
            sqlite3_exec(source.handle(), "ROLLBACK", nullptr, nullptr, nullptr);
        }
        sqlite3_exec(source.handle(), "DETACH DATABASE \"copia\"", nullptr, nullptr, nullptr);
        source.schemaChanged();
        throw;
    }
    source.execute(QStringLiteral("DETACH DATABASE \"copia\""));
    return counts;
}

void checkCopy(const QString& sourcePath, const Counts& counts, const QString& key, const QString& copyPath)
{
    auto copy = Database::open(copyPath, key);
    const Value verdict = copy->scalar(QStringLiteral("PRAGMA integrity_check"), {}, FieldType::Memo);
    Statement orphans(*copy, QStringLiteral("PRAGMA foreign_key_check"));
    if (verdict != Value(u"ok") || orphans.step() || rowCounts(*copy) != counts) {
        throw DatabaseError(
            errc::Corrupt, QStringLiteral("A cópia compactada de '%1' não ficou íntegra.").arg(sourcePath));
    }
}

enum class Purpose { Compact, Export, Save };

void runSteps(const QString& path, const QString& key, const QString& copyPath,
              const Compaction::StepHook& hook, Purpose purpose)
{
    const auto step = [&](Compaction::Step which) {
        if (hook) {
            hook(which);
        }
    };
    if (purpose != Purpose::Save && Workspace::shared().find(path) != nullptr) {
        throw DatabaseError(
            errc::FileInUse,
            QStringLiteral("O arquivo '%1' está aberto e não pode ser compactado.").arg(path));
    }
    if (QFileInfo(copyPath).absoluteFilePath() == QFileInfo(path).absoluteFilePath() ||
        (QFileInfo::exists(copyPath) &&
         QFileInfo(copyPath).canonicalFilePath() == QFileInfo(path).canonicalFilePath())) {
        throw DatabaseError(errc::InvalidArgument,
                            QStringLiteral("A cópia compactada não pode ter o caminho do próprio arquivo."));
    }
    if (!QFileInfo::exists(path)) {
        throw DatabaseError(errc::FileNotFound, QStringLiteral("O arquivo '%1' não foi encontrado.").arg(path));
    }
    // A file that another process holds open is not replaced under it; a copy for saving only reads it.
    const auto lock =
        FileLock::acquire(path, purpose == Purpose::Save ? FileLock::Mode::Shared : FileLock::Mode::Exclusive);
    const QString scratch =
        purpose == Purpose::Save ? ScratchFiles::beside(copyPath, QFileInfo(copyPath).completeBaseName())
                                 : copyPath;
    removeScratch(scratch);
    try {
        auto source = Database::open(path, key);
        if (purpose != Purpose::Save) {
            // Holds the file exclusively until the close: no other connection reads or writes it meanwhile,
            // and one that is using it now makes the compaction fail here with 3356.
            source->execute(QStringLiteral("PRAGMA locking_mode = EXCLUSIVE"));
            source->execute(QStringLiteral("BEGIN EXCLUSIVE"));
            source->execute(QStringLiteral("COMMIT"));
            // A program killed before its journal had a header leaves one that is not hot: the engine
            // ignores it (a hot one was rolled back by the lock just taken) but leaves it beside the file.
            // Nobody else writes the file now, so it is stale.
            QFile::remove(path + QStringLiteral("-journal"));
        }

        step(Compaction::Step::Export);
        const Counts counts = exportInto(*source, key, scratch);
        step(Compaction::Step::Check);
        checkCopy(path, counts, key, scratch);
        step(Compaction::Step::Sync);
        if (purpose == Purpose::Export) {
            if (!AtomicFile::flush(scratch)) {
                diskFailure(QStringLiteral("gravar"), scratch);
            }
        } else {
            step(Compaction::Step::Replace);
            if (!AtomicFile::replace(scratch, purpose == Purpose::Save ? copyPath : path)) {
                diskFailure(QStringLiteral("substituir"), purpose == Purpose::Save ? copyPath : path);
            }
        }
    } catch (...) {
        // With the journal that a failed write of the copy may have left beside it.
        QFile::remove(scratch);
        QFile::remove(scratch + QStringLiteral("-journal"));
        throw;
    }
}

} // namespace

void Compaction::compact(const QString& path, const QString& key, const QString& scratchPath,
                         const StepHook& beforeStep)
{
    runSteps(path, key, scratchPath, beforeStep, Purpose::Compact);
}

void Compaction::exportCopy(const QString& path, const QString& key, const QString& copyPath,
                            const StepHook& beforeStep)
{
    runSteps(path, key, copyPath, beforeStep, Purpose::Export);
}

void Compaction::saveCopy(const QString& path, const QString& key, const QString& destination,
                          const StepHook& beforeStep)
{
    runSteps(path, key, destination, beforeStep, Purpose::Save);
}

} // namespace platform::db
