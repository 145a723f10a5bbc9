#pragma once

#include <QByteArray>
#include <QString>

namespace platform {

// A file written whole or not at all: the bytes go to a scratch file beside the target (ScratchFiles),
// every write and the final flush to the disk are checked, and only a copy that reached the disk whole
// takes the target's place, by rename, with the target's permissions and group. A failure at any step
// (a full disk, an I/O error) cancels: the target stays as it was and the scratch file is removed.
//
//   AtomicFile file(path);
//   if (!file.open() || !file.write(bytes) || !file.commit()) { /* tell the user; nothing was changed */ }
class AtomicFile {
public:
    explicit AtomicFile(QString target);
    ~AtomicFile();
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;

    bool open();
    // Writes all of `bytes` or fails; after a failure, every later call fails.
    bool write(const QByteArray& bytes);
    // Flushes to the disk and puts the file in the target's place.
    bool commit();
    // Drops what was written; the target stays as it was.
    void cancel();

    // The whole file at once.
    static bool writeWhole(const QString& target, const QByteArray& bytes);
    // A copy of the closed file `source`.
    static bool copy(const QString& source, const QString& target);
    // Flushes the closed file `path` to the disk; false when it cannot be opened or the flush fails.
    static bool flush(const QString& path);
    // Puts the complete file `scratch` (beside `target`) in the target's place: gives it the target's
    // permissions and group (when the target exists), flushes it to the disk, renames it and flushes the
    // folder. False, with `scratch` left where it is and the target as it was, when a step before the
    // rename fails; once renamed it is done, whatever the folder's flush gives.
    static bool replace(const QString& scratch, const QString& target);

private:
    QString target_;
    QString scratch_;
    int descriptor_ = -1;
    bool failed_ = false;
};

} // namespace platform
