/*
 * Keeps the open connections of the process in one static optional list, so that having no
 * workspace and having a workspace without files are two different states. ensure() has to run
 * before open(), which throws otherwise; the lookups and the closing calls accept a missing
 * workspace. The list owns its connections through unique_ptr, so erasing an entry destroys the
 * connection and closes its database. A pointer from find() or a reference from open() stays valid
 * while the list grows, and ends with its entry.
 */
#include "data/database/SharedWorkspace.h"

#include "data/database/SqlConnection.h"
#include "platform/Error.h"

#include <QFileInfo>
#include <memory>
#include <optional>
#include <vector>

namespace Fenlow {

namespace {

using Files = std::vector<std::unique_ptr<SqlConnection>>;

std::optional<Files>& workspace() {
    static std::optional<Files> files;
    return files;
}

} // namespace

bool SharedWorkspace::exists() {
    return workspace().has_value();
}

void SharedWorkspace::ensure() {
    if (!workspace()) {
        workspace().emplace();
    }
}

void SharedWorkspace::close() {
    if (workspace() && workspace()->empty()) {
        workspace().reset();
    }
}

int SharedWorkspace::count() {
    return workspace() ? static_cast<int>(workspace()->size()) : 0;
}

SqlConnection* SharedWorkspace::find(const QString& path) {
    if (!workspace()) {
        return nullptr;
    }
    for (const auto& file : *workspace()) {
        if (file->path() == path) {
            return file.get();
        }
    }
    return nullptr;
}

bool SharedWorkspace::isOpen(const QString& path) {
    if (!workspace()) {
        return false;
    }
    // The canonical path is empty for a file that does not exist, so an empty one must not count
    // as a match: two missing files would compare equal.
    const QString file = QFileInfo(path).canonicalFilePath();
    for (const auto& open : *workspace()) {
        if (open->path() == path ||
            (!file.isEmpty() && QFileInfo(open->path()).canonicalFilePath() == file)) {
            return true;
        }
    }
    return false;
}

SqlConnection& SharedWorkspace::open(const QString& path, const QString& key) {
    if (!workspace()) {
        throw platform::Error(3000, QStringLiteral("Fenlow.MantemDB"),
                              QStringLiteral("O espaço de trabalho NovaQOR não existe."));
    }
    // Built before the list is touched, so a file that fails to open leaves the workspace
    // unchanged.
    auto file = std::make_unique<SqlConnection>(path, key, SqlConnection::Mode::OpenExisting);
    workspace()->push_back(std::move(file));
    return *workspace()->back();
}

bool SharedWorkspace::closeFirst(const QString& path) {
    if (SqlConnection* file = find(path)) {
        closeConnection(*file);
        return true;
    }
    return false;
}

void SharedWorkspace::closeConnection(SqlConnection& connection) {
    if (!workspace()) {
        return;
    }
    Files& files = *workspace();
    // Matched by address, since the same path may be open twice.
    for (auto it = files.begin(); it != files.end(); ++it) {
        if (it->get() == &connection) {
            files.erase(it);
            return;
        }
    }
}

void SharedWorkspace::reset() {
    workspace().reset();
}

} // namespace Fenlow
