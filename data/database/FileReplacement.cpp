#include "data/database/FileReplacement.h"

#include "platform/AtomicFile.h"
#include "platform/Error.h"
#include "platform/ScratchFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace Fenlow {

namespace {

[[noreturn]] void failed(const QString& what, const QString& path)
{
    throw platform::Error(
        platform::errc::PathFileAccess, QStringLiteral("Fenlow.MantemDB"),
        QStringLiteral("Não foi possível %1 %2.").arg(what, QDir::toNativeSeparators(path)));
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
    if (!platform::AtomicFile::flush(copy_)) {
        failed(QStringLiteral("gravar"), copy_);
    }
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
