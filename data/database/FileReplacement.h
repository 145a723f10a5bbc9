#pragma once

#include <QString>
#include <QTemporaryFile>

namespace Fenlow {

// A unique path beside `target` whose name begins with `prefix` (a hidden scratch name the open dialog
// does not list), for a new version of the file that a rename then puts in its place: beside it, the
// rename cannot cross file systems. No file is left there. Raises 75 when no such name can be made.
QString scratchBeside(const QString& target, const QString& prefix);

// A new version of a file, written at a unique path beside it and made durable before it replaces the
// original by rename. Until then the original is never written; a copy that is not put in place is
// removed.
class FileReplacement {
public:
    FileReplacement(const QString& target, const QString& prefix);
    ~FileReplacement();
    FileReplacement(const FileReplacement&) = delete;
    FileReplacement& operator=(const FileReplacement&) = delete;

    const QString& path() const { return copy_; }
    // Writes the copy to the disk.
    void flush();
    // Puts the copy in place of the original, with the original's permissions and group (with no
    // original, it keeps its own).
    void replace();

private:
    QString target_;
    QString copy_;
    bool replaced_ = false;
};

} // namespace Fenlow
