#pragma once

#include "data/objects/BoundDatabase.h"
#include "data/objects/RowSet.h"
#include "data/objects/SqlNames.h"
#include "platform/Value.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <vector>

namespace Fenlow {

// One property of an entity: the column it stands for in its table and in the row sets of its selections,
// and the value `Clear` gives it (none: `Clear` leaves it as it is).
struct Property {
    QString column;
    std::optional<platform::Value> clear;
};

// What an entity class declares: its table, its properties in slot order and the selection that its reads
// go through ("SELECT … FROM …", to which conditions and an order are appended).
struct EntityLayout {
    QString table;
    std::vector<Property> properties;
    QString selection;
};

// One row of a declaration table held as one value per column. An entity is bound to an open database with
// `DBIndex`, reads one row with its `Fetch` and writes with `Create`, `Update` and `Delete`. Every failure
// reaches the caller as a platform::Error, and a refused row or change is not stored in part. Deleting a
// row that is not there deletes nothing.
class Entity {
public:
    // Binds to the database open in the shared workspace under exactly that path; raises when none is.
    void DBIndex(const QString& databaseName);
    // Gives every property its clear value; the binding and the kept row set stay.
    void Clear();

    bool isBound() const { return database_.has_value(); }
    // The row set kept by the last member that selected rows, if any.
    const RowSet* keptRowSet() const { return kept_ ? &*kept_ : nullptr; }

    // Copies every property whose column the current row of `rows` has, as stored. Raises without a current
    // row and leaves the properties not yet copied as they were.
    void fillFrom(const RowSet& rows);

protected:
    explicit Entity(const EntityLayout& layout);

    const platform::Value& value(int property) const { return values_[property]; }
    void setValue(int property, platform::Value value) { values_[property] = std::move(value); }
    QString column(int property) const { return layout_->properties[property].column; }

    const BoundDatabase& database() const;
    const EntityLayout& layout() const { return *layout_; }

    // Opens the entity's selection with these conditions and order as the kept row set and copies its first
    // row into the properties; gives false, copying nothing, when it is empty.
    bool select(const QString& where, const Params& params, const QString& order = {});
    // Opens the selection as the kept row set and copies nothing.
    void keep(const QString& where, const Params& params);
    // `select`, then `Clear` when nothing was found.
    void fetch(const QString& where, const Params& params, const QString& order = {});
    // Stores a new row from these properties, which then hold their values as stored (in their columns'
    // types), and gives the number the engine assigned to the autonumber. The columns are found at the
    // first row and kept for the next rows of the same properties.
    std::int64_t insert(const std::vector<int>& properties);
    // The same into other columns than the properties' own: `columns[i]` takes `properties[i]`.
    std::int64_t insert(const QStringList& columns, const std::vector<int>& properties);
    // Rewrites these properties' columns of the rows the condition selects; raises "no current record"
    // when it selects none.
    void update(const std::vector<int>& properties, const QString& where, const Params& params) const;
    void remove(const QString& where, const Params& params) const;
    void forgetKeptRowSet() { kept_.reset(); }
    // Whether the kept row set stands on a row: the one the last fetch or `Create` read.
    bool hasKeptRow() const;
    // The condition that selects that row again by the columns of these properties, with its values as the
    // parameters; raises "no current record" when there is none.
    QString keptRow(const std::vector<int>& properties, Params& params) const;

    // "col1" = ? AND "col2" = ? … for these properties, with their values as the parameters.
    QString equalTo(const std::vector<int>& properties, Params& params) const;
    Assignments assignments(const std::vector<int>& properties) const;

private:
    const EntityLayout* layout_;
    std::vector<platform::Value> values_;
    std::optional<BoundDatabase> database_;
    std::optional<RowSet> kept_;
    // The insertion of the last insert, by the properties and the columns (none: the properties' own) it
    // was made for.
    struct KeptInsertion {
        std::vector<int> properties;
        QStringList columns;
        std::shared_ptr<const BoundDatabase::Insertion> insertion;
    };
    std::optional<KeptInsertion> insertion_;
};

} // namespace Fenlow
