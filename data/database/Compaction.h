#pragma once

#include <QString>
#include <functional>

namespace Fenlow {

// Compacts a closed declaration file in place: the file is exported into a new file beside it with the
// same key, the copy is checked against the original and made durable, and only then replaces the
// original by rename. On any failure the copy is removed and the original stays as it was.
class Compaction {
public:
    enum class Step { Export, Check, Flush, Replace };

    // `tempName` begins the copy's unique name, in the folder of the file.
    static void compact(const QString& path, const QString& key, const QString& tempName);

    // For tests: called before each step; what it throws ends the compaction there.
    static void setStepHook(std::function<void(Step)> hook);
};

} // namespace Fenlow
