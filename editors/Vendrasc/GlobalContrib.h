#pragma once

#include "data/objects/Contribuinte.h"

#include <QString>
#include <memory>

namespace platform::db {
class Database;
}

namespace Vendrasc {

// What the taxpayer controls and their dialogs share in the process: the current declaration file, the
// taxpayer shown and the outcome of the last dialog.
class GlobalContrib {
public:
    static GlobalContrib& shared();
    // Forgets everything, as at program start.
    static void resetForTests();

    // Takes the current file's path from the settings and the file open under it, opening it first when no
    // file is held yet. Gives whether a file is bound.
    bool bind();
    // The path read by the last `bind`.
    const QString& CaminhoBancoAtual() const { return caminhoBancoAtual_; }
    // Whether the last `bind` found an open file that is still open.
    bool bound() const;

    // Binds, then makes the taxpayer of `ie` the one held (cleared when there is none) and counts that as a
    // choice. False, changing nothing, when no file is open.
    bool carrega(const QString& ie);

    // The taxpayer shown; the dialogs load it and every field change writes through it.
    Fenlow::Contribuinte& ContribuinteAtual() { return contribuinteAtual_; }

    // True when the last dialog or selection chose nothing.
    bool FlagCancelado = false;
    // Whether the last heading click of each list dialog sorted its list (the next one restores it).
    bool SeleçãoOrdenadaPorColuna = false;
    bool ExclusãoOrdenadaPorColuna = false;

private:
    QString caminhoBancoAtual_;
    std::shared_ptr<platform::db::Database> bancoContribuintes_;
    Fenlow::Contribuinte contribuinteAtual_;
};

} // namespace Vendrasc
