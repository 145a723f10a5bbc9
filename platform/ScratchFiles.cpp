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

} // namespace

QString ScratchFiles::beside(const QString& target, const QString& prefix)
{
    const QString tail = u'-' + ownName() + QStringLiteral("-XXXXXX.tmp");
    QString head = u'.' + prefix;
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
            if (found.hasMatch() && !running(found.captured(1).toLongLong())) {
                QFile::remove(entry.absoluteFilePath());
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
