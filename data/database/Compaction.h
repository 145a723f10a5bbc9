#pragma once

#include <QString>
#include <functional>

namespace Fenlow {

// Compacts a closed declaration file in place: the file is exported into a new file beside it with the
// same key, the copy is checked and made durable, and only then replaces the original by rename. Until
// the rename the original is never written; on any failure the copy is removed and the original stays.
class Compaction {
public:
    enum class Step { Export, Check, Flush, Replace };

    // The folder of the copy is that of the file, so the rename cannot cross file systems; `tempName`
    // begins the copy's unique name.
    static void compact(const QString& path, const QString& key, const QString& tempName);

    // For tests: called before each step; what it throws ends the compaction there.
    static void setStepHook(std::function<void(Step)> hook);
};

} // namespace Fenlow
