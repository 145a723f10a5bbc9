#pragma once

#include <QString>
#include <functional>

namespace platform::db {
class Database;
}

namespace Fenlow::test {

// Links to `banco`, read-only as the program does, a copy `copia` of the fixed-table file `origem` changed
// by `muda`: the tables as another edition of the tax office's file might hold them. False when the copy
// could not be made.
bool ligaFixasTrocadas(platform::db::Database& banco, const QString& origem, const QString& copia,
                       const std::function<void(platform::db::Database&)>& muda);

} // namespace Fenlow::test
