#include "data/database/Compaction.h"

#include "data/database/FileReplacement.h"
#include "platform/db/Database.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/Schema.h"
#include "platform/db/Statement.h"

#include <QDir>

namespace Fenlow {

using platform::db::Database;
using platform::db::DatabaseError;
using platform::db::FieldType;

namespace {

std::function<void(Compaction::Step)>& stepHook() {
    static std::function<void(Compaction::Step)> hook;
    return hook;
}

void reach(Compaction::Step step) {
    if (stepHook()) {
        stepHook()(step);
    }
}

qint64 rows(Database& db, const QString& table) {
    return db
        .scalar(QStringLiteral("SELECT count(*) FROM main.%1").arg(platform::db::quoted(table)), {},
                FieldType::Long)
        .toLong();
}

// The copy has the original's tables with as many rows, whole pages and every relation kept.
void check(const QString& original, const QString& copy, const QString& key) {
    const auto source = Database::open(original, key, {.busyTimeoutMs = 5000, .readOnly = true});
    const auto target = Database::open(copy, key, {.busyTimeoutMs = 5000, .readOnly = true});
    platform::db::Statement integrity(*target, QStringLiteral("PRAGMA integrity_check"));
    platform::db::Statement orphans(*target, QStringLiteral("PRAGMA foreign_key_check"));
    const QStringList tables = platform::db::Schema(*source).tables();
    bool whole = integrity.step() && integrity.value(0).toText() == u"ok" && !orphans.step() &&
                 platform::db::Schema(*target).tables() == tables;
    for (const QString& table : tables) {
        whole = whole && rows(*source, table) == rows(*target, table);
    }
    if (!whole) {
        throw DatabaseError(platform::db::errc::Corrupt,
                            QStringLiteral("A cópia compactada de '%1' não confere com o original.")
                                .arg(QDir::toNativeSeparators(original)));
    }
}

} // namespace

void Compaction::setStepHook(std::function<void(Step)> hook) {
    stepHook() = std::move(hook);
}

void Compaction::compact(const QString& path, const QString& key, const QString& tempName) {
    // Opening first refuses a missing, unreadable or locked file before anything is written.
    const auto source = Database::open(path, key);
    FileReplacement copy(path, tempName);
    reach(Step::Export);
    // The copy is written table by table; its relations are checked as a whole afterwards.
    source->execute(QStringLiteral("PRAGMA foreign_keys = OFF"));
    source->execute(QStringLiteral("ATTACH DATABASE ? AS \"Compacto\" KEY ?"), {copy.path(), key});
    platform::db::Statement(*source, QStringLiteral("SELECT sqlcipher_export('Compacto')")).step();
    source->execute(QStringLiteral("DETACH DATABASE \"Compacto\""));
    source->close();
    reach(Step::Check);
    check(path, copy.path(), key);
    reach(Step::Flush);
    copy.flush();
    reach(Step::Replace);
    copy.replace();
}

} // namespace Fenlow
