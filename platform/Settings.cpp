#include "platform/Settings.h"

#include "platform/Paths.h"

#include <QSettings>

namespace platform {

namespace {

QString storeFile(QStringView application)
{
    return Paths::settingsDir() + u'/' + application.toString() + QStringLiteral(".ini");
}

// The spelling under which `wanted` is already stored among `names`, or `wanted` itself.
QString stored(const QStringList& names, QStringView wanted)
{
    for (const QString& name : names) {
        if (name.compare(wanted, Qt::CaseInsensitive) == 0) {
            return name;
        }
    }
    return wanted.toString();
}

QString storedPath(QSettings& store, const SettingKey& key)
{
    const QString section = stored(store.childGroups(), key.section);
    store.beginGroup(section);
    const QString name = stored(store.childKeys(), key.key);
    store.endGroup();
    return section + u'/' + name;
}

} // namespace

QString Settings::read(const SettingKey& key, const QString& defaultValue)
{
    QSettings store(storeFile(key.application), QSettings::IniFormat);
    return store.value(storedPath(store, key), defaultValue).toString();
}

void Settings::write(const SettingKey& key, const QString& value)
{
    QSettings store(storeFile(key.application), QSettings::IniFormat);
    store.setValue(storedPath(store, key), value);
}

void Settings::remove(const SettingKey& key)
{
    QSettings store(storeFile(key.application), QSettings::IniFormat);
    store.remove(storedPath(store, key));
}

} // namespace platform
