#include "data/database/FileReplacement.h"

#include "platform/Error.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace Fenlow {

namespace {

[[noreturn]] void failed(const QString& what, const QString& path)
{
    throw platform::Error(
        platform::errc::PathFileAccess, QStringLiteral("Fenlow.MantemDB"),
        QStringLiteral("Não foi possível %1 %2.").arg(what, QDir::toNativeSeparators(path)));
}

void sync(const QString& path, int flags)
{
    const int fd = ::open(QFile::encodeName(path).constData(), flags);
    if (fd < 0) {
        failed(QStringLiteral("gravar"), path);
    }
    const int rc = ::fsync(fd);
    ::close(fd);
    if (rc != 0) {
        failed(QStringLiteral("gravar"), path);
    }
}

} // namespace

QString scratchBeside(const QString& target, const QString& prefix)
{
    QTemporaryFile reserved(QFileInfo(target).absolutePath() + u'/' + prefix + QStringLiteral("-XXXXXX.mdb"));
    if (!reserved.open()) {
        failed(QStringLiteral("criar um arquivo temporário na pasta de"), target);
    }
    return reserved.fileName();
}

FileReplacement::FileReplacement(const QString& target, const QString& prefix)
    : target_(QFileInfo(target).absoluteFilePath())
    , copy_(scratchBeside(target, prefix))
{}

FileReplacement::~FileReplacement()
{
    if (!replaced_) {
        QFile::remove(copy_);
    }
}

void FileReplacement::flush()
{
    // Written before it takes the permissions, which may be read-only.
    sync(copy_, O_RDWR);
    if (QFileInfo::exists(target_)) {
        QFile::setPermissions(copy_, QFile::permissions(target_));
    }
}

void FileReplacement::replace()
{
    if (std::rename(QFile::encodeName(copy_).constData(), QFile::encodeName(target_).constData()) != 0) {
        failed(QStringLiteral("substituir"), target_);
    }
    replaced_ = true;
    sync(QFileInfo(target_).absolutePath(), O_RDONLY | O_DIRECTORY);
}

} // namespace Fenlow
