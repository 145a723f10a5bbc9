/*
 * Writes, rewrites and deletes a month's row by property position, so that derived rows need
 * supply nothing but a layout.
 */
#include "second/data/objects/MonthRow.h"

namespace Marsolt {

namespace {
constexpr int Keys = 2;
}

std::vector<int> MonthRow::properties(int first) const
{
    std::vector<int> indexes;
    // With five properties, a start of 0 gives 0 to 4 and a start of `Keys` gives 2 to 4, the
    // values alone.
    for (int i = first; i < static_cast<int>(layout().properties.size()); ++i) {
        indexes.push_back(i);
    }
    return indexes;
}

QString MonthRow::byKeys(Fenlow::Params& params) const
{
    return equalTo({0, 1}, params);
}

void MonthRow::Fetch(const platform::Value& Declaração, const platform::Value& Ref)
{
    fetch(QStringLiteral("\"Declaração\" = ? AND \"Ref\" = ?"), {Declaração, Ref});
}

void MonthRow::Create()
{
    insert(properties(0));
}

void MonthRow::Update()
{
    Fenlow::Params params;
    const QString where = byKeys(params);
    update(properties(Keys), where, params);
}

void MonthRow::Delete()
{
    Fenlow::Params params;
    const QString where = byKeys(params);
    remove(where, params);
}

} // namespace Marsolt
