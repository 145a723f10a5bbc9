#pragma once

#include <QString>
#include <memory>

namespace platform::db {
class Database;
}

namespace Marsolt {

// The current database as each QV library binds to it when it is first used: the path of QV/DB/DbAtual
// and the file open under it in the workspace, read once and kept for the rest of the run. The path never
// changes during a run, so every library that asks gets the same pair.
struct BancoAtual {
    QString nome;
    std::shared_ptr<platform::db::Database> banco; // null when that file was not open at the first use
};

// The libraries' start routine: reads the pair at its first call and gives it at every call.
const BancoAtual& AbreBancoAtual();
// For tests: the next call reads the settings and the workspace again.
void resetBancoAtualForTests();

} // namespace Marsolt
