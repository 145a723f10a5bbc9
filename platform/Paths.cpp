#include "platform/Paths.h"

#include "platform/Error.h"
#include "platform/InstalledData.h"
#include "platform/ScratchFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <filesystem>
#include <memory>
#include <mutex>

namespace platform {

namespace {

struct Overrides {
    QString dataDir;
    QString userDir;
    QString settingsDir;
    QString documentsDir;
};

Overrides& overrides()
{
    static Overrides instance;
    return instance;
}

QString programDir()
{
    if (QCoreApplication::instance()) {
        return QCoreApplication::applicationDirPath();
    }
    return QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath();
}

QString ensured(const QString& dir)
{
    if (!QDir().mkpath(dir)) {
        throw Error(errc::PathFileAccess, QStringLiteral("Paths"),
                    QStringLiteral("Não foi possível criar a pasta %1.").arg(QDir::toNativeSeparators(dir)));
    }
    return dir;
}

// `fallback` is asked only when neither the override nor the environment names the folder: the settings'
// folder is asked for at every read of a setting, and the standard locations cost more than the read.
template <typename Fallback>
QString chosen(const QString& override, const char* environment, Fallback fallback)
{
    if (!override.isEmpty()) {
        return override;
    }
    if (const QString fromEnvironment = qEnvironmentVariable(environment); !fromEnvironment.isEmpty()) {
        return fromEnvironment;
    }
    return fallback();
}

} // namespace

QString installedDataDir()
{
    return QDir::cleanPath(programDir() + QStringLiteral("/../share/qor"));
}

QString Paths::dataDir()
{
    return chosen(overrides().dataDir, "QOR_DATA_DIR", [] { return installedDataDir(); });
}

QString Paths::userDir()
{
    return ensured(chosen(overrides().userDir, "QOR_USER_DIR", [] {
        return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/qor");
    }));
}

QString Paths::settingsDir()
{
    const QString dir = chosen(overrides().settingsDir, "QOR_SETTINGS_DIR", [] {
        return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
               QStringLiteral("/qor");
    });
    // The settings are read many times in a run: their folder is made once for each folder chosen.
    static std::mutex guard;
    static QString made;
    const std::lock_guard lock(guard);
    if (dir != made) {
        made = ensured(dir);
    }
    return dir;
}

QString Paths::outputDir(const QString& program)
{
    const QString documents = chosen(overrides().documentsDir, "QOR_DOCUMENTS_DIR", [] {
        return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    });
    return ensured(documents + u'/' + program);
}

QString Paths::scratchFile(const QString& name)
{
    static std::mutex guard;
    static std::unique_ptr<QTemporaryDir> folder;
    static qint64 owner = 0;
    static int counter = 0;
    const std::lock_guard lock(guard);
    // A forked child is another process: it gets a folder of its own, named with its number, so that it
    // never reuses its parent's names and the sweep removes what it leaves once it has ended. The
    // parent's folder stays the parent's: the child neither removes nor uses it.
    const qint64 process = QCoreApplication::applicationPid();
    if (owner != process) {
        if (folder) {
            folder->setAutoRemove(false);
            folder.reset();
        }
        // The folders a crash left behind go first; this process's own carries its number.
        ScratchFiles::removeStale(QDir::tempPath());
        folder = std::make_unique<QTemporaryDir>(ScratchFiles::folderTemplate(QDir::tempPath()));
        owner = process;
        counter = 0;
    }
    if (!folder->isValid()) {
        throw Error(errc::PathFileAccess, QStringLiteral("Paths"),
                    QStringLiteral("Não foi possível criar a pasta de arquivos temporários."));
    }
    return folder->path() + QStringLiteral("/%1-").arg(++counter) + QFileInfo(name).fileName();
}

void Paths::setOverrides(const QString& dataDir, const QString& userDir, const QString& settingsDir,
                         const QString& documentsDir)
{
    overrides() = {dataDir, userDir, settingsDir, documentsDir};
}

void Paths::clearOverrides()
{
    overrides() = {};
}

bool Paths::sameFile(const QString& a, const QString& b)
{
    if (a == b) {
        return true;
    }
    // By the file's identity (device and node), which no spelling of its path changes.
    std::error_code erro;
    const bool mesmo = std::filesystem::equivalent(std::filesystem::path(a.toStdU16String()),
                                                   std::filesystem::path(b.toStdU16String()), erro);
    return mesmo && !erro;
}

} // namespace platform
