#pragma once

#include "platform/db/Compaction.h"

#include <QString>

namespace Marsolt {

// The repair of the current QV database before the program opens it.
class CorrigeConverteDB {
public:
    // Treats the file named by QV/DB/DbAtual, whatever `Nomedb` holds, and hands its path back in
    // `Nomedb`; remembers the model named by QV/DB/DbModelo for MantemDB::NovoArquivo. A missing file is
    // made from the model first. Under the file's exclusive lock (a file another program holds open is
    // refused before anything is written), a checked copy of it is taken as a backup, and the file is
    // compacted under its own key through a scratch file of its own beside it, which takes its place only
    // when checked. True when that all succeeded. False otherwise (no model, file damaged, open, another
    // key, not writable). The backup goes once the file is whole again, the old one or the compacted
    // one; only a failed compaction that leaves a file that does not open whole keeps it, as
    // ArqQor<ddMMhhmmss>.bkp in the per-user folder. Nothing is shown.
    bool Corrige(QString& Nomedb) const;

    // For tests: called before each step of the compaction; an exception thrown there fails that step.
    static void setCompactionHook(platform::db::Compaction::StepHook hook);
};

} // namespace Marsolt
