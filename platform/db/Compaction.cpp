#include "platform/db/Compaction.h"

#include "platform/db/CipherKey.h"
#include "platform/db/Database.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/Schema.h"
#include "platform/db/Statement.h"
#include "platform/db/Workspace.h"

#include <QFile>
#include <QFileInfo>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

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

void syncPath(const QString& path, int flags)
{
    const int descriptor = ::open(QFile::encodeName(path).constData(), flags);
    if (descriptor < 0) {
        diskFailure(QStringLiteral("gravar"), path);
    }
    const bool synced = ::fsync(descriptor) == 0;
    ::close(descriptor);
    if (!synced) {
        diskFailure(QStringLiteral("gravar"), path);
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

void exportInto(Database& source, const QString& key, const QString& copyPath)
{
    // An attached file is opened with the source's flags, which do not create files: create it first.
    Database::create(copyPath, key)->close();
    // Rows go in table by table; the relations are checked on the copy afterwards.
    source.execute(QStringLiteral("PRAGMA foreign_keys = OFF"));
    source.execute(QStringLiteral("ATTACH DATABASE ? AS \"copia\" KEY ?"),
                   {copyPath, QString::fromLatin1(CipherKey::forFile(copyPath, key))});
    try {
        Statement exporting(source, QStringLiteral("SELECT sqlcipher_export('copia')"));
        exporting.execute();
        const Value version = source.scalar(QStringLiteral("PRAGMA main.user_version"), {}, FieldType::Long);
        source.execute(QStringLiteral("PRAGMA \"copia\".user_version = %1").arg(version.toLong()));
    } catch (...) {
        source.execute(QStringLiteral("DETACH DATABASE \"copia\""));
        throw;
    }
    source.execute(QStringLiteral("DETACH DATABASE \"copia\""));
}

void checkCopy(Database& source, const QString& key, const QString& copyPath)
{
    auto copy = Database::open(copyPath, key);
    const Value verdict = copy->scalar(QStringLiteral("PRAGMA integrity_check"), {}, FieldType::Memo);
    Statement orphans(*copy, QStringLiteral("PRAGMA foreign_key_check"));
    if (verdict != Value(u"ok") || orphans.step() || rowCounts(*copy) != rowCounts(source)) {
        throw DatabaseError(
            errc::Corrupt,
            QStringLiteral("A cópia compactada de '%1' não ficou íntegra.").arg(source.path()));
    }
}

void runSteps(const QString& path, const QString& key, const QString& copyPath,
              const Compaction::StepHook& hook, bool replace)
{
    const auto step = [&](Compaction::Step which) {
        if (hook) {
            hook(which);
        }
    };
    if (Workspace::shared().find(path) != nullptr) {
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
    removeScratch(copyPath);
    try {
        auto source = Database::open(path, key);
        // Holds the file exclusively until the close: no other connection reads or writes it meanwhile, and
        // one that is using it now makes the compaction fail here with 3356.
        source->execute(QStringLiteral("PRAGMA locking_mode = EXCLUSIVE"));
        source->execute(QStringLiteral("BEGIN EXCLUSIVE"));
        source->execute(QStringLiteral("COMMIT"));

        step(Compaction::Step::Export);
        exportInto(*source, key, copyPath);
        step(Compaction::Step::Check);
        checkCopy(*source, key, copyPath);
        step(Compaction::Step::Sync);
        syncPath(copyPath, O_RDWR);
        if (replace) {
            step(Compaction::Step::Replace);
            if (std::rename(QFile::encodeName(copyPath).constData(), QFile::encodeName(path).constData()) !=
                0) {
                diskFailure(QStringLiteral("substituir"), path);
            }
            syncPath(QFileInfo(path).absolutePath(), O_RDONLY);
        }
    } catch (...) {
        QFile::remove(copyPath);
        throw;
    }
}

} // namespace

void Compaction::compact(const QString& path, const QString& key, const QString& scratchPath,
                         const StepHook& beforeStep)
{
    runSteps(path, key, scratchPath, beforeStep, true);
}

void Compaction::exportCopy(const QString& path, const QString& key, const QString& copyPath,
                            const StepHook& beforeStep)
{
    runSteps(path, key, copyPath, beforeStep, false);
}

} // namespace platform::db
