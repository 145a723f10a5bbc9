/*
 * Holds a row as one value per slot of an EntityLayout and builds the conditions and parameters
 * that carry it to and from the bound database. DBIndex must come before any selection or write,
 * as database() raises otherwise. select replaces the kept row set and copies its first row into
 * the slots; writes take their values from the slots, and insert puts the stored values back. The
 * layout is held by pointer, so it must outlive the entity.
 */
#include "data/objects/Entity.h"

#include "data/objects/Failures.h"

namespace Fenlow {

Entity::Entity(const EntityLayout& layout)
    : layout_(&layout)
    , values_(layout.properties.size())
{
    Clear();
}

void Entity::DBIndex(const QString& databaseName)
{
    database_ = BoundDatabase::find(databaseName);
}

void Entity::Clear()
{
    for (std::size_t i = 0; i < values_.size(); ++i) {
        if (const auto& clear = layout_->properties[i].clear) {
            values_[i] = *clear;
        }
    }
}

void Entity::fillFrom(const RowSet& rows)
{
    for (std::size_t i = 0; i < values_.size(); ++i) {
        // Columns are matched by name, so their order in the selection does not matter.
        if (const auto index = rows.fieldIndex(layout_->properties[i].column)) {
            values_[i] = rows.field(*index);
        }
    }
}

const BoundDatabase& Entity::database() const
{
    if (!database_) {
        raiseNotBound();
    }
    return *database_;
}

bool Entity::select(const QString& where, const Params& params, const QString& order)
{
    QString sql = layout_->selection + QStringLiteral(" WHERE ") + where;
    if (!order.isEmpty()) {
        sql += QStringLiteral(" ORDER BY ") + order;
    }
    // The kept row set is replaced before the count is checked, so an empty result also discards
    // the former one.
    kept_ = database().select(sql, params);
    if (kept_->recordCount() == 0) {
        return false;
    }
    fillFrom(*kept_);
    return true;
}

void Entity::keep(const QString& where, const Params& params)
{
    kept_ = database().select(layout_->selection + QStringLiteral(" WHERE ") + where, params);
}

void Entity::fetch(const QString& where, const Params& params, const QString& order)
{
    if (!select(where, params, order)) {
        Clear();
    }
}

std::int64_t Entity::insert(const std::vector<int>& properties)
{
    return insert({}, properties);
}

std::int64_t Entity::insert(const QStringList& columns, const std::vector<int>& properties)
{
    // The kept insertion serves only the same properties, columns and database; binding to another
    // database makes the next insert build a new one.
    if (!insertion_ || insertion_->properties != properties || insertion_->columns != columns ||
        !insertion_->insertion->isFor(database())) {
        QStringList into = columns;
        if (into.isEmpty()) {
            for (const int property : properties) {
                into.append(column(property));
            }
        }
        // Copies of this entity share the insertion through the pointer.
        insertion_ =
            KeptInsertion{properties, columns,
                          std::make_shared<const BoundDatabase::Insertion>(database(), layout_->table, into)};
    }
    std::vector<platform::Value> row;
    row.reserve(properties.size());
    for (const int property : properties) {
        row.push_back(values_[property]);
    }
    // The row is a copy that insert converts in place, so the properties keep their old values if
    // it raises.
    const std::int64_t number = insertion_->insertion->insert(row);
    for (std::size_t i = 0; i < properties.size(); ++i) {
        values_[properties[i]] = std::move(row[i]);
    }
    return number;
}

void Entity::update(const std::vector<int>& properties, const QString& where, const Params& params) const
{
    if (database().update(layout_->table, assignments(properties), where, params) == 0) {
        raiseNoCurrentRecord();
    }
}

void Entity::remove(const QString& where, const Params& params) const
{
    database().remove(layout_->table, where, params);
}

bool Entity::hasKeptRow() const
{
    return kept_ && hasCurrentRow(*kept_);
}

QString Entity::keptRow(const std::vector<int>& properties, Params& params) const
{
    if (!hasKeptRow()) {
        raiseNoCurrentRecord();
    }
    QStringList conditions;
    for (const int property : properties) {
        conditions.append(qualified(layout_->table, column(property)) + QStringLiteral(" = ?"));
        // The value comes from the kept row, not the property: if the row was read with 5 and the
        // property was since set to 7, the condition still looks for 5.
        params.push_back(kept_->field(column(property)));
    }
    return conditions.join(QStringLiteral(" AND "));
}

QString Entity::equalTo(const std::vector<int>& properties, Params& params) const
{
    QStringList conditions;
    for (const int property : properties) {
        conditions.append(qualified(layout_->table, column(property)) + QStringLiteral(" = ?"));
        // Appended in the order of the placeholders. A Null value here matches no row, since SQL
        // equality with Null is not true.
        params.push_back(values_[property]);
    }
    return conditions.join(QStringLiteral(" AND "));
}

Assignments Entity::assignments(const std::vector<int>& properties) const
{
    Assignments result;
    result.reserve(properties.size());
    for (const int property : properties) {
        result.emplace_back(column(property), values_[property]);
    }
    return result;
}

} // namespace Fenlow
