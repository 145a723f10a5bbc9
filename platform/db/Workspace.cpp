/*
 * Holds the open databases in a vector and searches it by the path each database reports.
 * Ownership is shared with callers, so a pointer taken earlier survives close(), but its database
 * is closed by then.
 */
#include "platform/db/Workspace.h"

#include <algorithm>

namespace platform::db {

Workspace& Workspace::shared()
{
    static Workspace workspace;
    return workspace;
}

void Workspace::resetForTests()
{
    // Closed one by one because clearing the list would not close a database that someone else
    // still holds.
    for (const auto& database : shared().open_) {
        database->close();
    }
    shared().open_.clear();
}

std::shared_ptr<Database> Workspace::open(const QString& path, const QString& key, Database::Options options)
{
    // For a path already registered, `key` and `options` are ignored. If Database::open throws,
    // nothing is registered.
    if (auto database = find(path)) {
        return database;
    }
    auto database = Database::open(path, key, options);
    open_.push_back(database);
    return database;
}

std::shared_ptr<Database> Workspace::find(const QString& path) const
{
    // So open() with an empty path goes on to Database::open each time.
    if (path.isEmpty()) {
        return nullptr;
    }
    const auto found = std::find_if(open_.begin(), open_.end(), [&](const auto& database) {
        return database->path().compare(path, Qt::CaseSensitive) == 0;
    });
    return found == open_.end() ? nullptr : *found;
}

bool Workspace::close(const QString& path)
{
    const auto found = std::find_if(open_.begin(), open_.end(),
                                    [&](const auto& database) { return database->path() == path; });
    if (found == open_.end()) {
        return false;
    }
    (*found)->close();
    open_.erase(found);
    return true;
}

QStringList Workspace::paths() const
{
    QStringList paths;
    for (const auto& database : open_) {
        paths.append(database->path());
    }
    return paths;
}

} // namespace platform::db
