#pragma once

#include "platform/db/Schema.h"

#include <QList>
#include <QString>
#include <QStringView>

namespace Fenlow {

// The current layout of a declaration file (format "0800"): every table in the order a new file builds
// them, each with its fields in order, its one index (primary and unique) and the relations in which it is
// the child. The layout is a file format that travels between installations.
class DeclarationSchema {
public:
    static const QList<platform::db::TableDef>& tables();
    // The table of that exact name; raises 3078 when the layout has none.
    static const platform::db::TableDef& table(QStringView name);
    // The field of the layout; raises 3265 when the table has none of that name.
    static platform::db::FieldDef field(QStringView table, QStringView field);

    static constexpr QStringView CurrentVersion = u"0800";
    // The fixed remark of the version row.
    static QString versionRemark();

    // Width given to the text columns that the layout leaves at the engine's default.
    static constexpr int DefaultTextWidth = 255;
};

} // namespace Fenlow
