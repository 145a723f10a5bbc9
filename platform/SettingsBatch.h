#pragma once

namespace platform {

// While one lives, the settings this process writes are kept in memory, where every read sees them, and
// reach their files once, when the outermost one ends: a run that makes one value current many times
// over (a check over hundreds of declarations) flushes its files once instead of at every write. What
// others write into a file meanwhile is merged at that flush, value by value.
class SettingsBatch {
public:
    SettingsBatch();
    ~SettingsBatch();
    SettingsBatch(const SettingsBatch&) = delete;
    SettingsBatch& operator=(const SettingsBatch&) = delete;
};

} // namespace platform
