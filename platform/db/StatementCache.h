#pragma once

#include "platform/db/FieldDef.h"
#include "platform/db/FieldSet.h"

#include <QString>
#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

struct sqlite3_stmt;

namespace platform::db {

// One compiled statement and what the layer read from it once: the old engine's field of each column (from
// its declared type), whether it deletes (for the error a refused deletion gives) and whether running it
// changes the schema. Finalised when it goes (move-only).
struct PreparedStatement {
    PreparedStatement() = default;
    explicit PreparedStatement(sqlite3_stmt* statement)
        : handle(statement)
    {}
    ~PreparedStatement();
    PreparedStatement(PreparedStatement&& other) noexcept;
    PreparedStatement& operator=(PreparedStatement&& other) noexcept;
    PreparedStatement(const PreparedStatement&) = delete;
    PreparedStatement& operator=(const PreparedStatement&) = delete;

    // Reads the columns' fields again (after the engine compiled the statement anew).
    void readColumns();

    sqlite3_stmt* handle = nullptr;
    bool deleting = false;
    bool changesSchema = false;
    std::vector<std::optional<FieldDef>> columns;
    // The columns as a record set's fields, made when a set first needs them.
    std::shared_ptr<const FieldSet> fieldSet;
    // The engine's count of its own recompilations when the columns were read, and the cache's schema
    // generation when the statement was compiled.
    int recompilations = 0;
    std::uint64_t generation = 0;
};

// Whether running `sql` may change what the schema holds or which tables a name finds: a definition
// (CREATE, DROP, ALTER), an attachment, a rollback (which undoes definitions too), a VACUUM or REINDEX, or
// a PRAGMA that sets something.
bool changesSchema(const QString& sql);

// The statements of one connection kept between calls, by their SQL text, so that a statement run again is
// not compiled again: compiling is most of what a single-row read or insert costs. A kept statement is
// never left running: it is reset, its parameters cleared, when it comes back, so it holds no lock and no
// row. Only statements at rest are kept (one per text; the least recently used goes beyond `Capacity`); a
// statement in use belongs to its Statement until it comes back.
//
// Every change of the schema makes a new generation: the kept statements are finalised, and one in use
// when it happened is finalised when it comes back, so that no statement's columns describe a schema that
// is gone. (The engine itself compiles a statement anew when the schema changed under it; the layer then
// reads its columns again and starts a generation too.) Closing finalises every kept statement and makes
// those still in use finalised when they come back, before or after the engine lets go of the file.
class StatementCache {
public:
    static constexpr int Capacity = 128;

    StatementCache() = default;
    StatementCache(const StatementCache&) = delete;
    StatementCache& operator=(const StatementCache&) = delete;

    // The kept statement of that text, now in the caller's hands; nothing when none is kept.
    std::optional<PreparedStatement> take(const QString& sql);
    // Takes a statement back after its use (and finalises it instead when it is of an earlier generation,
    // a second one of its text, or the connection is closed).
    void giveBack(const QString& sql, PreparedStatement statement);
    // The schema changed (or may have): finalises every kept statement.
    void schemaChanged();
    std::uint64_t generation() const { return generation_; }
    // The connection closes: finalises every kept statement and keeps none from now on.
    void close();
    // The statements kept at rest.
    int size() const;

private:
    // A text's place stays while its statement is in use (its handle then null), so that a statement
    // run again and again costs no allocation here.
    struct Kept {
        PreparedStatement statement;
        std::uint64_t lastUse = 0;
    };
    std::unordered_map<QString, Kept> kept_;
    std::uint64_t uses_ = 0;
    std::uint64_t generation_ = 0;
    bool closed_ = false;
};

} // namespace platform::db
