#pragma once

#include <QString>

namespace Fenlow {

// A table or column name for SQL text, quoted (the names keep their accents).
QString quoted(const QString& name);
// "table"."column".
QString qualified(const QString& table, const QString& column);

} // namespace Fenlow
