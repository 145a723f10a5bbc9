#pragma once

#include "platform/db/Database.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

namespace platform::db {

// The process-wide registry of open databases, as the old engine's shared workspace: every component that
// names a file by the path it was opened under gets the same open connection. Paths compare exactly, as
// text (letter case and spelling included): the same file opened under two spellings is two entries.
// Connections opened with Database::open directly are private and never registered here.
class Workspace {
public:
    static Workspace& shared();
    // For tests: closes and forgets every registered database.
    static void resetForTests();

    // The database registered under `path`; opens and registers it when there is none.
    std::shared_ptr<Database> open(const QString& path, const QString& key, Database::Options options);
    std::shared_ptr<Database> open(const QString& path, const QString& key) { return open(path, key, {}); }
    // The database registered under exactly `path`, or null (also for an empty path). Never raises.
    std::shared_ptr<Database> find(const QString& path) const;
    // Closes the database registered under `path` and drops it; false when there is none.
    bool close(const QString& path);
    int count() const { return static_cast<int>(open_.size()); }
    QStringList paths() const;

private:
    Workspace() = default;
    std::vector<std::shared_ptr<Database>> open_;
};

} // namespace platform::db
