/*
 * Rewrites a database file through an encrypted export to a temporary neighbour, which is compared
 * with the source, flushed and renamed over it. The order matters: the copy must be complete on
 * disk before it takes the original's name, and the folder is flushed last so that the rename
 * itself lasts.
 */
#include "data/database/Compaction.h"

#include "data/database/SchemaReader.h"
#include "data/database/SqlConnection.h"
#include "platform/Error.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace Fenlow {

namespace {

const QString Source = QStringLiteral("Fenlow.MantemDB");

std::function<void(Compaction::Step)>& stepHook() {
    static std::function<void(Compaction::Step)> hook;
    return hook;
}

void reach(Compaction::Step step) {
    // With no hook set, or an empty one, the steps run without interruption.
    if (stepHook()) {
        stepHook()(step);
    }
}

[[noreturn]] void failed(const QString& what, const QString& path) {
    throw platform::Error(
        platform::errc::PathFileAccess, Source,
        QStringLiteral("Não foi possível %1 %2.").arg(what, QDir::toNativeSeparators(path)));
}

void flush(const QString& path, bool folder) {
    // A folder can be opened only for reading, yet fsync on it still makes its entries durable.
    const int fd = ::open(QFile::encodeName(path).constData(), folder ? O_RDONLY | O_DIRECTORY : O_RDWR);
    if (fd < 0) {
        failed(QStringLiteral("gravar"), path);
    }
    const int rc = ::fsync(fd);
    ::close(fd);
    if (rc != 0) {
        failed(QStringLiteral("gravar"), path);
    }
}

// The copy has the original's tables with the same rows, whole pages and kept relations.
void check(const QString& original, const QString& copy, const QString& key) {
    SqlConnection source(original, key, SqlConnection::Mode::OpenExisting);
    SqlConnection target(copy, key, SqlConnection::Mode::OpenExisting);
    const SchemaReader sourceSchema(source);
    const SchemaReader targetSchema(target);
    const QStringList tables = sourceSchema.tableNames();
    // foreign_key_check gives one row for each broken reference, so an empty result means none.
    bool whole = target.scalar(QStringLiteral("PRAGMA integrity_check")).toString() == u"ok" &&
                 target.query(QStringLiteral("PRAGMA foreign_key_check")).isEmpty() &&
                 targetSchema.tableNames() == tables;
    for (const QString& table : tables) {
        // Once a test has failed the counts are skipped, so the copy is never asked for a table it
        // lacks.
        whole = whole && sourceSchema.rowCount(table) == targetSchema.rowCount(table);
    }
    if (!whole) {
        throw platform::Error(3049, Source,
                              QStringLiteral("A cópia compactada de %1 não confere com o original.")
                                  .arg(QDir::toNativeSeparators(original)));
    }
}

} // namespace

void Compaction::setStepHook(std::function<void(Step)> hook) {
    stepHook() = std::move(hook);
}

void Compaction::compact(const QString& path, const QString& key, const QString& tempName) {
    const QFileInfo file(path);
    if (!file.exists()) {
        throw platform::Error(
            3024, Source,
            QStringLiteral("O arquivo %1 não foi encontrado.").arg(QDir::toNativeSeparators(path)));
    }
    // Opening creates the file, which reserves the unique name; closing keeps it on disk until the
    // object is destroyed.
    QTemporaryFile reserved(file.absolutePath() + u'/' + tempName + QStringLiteral("-XXXXXX.mdb"));
    if (!reserved.open()) {
        failed(QStringLiteral("criar o arquivo temporário em"), file.absolutePath());
    }
    reserved.close();
    const QString copy = reserved.fileName();
    try {
        reach(Step::Export);
        {
            // The inner block closes this connection before the copy is checked and renamed.
            SqlConnection source(path, key, SqlConnection::Mode::OpenExisting);
            source.execute(QStringLiteral("PRAGMA foreign_keys = OFF"));
            source.execute(QStringLiteral("ATTACH DATABASE ? AS \"Compacto\" KEY ?"), {copy, key});
            source.query(QStringLiteral("SELECT sqlcipher_export('Compacto')"));
            source.execute(QStringLiteral("DETACH DATABASE \"Compacto\""));
        }
        reach(Step::Check);
        check(path, copy, key);
        reach(Step::Flush);
        // A temporary file is created for its owner alone, so the original's permissions are
        // carried over before the flush.
        QFile::setPermissions(copy, file.permissions());
        flush(copy, false);
        reach(Step::Replace);
        // The POSIX rename replaces an existing target in one step, whereas QFile::rename refuses
        // one.
        if (std::rename(QFile::encodeName(copy).constData(),
                        QFile::encodeName(file.absoluteFilePath()).constData()) != 0) {
            failed(QStringLiteral("substituir"), path);
        }
        // The copy now bears the original's name, so there is no temporary file left to remove.
        reserved.setAutoRemove(false);
        flush(file.absolutePath(), true);
    } catch (...) {
        QFile::remove(copy);
        throw;
    }
}

} // namespace Fenlow
