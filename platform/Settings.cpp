#include "platform/Settings.h"

#include "platform/Paths.h"
#include "platform/SettingsBatch.h"

#include <QFile>
#include <QSettings>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <sys/stat.h>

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

// What identifies one state of a file on disk: a write by anyone, here or elsewhere, changes it.
struct FileState {
    dev_t device = 0;
    ino_t node = 0;
    off_t size = -1;
    timespec modified{};

    static FileState of(const QString& path)
    {
        struct stat info {};
        if (::stat(QFile::encodeName(path).constData(), &info) != 0) {
            return {};
        }
        return {info.st_dev, info.st_ino, info.st_size, info.st_mtim};
    }

    bool operator==(const FileState& other) const
    {
        return device == other.device && node == other.node && size == other.size &&
               modified.tv_sec == other.modified.tv_sec && modified.tv_nsec == other.modified.tv_nsec;
    }
};

// One application's file as this process keeps it.
struct Store {
    std::unique_ptr<QSettings> settings;
    FileState state;
    // Written within a batch and not flushed yet.
    bool pending = false;
    // The values read since the file was last read or written, by section and key in lower case
    // (nothing: not stored): finding a key's spelling among the file's costs far more than the read.
    std::map<QString, std::optional<QString>> values;
};

// The stores this process has read, each kept parsed in memory: a read costs a look at the file's state, and
// the file is read again only when someone has written it since. A write goes to the file at once, or,
// within a batch, when the batch ends; until then the store keeps the values it holds.
class Stores {
public:
    static Stores& instance()
    {
        static Stores stores;
        return stores;
    }

    template <typename Action> auto with(QStringView application, Action action)
    {
        const std::lock_guard lock(guard_);
        const QString file = storeFile(application);
        Store& store = stores_[file];
        // A store with writes of a batch not flushed yet is kept as it is, whatever the file says: its file
        // is not even looked at until the flush merges the two.
        if (!store.settings || !store.pending) {
            const FileState now = FileState::of(file);
            if (!store.settings || !(now == store.state)) {
                store.settings = std::make_unique<QSettings>(file, QSettings::IniFormat);
                store.state = now;
                store.values.clear();
            }
        }
        return action(store, [&] {
            store.values.clear();
            if (batches_ > 0) {
                store.pending = true;
            } else {
                flush(file, store);
            }
        });
    }

    void beginBatch()
    {
        const std::lock_guard lock(guard_);
        ++batches_;
    }

    void endBatch()
    {
        const std::lock_guard lock(guard_);
        if (--batches_ > 0) {
            return;
        }
        for (auto& [file, store] : stores_) {
            if (store.pending) {
                flush(file, store);
            }
        }
    }

private:
    static void flush(const QString& file, Store& store)
    {
        // The flush brings in what others wrote meanwhile, which a value read before it may not hold.
        store.values.clear();
        store.settings->sync();
        store.state = FileState::of(file);
        store.pending = false;
    }

    std::mutex guard_;
    std::map<QString, Store> stores_;
    int batches_ = 0;
};

} // namespace

SettingsBatch::SettingsBatch()
{
    Stores::instance().beginBatch();
}

SettingsBatch::~SettingsBatch()
{
    Stores::instance().endBatch();
}

QString Settings::read(const SettingKey& key, const QString& defaultValue)
{
    return Stores::instance().with(key.application, [&](Store& store, auto) {
        const QString folded = (key.section.toString() + u'/' + key.key.toString()).toCaseFolded();
        auto known = store.values.find(folded);
        if (known == store.values.end()) {
            const QString path = storedPath(*store.settings, key);
            std::optional<QString> value;
            if (store.settings->contains(path)) {
                value = store.settings->value(path).toString();
            }
            known = store.values.emplace(folded, std::move(value)).first;
        }
        return known->second.value_or(defaultValue);
    });
}

void Settings::write(const SettingKey& key, const QString& value)
{
    Stores::instance().with(key.application, [&](Store& store, auto save) {
        const QString path = storedPath(*store.settings, key);
        // The same value again leaves the file alone: no rewrite, no flush.
        if (store.settings->contains(path) && store.settings->value(path).toString() == value) {
            return;
        }
        store.settings->setValue(path, value);
        save();
    });
}

void Settings::remove(const SettingKey& key)
{
    Stores::instance().with(key.application, [&](Store& store, auto save) {
        const QString path = storedPath(*store.settings, key);
        if (store.settings->contains(path)) {
            store.settings->remove(path);
            save();
        }
    });
}

} // namespace platform
