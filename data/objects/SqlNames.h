#pragma once

#include "platform/db/Database.h"

#include <QString>

namespace Fenlow {

using platform::db::quoted;
// "table"."column" for SQL text (the names keep their accents).
QString qualified(const QString& table, const QString& column);

} // namespace Fenlow
