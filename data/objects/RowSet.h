#pragma once

#include "platform/db/Recordset.h"

#include <QString>

namespace Fenlow {

// The rows a selection found, read at once, with the old record set's walk (the database layer's).
using RowSet = platform::db::Recordset;

bool hasCurrentRow(const RowSet& rows);
// Moves to the row at that 0-based position; false, without moving, when there is none.
bool moveTo(RowSet& rows, int position);

} // namespace Fenlow
