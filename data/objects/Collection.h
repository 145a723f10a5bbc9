#pragma once

#include "data/objects/BoundDatabase.h"
#include "data/objects/Failures.h"
#include "data/objects/RowSet.h"

#include <optional>

namespace Fenlow {

// How a collection walks where the classes differ.
struct WalkRules {
    // `MoveFirst` and `MovePrevious` still act after a walk has passed the last row.
    bool restartsAfterEnd = false;
    // `Item` gives nothing when no row is current (instead of the entity as it was last filled).
    bool nothingWithoutRow = false;
};

// The rows of one selection of a declaration table, walked one at a time. `Item` and the moves hand out a
// copy of the current row's entity, so a caller may hold several rows at once. Before the first `Fetch`
// there is nothing to walk: `Last` is True and `Count` is 0.
template <typename E> class Collection {
public:
    void DBIndex(const QString& databaseName) { database_ = BoundDatabase::find(databaseName); }

    // The current row, or with `index` the row at that 1-based position, which becomes the current one.
    std::optional<E> Item()
    {
        if (!rows_) {
            return std::nullopt;
        }
        if (!hasCurrentRow(*rows_)) {
            return rules_.nothingWithoutRow ? std::nullopt : std::optional<E>(held_);
        }
        fill(held_, *rows_);
        return held_;
    }
    std::optional<E> Item(std::int32_t index)
    {
        if (!rows_ || !moveTo(*rows_, index - 1)) {
            return std::nullopt;
        }
        return Item();
    }

    std::optional<E> MoveFirst()
    {
        if (!rows_ || rows_->recordCount() == 0 || (rows_->eof() && !rules_.restartsAfterEnd)) {
            return std::nullopt;
        }
        rows_->moveFirst();
        return Item();
    }
    std::optional<E> MoveNext()
    {
        if (!rows_ || rows_->eof()) {
            return std::nullopt;
        }
        rows_->moveNext();
        return rows_->eof() ? std::nullopt : Item();
    }
    std::optional<E> MovePrevious()
    {
        if (!rows_ || rows_->recordCount() == 0 || rows_->bof() ||
            (rows_->eof() && !rules_.restartsAfterEnd)) {
            return std::nullopt;
        }
        rows_->movePrevious();
        return Item();
    }

    // True once a walk has passed the last row, on an empty selection and before the first `Fetch`.
    bool Last() const { return !rows_ || rows_->eof(); }
    // The kept row set of the last `Fetch` (nullptr before it); moving it moves the collection.
    RowSet* Conjunto() { return rows_ ? &*rows_ : nullptr; }
    // The number of rows of the selection, wherever the walk stands; 0 before the first `Fetch`.
    std::int32_t Count() const { return rows_ ? rows_->recordCount() : 0; }

protected:
    explicit Collection(WalkRules rules = {})
        : rules_(rules)
    {}
    virtual ~Collection() = default;
    Collection(const Collection&) = default;
    Collection& operator=(const Collection&) = default;

    const BoundDatabase& database() const
    {
        if (!database_) {
            raiseNotBound();
        }
        return *database_;
    }
    // Replaces the kept row set with this selection, standing on its first row.
    void open(const QString& sql, const Params& params) { rows_ = database().select(sql, params); }
    void keep(RowSet rows) { rows_ = std::move(rows); }
    RowSet* rows() { return rows_ ? &*rows_ : nullptr; }

    // Fills the held entity from the current row; a class that maps a column overrides it.
    virtual void fill(E& held, const RowSet& rows) { held.fillFrom(rows); }

    // A per-row function: the column of `field` in the current row, or with `index` in the row at that
    // 1-based position (which becomes the current one), written into the held entity through its write
    // member and read back from there. Empty when there is no such row; with no current row, what the held
    // entity already had.
    template <typename Field> platform::Value column(Field field, std::optional<std::int32_t> index)
    {
        if (!rows_ || (index && !moveTo(*rows_, *index - 1))) {
            return {};
        }
        if (hasCurrentRow(*rows_)) {
            held_.set(field, rows_->field(E::layout().properties[static_cast<int>(field)].column));
        }
        return held_.get(field);
    }

    E held_;

private:
    WalkRules rules_;
    std::optional<BoundDatabase> database_;
    std::optional<RowSet> rows_;
};

} // namespace Fenlow
