#include "data/database/FileReplacement.h"

#include "platform/AtomicFile.h"
#include "platform/Error.h"
#include "platform/ScratchFiles.h"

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
    return platform::ScratchFiles::beside(target, prefix);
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
}

void FileReplacement::replace()
{
    // The copy takes the original's permissions and group, and reaches the disk before and after.
    if (!platform::AtomicFile::replace(copy_, target_)) {
        failed(QStringLiteral("substituir"), target_);
    }
    replaced_ = true;
}

} // namespace Fenlow
