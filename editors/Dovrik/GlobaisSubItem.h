#pragma once

#include <QString>
#include <cstdint>
#include <memory>

namespace platform::db {
class Database;
}

namespace Dovrik {

// What the sub-item list and its detail dialogs share within the library: the declaration being edited,
// the assessment it belongs to, the total a detail dialog hands back to the list, and what the library's
// own host window shows. One copy for the process; the last value written wins.
struct GlobaisSubItem {
    std::int32_t NroQORAtual = 0;
    QString ICMSSTAtual;
    // The total a detail dialog hands back, "#,##0.00"; empty while nothing is pending.
    QString ValorRetornado;
    // The open dialog's total as it was loaded.
    QString ValorAnterior;
    bool DetalheAberto = false;

    // What frmSubitem lists and its title.
    QString GrupoHospedeiro;
    bool OpPropriasHospedeiro = true;
    QString LegendaHospedeiro;

    // The database of the change mark, found again at every mark.
    QString CaminhoBanco;
    std::shared_ptr<platform::db::Database> Banco;
};

GlobaisSubItem& globais();
// Back to a freshly loaded library (tests).
void reiniciaGlobais();

// The declaration of `NroQORAtual` is no longer consistent: `Consistente` becomes False, written on every
// call. Only that column: the origin of the declaration stays as it is. With no open database nothing is
// written; a failure of the database reaches the caller.
void MarcaQorInconsistente();

} // namespace Dovrik
