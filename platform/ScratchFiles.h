#pragma once

#include <QString>

namespace platform {

// Names of the scratch files that a rewrite of a file leaves beside it until its rename (the copy a
// compaction, an upgrade or a save writes), and the sweep of those a crash left behind.
//
// A scratch name is hidden and not a database's name (".CompactoTemp-<pid>-Ab12Cd.tmp"), so the open
// dialog never lists it and nobody opens it by mistake; it carries the number of the process that owns
// it, so that the sweep removes only the scratch files of processes no longer running.
class ScratchFiles {
public:
    // A path in the folder of `target` that no file has, whose name begins with `prefix` (shortened when
    // the name would be too long for the file system). Raises 75 when the folder takes no new file.
    static QString beside(const QString& target, const QString& prefix);
    // Removes from `folder` the scratch files (with their journals) and the scratch folders of processes
    // that no longer run, and the lock files of databases that nobody holds. Never raises; what cannot be
    // removed stays. Each new scratch name sweeps its folder so.
    static void removeStale(const QString& folder);
    // The same in `folder` and in each folder directly in it (the per-user folder and its output
    // folders), at a program's start.
    static void removeStaleBelow(const QString& folder);
    // The scratch folder name of this process, for a folder of files under `parent`: "qor-<pid>-XXXXXX".
    static QString folderTemplate(const QString& parent);
};

} // namespace platform
