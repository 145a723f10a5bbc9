#pragma once

#include <QString>
#include <memory>

namespace platform::db {

// The advisory lock that tells processes sharing a declaration file apart, as the old engine's ".ldb"
// did: a lock file beside the database, named after it with ".lck" added (MorvDB.mdb is locked through
// MorvDB.mdb.lck), held with flock(). Every open connection holds it shared; compaction,
// repair and upgrade replace the file by rename and take it exclusive, without waiting: a file that
// another process holds open is refused with 3356 instead of being replaced under it, and while it is
// being replaced no other process opens it (3356 as well).
//
// Within one process the lock is counted per file: the process's own connections never shut each other
// out (the Workspace tells this process's users apart), and a process holding the lock exclusive still
// opens the file itself. The last holder of all removes the lock file; a process that locked it just
// then finds it gone and locks the new one.
class FileLock {
public:
    enum class Mode { Shared, Exclusive };

    // Takes the lock of the database at `path`; raises 3356 when another process holds it in the other
    // mode (or any mode, for Exclusive), and, for Exclusive, when a connection of this process holds it.
    // A shared lock whose lock file cannot be made (a read-only folder, where nobody can replace the
    // file either) is taken as held; so is a reader's when there is no lock file yet.
    static std::unique_ptr<FileLock> acquire(const QString& path, Mode mode, bool readOnly = false);
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    // The lock file of the database at `path`.
    static QString lockPath(const QString& path);

private:
    FileLock(QString key, Mode mode);
    QString key_;
    Mode mode_;
};

} // namespace platform::db
