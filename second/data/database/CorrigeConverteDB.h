#pragma once

#include "platform/db/Compaction.h"

#include <QString>

namespace Marsolt {

// The repair of the current QV database before the program opens it.
class CorrigeConverteDB {
public:
    // Treats the file named by QV/DB/DbAtual, whatever `Nomedb` holds, and hands its path back in
    // `Nomedb`; remembers the model named by QV/DB/DbModelo for MantemDB::NovoArquivo. A missing file is
    // made from the model first. The file is then copied to a backup (ArqQor<ddMMhhmmss>.bkp in the per-user
    // folder) and compacted under its own key through a scratch file of its own beside it, which takes its
    // place only when checked. True when that all succeeded: the backup is then deleted. False otherwise
    // (no model, file damaged, open, another key, not writable): the file is as it was, and the backup,
    // if it was made, stays. Nothing is shown.
    bool Corrige(QString& Nomedb) const;

    // For tests: called before each step of the compaction; an exception thrown there fails that step.
    static void setCompactionHook(platform::db::Compaction::StepHook hook);
};

} // namespace Marsolt
