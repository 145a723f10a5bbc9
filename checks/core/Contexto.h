#pragma once

#include "checks/core/Inconsistencias.h"
#include "platform/Value.h"

#include <QString>
#include <memory>

namespace platform::db {
class Database;
}

namespace Hulvane {

// Whether a rule group found movement in the declaration: one flag per group that has one.
struct Movimentos {
    bool cfops = false;
    bool entradasInterestaduais = false;
    bool saidasInterestaduais = false;
    bool apuracao = false;
    bool torlu = false;
    bool zfmAlc = false;
    bool registrosExportacao = false;

    bool algum() const
    {
        return cfops || entradasInterestaduais || saidasInterestaduais || apuracao || torlu || zfmAlc ||
               registrosExportacao;
    }
};

// Which items the user may accept with a double click, one permission per kind, set by the rule groups
// and their explainers.
struct Permissoes {
    bool contribuinte = false;
    bool zfmAlc = false;
    bool cfops = false;
    bool torlu = false;
    bool apuracao = false;
    bool saidasInterestaduais = false;
    bool entradasInterestaduais = false;
    bool saldoCredorST = false;
};

// The one run context of the process: the declaration under check, its database, the items found and the
// flags of the last run. The screen, ConsistirQOR and every rule group share it, so a check made by the
// transmission window and one made by the screen see each other's flags. Values stay until set again.
class Contexto {
public:
    static Contexto& instance();
    // Forgets everything, as when the library is loaded; the item counter starts again at 0.
    static void resetForTests();

    platform::Value NroQOR;
    platform::Value IE;
    platform::Value Referencia;
    platform::Value CNAE;
    platform::Value SaldoCredorST11;
    platform::Value Deducoes;

    // NovaQor/DB/DbAtual as last read, and the open database of that path (nullptr when none is open).
    QString caminhoBanco;
    std::shared_ptr<platform::db::Database> banco;

    Inconsistencias itens;

    // Raised by a group that makes the rest of the run pointless; every later group returns at once.
    bool parar = false;
    Movimentos movimento;
    Permissoes permissoes;
    // A node of the screen's tree still shows an open inconsistency: the stamp then writes the
    // declaration not consistent.
    bool itemAberto = false;
    // A finding that no acceptance can clear: the screen then shows every item open.
    bool bloqueio = false;

    // Reads NovaQor/DB/DbAtual into caminhoBanco and takes its open database into banco; gives banco.
    std::shared_ptr<platform::db::Database> leBanco();

private:
    Contexto() = default;
};

// The run context: Contexto::instance().
inline Contexto& contexto()
{
    return Contexto::instance();
}

} // namespace Hulvane
