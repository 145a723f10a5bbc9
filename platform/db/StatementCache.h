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
// row. Each text has one place, held by the Statement that uses it; a second Statement of a text in use
// gets a statement of its own, which is not kept. Beyond `Capacity` texts, the least recently used place
// not in use goes.
//
// Every change of the schema makes a new generation: the kept statements are finalised, and one in use
// when it happened is finalised when it comes back, so that no statement's columns describe a schema that
// is gone. (The engine itself compiles a statement anew when the schema changed under it; the layer then
// reads its columns again and starts a generation too.) Closing finalises every kept statement and makes
// those still in use finalised when they come back, before or after the engine lets go of the file.
class StatementCache {
public:
    static constexpr int Capacity = 128;

    // A text's place stays while its statement is in use, so that a statement run again and again costs
    // one lookup and no allocation here (places do not move while the map grows). The cache's own.
    struct Place {
        PreparedStatement statement;
        bool inUse = false;
        std::uint64_t lastUse = 0;
    };

    StatementCache() = default;
    StatementCache(const StatementCache&) = delete;
    StatementCache& operator=(const StatementCache&) = delete;

    // What take() hands out: the kept statement of the text, if there is one, and the text's place, to
    // give the statement back to (null when another Statement of the text holds it).
    struct Lease {
        std::optional<PreparedStatement> statement;
        Place* place = nullptr;
    };
    Lease take(const QString& sql);
    // Takes a statement back after its use into the place it was leased with (and finalises it instead
    // when it has no place, is of an earlier generation, or the connection is closed).
    void giveBack(Place* place, PreparedStatement statement);
    // Frees the place of a statement that could not be compiled.
    void release(Place* place);
    // The schema changed (or may have): finalises every kept statement.
    void schemaChanged();
    std::uint64_t generation() const { return generation_; }
    // The connection closes: finalises every kept statement and keeps none from now on.
    void close();
    // The statements kept at rest.
    int size() const;

private:
    std::unordered_map<QString, Place> places_;
    std::uint64_t uses_ = 0;
    std::uint64_t generation_ = 0;
    bool closed_ = false;
};

} // namespace platform::db
