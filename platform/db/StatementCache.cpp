/*
 * Keeps compiled statements by their SQL text and decides when they may be used again. take()
 * moves a statement out of its place and giveBack() moves it in again, so a place in use holds no
 * handle of its own. A generation counter ties the two calls together: after a schema change the
 * places are gone, and a statement of an older generation is finalised on return.
 */
#include "platform/db/StatementCache.h"

#include <algorithm>
#include <sqlite3.h>

namespace platform::db {

namespace {

// Where the command begins, after the blanks and comments that the engine skips.
qsizetype commandStart(const QString& sql)
{
    qsizetype at = 0;
    while (at < sql.size()) {
        const QStringView next = QStringView(sql).mid(at, 2);
        if (sql[at].isSpace()) {
            ++at;
        } else if (next == u"--") {
            const qsizetype end = sql.indexOf(u'\n', at);
            // An unclosed comment runs to the end of the text, which leaves no command.
            at = end < 0 ? sql.size() : end + 1;
        } else if (next == u"/*") {
            const qsizetype end = sql.indexOf(QStringLiteral("*/"), at + 2);
            at = end < 0 ? sql.size() : end + 2;
        } else {
            break;
        }
    }
    return at;
}

} // namespace

PreparedStatement::~PreparedStatement()
{
    sqlite3_finalize(handle);
}

// Clearing the source's handle leaves one owner; finalising the null handle that remains does
// nothing.
PreparedStatement::PreparedStatement(PreparedStatement&& other) noexcept
    : handle(std::exchange(other.handle, nullptr))
    , deleting(other.deleting)
    , changesSchema(other.changesSchema)
    , columns(std::move(other.columns))
    , fieldSet(std::move(other.fieldSet))
    , recompilations(other.recompilations)
    , generation(other.generation)
{}

PreparedStatement& PreparedStatement::operator=(PreparedStatement&& other) noexcept
{
    // Without this test, assigning an object to itself would finalise the handle it goes on using.
    if (this != &other) {
        sqlite3_finalize(handle);
        handle = std::exchange(other.handle, nullptr);
        deleting = other.deleting;
        changesSchema = other.changesSchema;
        columns = std::move(other.columns);
        fieldSet = std::move(other.fieldSet);
        recompilations = other.recompilations;
        generation = other.generation;
    }
    return *this;
}

void PreparedStatement::readColumns()
{
    // The baseline that Statement::step() compares with; the last argument 0 reads the counter
    // without resetting it.
    recompilations = sqlite3_stmt_status(handle, SQLITE_STMTSTATUS_REPREPARE, 0);
    const int count = sqlite3_column_count(handle);
    fieldSet.reset();
    columns.clear();
    columns.reserve(count);
    for (int column = 0; column < count; ++column) {
        // SQLite gives no declared type for an expression such as SUM(x); the empty entry marks
        // the column as computed.
        const char* declared = sqlite3_column_decltype(handle, column);
        columns.push_back(declared == nullptr ? std::nullopt
                                              : FieldDef::fromDeclaredType(
                                                    QString::fromUtf8(sqlite3_column_name(handle, column)),
                                                    QString::fromUtf8(declared)));
    }
}

bool changesSchema(const QString& sql)
{
    const qsizetype start = commandStart(sql);
    qsizetype end = start;
    while (end < sql.size() && sql[end].isLetter()) {
        ++end;
    }
    const QStringView command = QStringView(sql).mid(start, end - start);
    for (const char16_t* keyword :
         {u"CREATE", u"DROP", u"ALTER", u"ATTACH", u"DETACH", u"ROLLBACK", u"VACUUM", u"REINDEX"}) {
        if (command.compare(QStringView(keyword), Qt::CaseInsensitive) == 0) {
            return true;
        }
    }
    return command.compare(u"PRAGMA", Qt::CaseInsensitive) == 0 && sql.contains(u'=');
}

StatementCache::Lease StatementCache::take(const QString& sql)
{
    if (closed_) {
        // With no place to return to, the caller's statement is finalised after use.
        return {};
    }
    auto found = places_.find(sql);
    if (found == places_.end()) {
        if (places_.size() >= Capacity) {
            const auto oldest =
                std::min_element(places_.begin(), places_.end(), [](const auto& a, const auto& b) {
                    // Places in use order last, the others by age. If even the smallest is in use,
                    // nothing is evicted and the map grows past `Capacity`.
                    return !a.second.inUse && (b.second.inUse || a.second.lastUse < b.second.lastUse);
                });
            if (!oldest->second.inUse) {
                places_.erase(oldest);
            }
        }
        found = places_.try_emplace(sql).first;
    }
    Place& place = found->second;
    if (place.inUse) {
        return {};
    }
    place.inUse = true;
    if (place.statement.handle == nullptr) {
        // The place is new, or its last compile failed: the caller compiles and fills it through
        // giveBack().
        return {std::nullopt, &place};
    }
    return {std::move(place.statement), &place};
}

void StatementCache::giveBack(Place* place, PreparedStatement statement)
{
    // A change of generation or the closing emptied the places: `place` is gone then.
    if (place == nullptr || closed_ || statement.generation != generation_) {
        return; // finalised here
    }
    // The reset's result repeats an error that step() has already raised, so it is not checked.
    sqlite3_reset(statement.handle);
    sqlite3_clear_bindings(statement.handle);
    place->statement = std::move(statement);
    place->inUse = false;
    // A running count serves as the clock; 0 marks a place that never got a statement back, so it
    // is evicted first.
    place->lastUse = ++uses_;
}

void StatementCache::release(Place* place)
{
    if (place != nullptr) {
        place->inUse = false;
    }
}

void StatementCache::schemaChanged()
{
    ++generation_;
    // Places in use go too, leaving their Statements with dangling pointers. Raising the
    // generation is what keeps giveBack() from following them.
    places_.clear();
}

void StatementCache::close()
{
    closed_ = true;
    places_.clear();
}

int StatementCache::size() const
{
    return static_cast<int>(std::count_if(places_.begin(), places_.end(), [](const auto& place) {
        // Leaves out places whose statement is in use and those left empty by a failed compile.
        return !place.second.inUse && place.second.statement.handle != nullptr;
    }));
}

} // namespace platform::db
