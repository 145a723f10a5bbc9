#pragma once

#include <QString>
#include <QTemporaryFile>

namespace Fenlow {

// A new version of a file, written beside it under a unique name (so the rename that puts it in place
// cannot cross file systems) and made durable before it replaces the original by rename. Until then the
// original is never written; a copy that is not put in place is removed.
class FileReplacement {
public:
    // `prefix` begins the copy's name, in the folder of `target`.
    FileReplacement(const QString& target, const QString& prefix);
    ~FileReplacement();
    FileReplacement(const FileReplacement&) = delete;
    FileReplacement& operator=(const FileReplacement&) = delete;

    // The copy's path; the file exists, empty, until written.
    QString path() const { return copy_.fileName(); }
    // Fills the copy with the original's bytes.
    void copyOriginal();
    // Gives the copy the original's permissions and writes it to the disk.
    void flush();
    // Puts the copy in place of the original.
    void replace();

private:
    QString target_;
    QTemporaryFile copy_;
};

} // namespace Fenlow
