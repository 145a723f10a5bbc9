#pragma once

#include <QString>
#include <functional>

namespace platform::db {

// Compaction and repair of a closed file: the rows are exported into a new file with the same key
// (rebuilding pages and indexes), the copy is checked, written to disk, and only then put in the
// original's place by rename. The original is never written, and nothing replaces it unless the copy is
// whole: a failure at any step raises and leaves the original as it was, with no scratch file left.
//
// The file must be closed: one registered in the Workspace under that path, held open by another process
// (FileLock) or in use by another connection, is refused with 3356. While it is compacted no other
// connection can use it. The new file keeps the original's permissions and group.
class Compaction {
public:
    enum class Step { Export, Check, Sync, Replace };
    // For tests: called before each step; an exception thrown there is a failure at that step.
    using StepHook = std::function<void(Step)>;

    // Compacts the file at `path` in place, through `scratchPath` (replaced if it exists).
    static void compact(const QString& path, const QString& key, const QString& scratchPath,
                        const StepHook& beforeStep = {});
    // Writes a compacted, checked and synced copy of `path` to `copyPath` (replaced if it exists), with the
    // same key, and leaves the original alone.
    static void exportCopy(const QString& path, const QString& key, const QString& copyPath,
                           const StepHook& beforeStep = {});
    // "Salvar como": a checked copy of `path` put in place of `destination` (by rename from a scratch file
    // beside it), read in one read of the file while others may hold it open (the shared lock); their
    // writes wait for the copy. `destination` is either the whole copy or as it was.
    static void saveCopy(const QString& path, const QString& key, const QString& destination,
                         const StepHook& beforeStep = {});
};

} // namespace platform::db
