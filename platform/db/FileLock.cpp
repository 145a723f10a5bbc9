#include "platform/db/FileLock.h"

#include "platform/db/DatabaseError.h"
#include "platform/db/FileInUse.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <fcntl.h>
#include <map>
#include <mutex>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform::db {

namespace {

// One descriptor per lock file and process: flock() locks belong to the open file, so a second
// descriptor of this process would shut out the first.
struct Held {
    int descriptor = -1;
    int shared = 0;
    int exclusive = 0;
};

// Never destroyed: connections that the process-wide registry closes at exit still release theirs.
std::mutex& tableMutex()
{
    static auto* mutex = new std::mutex;
    return *mutex;
}

std::map<QString, Held>& table()
{
    static auto* held = new std::map<QString, Held>;
    return *held;
}

[[noreturn]] void inUse(const QString& path)
{
    throw DatabaseError(errc::FileInUse, fileInUseText(path));
}

} // namespace

QString fileInUseText(const QString& path)
{
    return QStringLiteral("O arquivo '%1' está em uso ou bloqueado por outro usuário.")
        .arg(QDir::toNativeSeparators(path));
}

QString FileLock::lockPath(const QString& path)
{
    // The whole name, extension included: "x.mdb" and its backup "x.bkp" are two files, two locks.
    return QFileInfo(path).absoluteFilePath() + QStringLiteral(".lck");
}

FileLock::FileLock(QString key, Mode mode)
    : key_(std::move(key))
    , mode_(mode)
{}

std::unique_ptr<FileLock> FileLock::acquire(const QString& path, Mode mode, bool readOnly)
{
    const QString lockFile = lockPath(path);
    const QString key = QFileInfo(lockFile).absoluteFilePath();
    const std::lock_guard guard(tableMutex());
    Held& held = table()[key];
    const bool exclusive = mode == Mode::Exclusive;
    if (held.shared > 0 || held.exclusive > 0) {
        // Already held by this process: shared users join; an exclusive one needs no user at all, beside
        // an exclusive holder that replaces the file in several steps.
        if (exclusive && held.shared > 0) {
            inUse(path);
        }
        (exclusive ? held.exclusive : held.shared) += 1;
        return std::unique_ptr<FileLock>(new FileLock(key, mode));
    }
    const QByteArray name = QFile::encodeName(lockFile);
    int descriptor = -1;
    for (;;) {
        // A reader makes no lock file (the fixed tables sit in a read-only folder) but honours one.
        descriptor = readOnly ? -1 : ::open(name.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
        if (descriptor < 0) {
            descriptor = ::open(name.constData(), O_RDONLY | O_CLOEXEC);
        }
        if (descriptor < 0) {
            table().erase(key);
            if (exclusive) {
                throw DatabaseError(errc::CannotOpen,
                                    QStringLiteral("Não foi possível bloquear o arquivo '%1'.")
                                        .arg(QDir::toNativeSeparators(path)));
            }
            return std::unique_ptr<FileLock>(new FileLock(QString(), mode));
        }
        int locked;
        do {
            locked = ::flock(descriptor, (exclusive ? LOCK_EX : LOCK_SH) | LOCK_NB);
        } while (locked != 0 && errno == EINTR);
        if (locked != 0) {
            ::close(descriptor);
            table().erase(key);
            inUse(path);
        }
        // The last holder removes the lock file; one locked just before that names no file any more.
        struct stat opened {};
        struct stat named {};
        if (::fstat(descriptor, &opened) == 0 && ::stat(name.constData(), &named) == 0 &&
            opened.st_dev == named.st_dev && opened.st_ino == named.st_ino) {
            break;
        }
        ::close(descriptor);
    }
    held.descriptor = descriptor;
    (exclusive ? held.exclusive : held.shared) = 1;
    return std::unique_ptr<FileLock>(new FileLock(key, mode));
}

FileLock::~FileLock()
{
    if (key_.isEmpty()) {
        return;
    }
    const std::lock_guard guard(tableMutex());
    const auto found = table().find(key_);
    if (found == table().end()) {
        return;
    }
    Held& held = found->second;
    (mode_ == Mode::Exclusive ? held.exclusive : held.shared) -= 1;
    if (held.shared == 0 && held.exclusive == 0) {
        // The last holder of all removes the lock file, as the old engine removed its ".ldb".
        if (::flock(held.descriptor, LOCK_EX | LOCK_NB) == 0) {
            ::unlink(QFile::encodeName(key_).constData());
        }
        ::close(held.descriptor);
        table().erase(found);
    } else if (held.exclusive == 0 && mode_ == Mode::Exclusive) {
        // The replacement is over while this process's own connections still use the file.
        ::flock(held.descriptor, LOCK_SH | LOCK_NB);
    }
}

} // namespace platform::db
