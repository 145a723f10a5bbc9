/*
 * Replaces a file by writing a scratch file beside it, flushing that to the disk and renaming it
 * over the target. An object goes through open(), any number of write() calls and then commit().
 * It shares one descriptor, one scratch name and a failure flag between them, and the destructor
 * drops whatever was not committed. writeWhole() and copy() run that sequence in one call, while
 * flush() and replace() work on closed files by name.
 */
#include "platform/AtomicFile.h"

#include "platform/Error.h"
#include "platform/ScratchFiles.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

QByteArray native(const QString& path)
{
    return QFile::encodeName(path);
}

// A write may take only part of the bytes, so the loop advances by what was taken. A call
// interrupted by a signal is repeated, and a result of 0 counts as failure because it would
// otherwise loop forever.
bool writeAll(int descriptor, const char* data, qsizetype size)
{
    while (size > 0) {
        const ssize_t written = ::write(descriptor, data, static_cast<size_t>(size));
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            return false;
        }
        data += written;
        size -= written;
    }
    return true;
}

void syncFolder(const QString& path)
{
    const int folder = ::open(native(QFileInfo(path).absolutePath()).constData(), O_RDONLY | O_DIRECTORY);
    if (folder >= 0) {
        ::fsync(folder);
        ::close(folder);
    }
}

} // namespace

AtomicFile::AtomicFile(QString target)
    : target_(QFileInfo(target).absoluteFilePath())
{}

AtomicFile::~AtomicFile()
{
    cancel();
}

bool AtomicFile::open()
{
    // A second open() is refused without marking the file already being written as failed.
    if (descriptor_ >= 0 || failed_) {
        return false;
    }
    try {
        scratch_ = ScratchFiles::beside(target_, QFileInfo(target_).completeBaseName());
    } catch (const Error&) {
        failed_ = true;
        return false;
    }
    // O_EXCL makes the open fail if the name already exists, so no other file's contents are
    // overwritten.
    descriptor_ = ::open(native(scratch_).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    failed_ = descriptor_ < 0;
    return !failed_;
}

bool AtomicFile::write(const QByteArray& bytes)
{
    if (failed_ || descriptor_ < 0) {
        return false;
    }
    failed_ = !writeAll(descriptor_, bytes.constData(), bytes.size());
    return !failed_;
}

bool AtomicFile::commit()
{
    if (failed_ || descriptor_ < 0) {
        cancel();
        return false;
    }
    // Closing can report a late write error, so its result counts. The descriptor is forgotten
    // either way, which keeps cancel() from closing it twice.
    const bool closed = ::close(descriptor_) == 0;
    descriptor_ = -1;
    if (!closed || !replace(scratch_, target_)) {
        cancel();
        return false;
    }
    // With the name cleared, the destructor's cancel() has nothing left to remove.
    scratch_.clear();
    return true;
}

void AtomicFile::cancel()
{
    if (descriptor_ >= 0) {
        ::close(descriptor_);
        descriptor_ = -1;
    }
    if (!scratch_.isEmpty()) {
        ::unlink(native(scratch_).constData());
        scratch_.clear();
    }
    failed_ = true;
}

bool AtomicFile::writeWhole(const QString& target, const QByteArray& bytes)
{
    AtomicFile file(target);
    return file.open() && file.write(bytes) && file.commit();
}

bool AtomicFile::copy(const QString& source, const QString& target)
{
    QFile input(source);
    if (!input.open(QIODevice::ReadOnly)) {
        return false;
    }
    AtomicFile output(target);
    if (!output.open()) {
        return false;
    }
    while (!input.atEnd()) {
        const QByteArray block = input.read(1 << 20);
        // An empty block before the end means a failed read. Returning here lets the destructor of
        // `output` remove the scratch file; an empty source skips the loop and commits an empty
        // file.
        if (block.isEmpty() || !output.write(block)) {
            return false;
        }
    }
    return input.error() == QFileDevice::NoError && output.commit();
}

bool AtomicFile::flush(const QString& path)
{
    const int descriptor = ::open(native(path).constData(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) {
        return false;
    }
    const bool synced = ::fsync(descriptor) == 0;
    // The close comes first in the expression so that it also runs when the flush failed.
    return ::close(descriptor) == 0 && synced;
}

bool AtomicFile::replace(const QString& scratch, const QString& target)
{
    // Written to the disk before it takes the permissions, which may be read-only.
    const int descriptor = ::open(native(scratch).constData(), O_RDWR | O_CLOEXEC);
    if (descriptor < 0) {
        return false;
    }
    bool done = ::fsync(descriptor) == 0;
    struct stat original {};
    if (done && ::stat(native(target).constData(), &original) == 0) {
        // The group only where this user may give it; the permissions always.
        if (::fchown(descriptor, static_cast<uid_t>(-1), original.st_gid) != 0 && errno != EPERM) {
            done = false;
        }
        // The mode is set after the group because changing the owner or group can clear the
        // set-user-ID and set-group-ID bits.
        done = done && ::fchmod(descriptor, original.st_mode & 07777) == 0;
    }
    done = ::close(descriptor) == 0 && done;
    if (!done || std::rename(native(scratch).constData(), native(target).constData()) != 0) {
        return false;
    }
    // Once renamed, the new file is the target: the old one is gone, and telling the replacement as
    // failed would send the user after a file that is no longer there. A folder whose flush fails keeps
    // the rename in the system's cache, which writes it out with the folder's next flush.
    syncFolder(target);
    return true;
}

} // namespace platform
