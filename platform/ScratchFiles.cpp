#include "platform/ScratchFiles.h"

#include "platform/Error.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryFile>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

// Most file systems take names of up to 255 bytes; a scratch database also needs room for the name of
// its journal ("-journal" added).
constexpr qsizetype LongestName = 255 - 8;

const QRegularExpression& scratchName()
{
    static const QRegularExpression pattern(
        QStringLiteral(R"(^\..+-(\d+)-[A-Za-z0-9]{6}\.tmp(-journal|\.lck)?$)"));
    return pattern;
}

const QRegularExpression& scratchFolder()
{
    static const QRegularExpression pattern(QStringLiteral(R"(^qor-(\d+)-[A-Za-z0-9]{6}$)"));
    return pattern;
}

bool running(qint64 process)
{
    if (process <= 0 || process == QCoreApplication::applicationPid()) {
        return process > 0;
    }
    return ::kill(static_cast<pid_t>(process), 0) == 0 || errno != ESRCH;
}

QString ownName()
{
    return QString::number(QCoreApplication::applicationPid());
}

// The lock file of a database (FileLock: the database's name with ".lck" added, empty) that a killed
// process left behind. Removed as its last holder removes it: under the exclusive lock, and only while
// the name still names the file locked; one that anybody holds stays.
void removeStaleLock(const QFileInfo& entry)
{
    const QString name = entry.fileName();
    if (!name.endsWith(QStringLiteral(".lck")) || entry.size() != 0) {
        return;
    }
    const QString database = entry.absoluteFilePath().chopped(4);
    const QString suffix = QFileInfo(database).suffix().toLower();
    if (!QFileInfo(database).isFile() && suffix != u"mdb" && suffix != u"bkp") {
        return;
    }
    const QByteArray path = QFile::encodeName(entry.absoluteFilePath());
    const int descriptor = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) {
        return;
    }
    struct stat opened {};
    struct stat named {};
    if (::flock(descriptor, LOCK_EX | LOCK_NB) == 0 && ::fstat(descriptor, &opened) == 0 &&
        ::stat(path.constData(), &named) == 0 && opened.st_dev == named.st_dev && opened.st_ino == named.st_ino) {
        ::unlink(path.constData());
    }
    ::close(descriptor);
}

} // namespace

QString ScratchFiles::beside(const QString& target, const QString& prefix)
{
    // A folder that gets scratch files is first rid of those of processes that were stopped midway.
    removeStale(QFileInfo(target).absolutePath());
    const QString tail = u'-' + ownName() + QStringLiteral("-XXXXXX.tmp");
    // One leading dot hides it, whatever the prefix begins with.
    QString head = u'.' + QStringView(prefix).trimmed().toString();
    while (head.startsWith(QStringLiteral(".."))) {
        head.remove(0, 1);
    }
    // Shortened by whole characters until the name fits.
    while (head.size() > 2 && QFile::encodeName(head + tail).size() > LongestName) {
        head.chop(1);
    }
    QTemporaryFile reserved(QFileInfo(target).absolutePath() + u'/' + head + tail);
    if (!reserved.open() || reserved.fileName().isEmpty()) {
        throw Error(errc::PathFileAccess, QStringLiteral("ScratchFiles"),
                    QStringLiteral("Não foi possível criar um arquivo temporário na pasta de %1.")
                        .arg(QDir::toNativeSeparators(target)));
    }
    return reserved.fileName();
}

void ScratchFiles::removeStaleBelow(const QString& folder)
{
    removeStale(folder);
    for (const QFileInfo& entry : QDir(folder).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        if (!entry.isSymLink()) {
            removeStale(entry.absoluteFilePath());
        }
    }
}

QString ScratchFiles::folderTemplate(const QString& parent)
{
    return parent + QStringLiteral("/qor-") + ownName() + QStringLiteral("-XXXXXX");
}

void ScratchFiles::removeStale(const QString& folder)
{
    const QDir dir(folder);
    const QFileInfoList entries =
        dir.entryInfoList(QDir::Files | QDir::Dirs | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo& entry : entries) {
        if (entry.isSymLink()) {
            continue;
        }
        if (entry.isFile()) {
            const auto found = scratchName().match(entry.fileName());
            if (found.hasMatch()) {
                if (!running(found.captured(1).toLongLong())) {
                    QFile::remove(entry.absoluteFilePath());
                }
            } else {
                removeStaleLock(entry);
            }
        } else if (entry.isDir()) {
            const auto found = scratchFolder().match(entry.fileName());
            if (found.hasMatch() && entry.isWritable() && !running(found.captured(1).toLongLong())) {
                QDir(entry.absoluteFilePath()).removeRecursively();
            }
        }
    }
}

} // namespace platform
