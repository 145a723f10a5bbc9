#pragma once

#include <QString>
#include <QStringView>

namespace platform {

// One value of the per-user settings store: application, section and key. The old store ignored the case
// of sections and keys, and the programs spell some keys two ways, so they are compared without regard to
// case here too.
struct SettingKey {
    QStringView application;
    QStringView section;
    QStringView key;
};

class Settings {
public:
    static QString read(const SettingKey& key, const QString& defaultValue = {});
    static void write(const SettingKey& key, const QString& value);
    static void remove(const SettingKey& key);
};

} // namespace platform
