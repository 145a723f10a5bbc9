/*
 * Holds the table of rule groups and runs it over the declaration in the run context. A run
 * empties the item store, opens a transaction if a file is open, calls the first seven groups,
 * decides on the eighth by the month, and commits. The groups return nothing: their findings
 * gather in the shared store, whose count is the result.
 */
#include "checks/core/GruposRegras.h"

#include "checks/core/ComparaRefDataLimite.h"
#include "checks/core/Contexto.h"
#include "checks/core/RegrasApuracao.h"
#include "checks/core/RegrasCFOPs.h"
#include "checks/core/RegrasComuns.h"
#include "checks/core/RegrasContribuinte.h"
#include "checks/core/RegrasExportacao.h"
#include "checks/core/RegrasInterestaduais.h"
#include "checks/core/RegrasTORLU.h"
#include "checks/core/RegrasZFMALC.h"
#include "platform/db/Database.h"
#include "platform/db/Transaction.h"

#include <optional>

namespace Hulvane {

namespace {

// Index of the last group in the table, and so also the number of groups that run unconditionally;
// the table's order and this value must change together.
constexpr std::size_t GrupoRegistrosExportacao = 7;

const std::array<GrupoRegras, 8>* emTeste = nullptr;

} // namespace

const std::array<GrupoRegras, 8>& gruposRegras()
{
    static const std::array<GrupoRegras, 8> grupos{{
        {u"ConsisteContribuinte", u"Contribuinte", &ConsisteContribuinte},
        {u"ConsisteCFOPs", u"Lançamento de CFOPs", &ConsisteCFOPs},
        {u"ConsisteEntradasInterestaduais", u"Entradas Interestaduais", &ConsisteEntradasInterestaduais},
        {u"ConsisteSaidasInterestaduais", u"Saídas Interestaduais", &ConsisteSaidasInterestaduais},
        {u"ConsisteApuracao", u"Apuração", &ConsisteApuracao},
        {u"ConsisteTORLU", u"TORLU-B", &ConsisteTORLU},
        {u"ConsisteZFMALC", u"ZFM/ALC", &ConsisteZFMALC},
        {u"ConsisteRegistrosExportacao", u"Regs. Exportação", &ConsisteRegistrosExportacao},
    }};
    return grupos;
}

qsizetype executaRegras()
{
    return executaRegras(emTeste != nullptr ? *emTeste : gruposRegras());
}

GruposParaTestes::GruposParaTestes(const std::array<GrupoRegras, 8>& grupos)
{
    // Only the address is kept, so the array must outlive this object. The destructor goes back to
    // the real groups, whatever was set before.
    emTeste = &grupos;
}

GruposParaTestes::~GruposParaTestes()
{
    emTeste = nullptr;
}

qsizetype executaRegras(const std::array<GrupoRegras, 8>& grupos)
{
    Inconsistencias& itens = contexto().itens;
    itens.esvazia();
    // What the groups write (the assessment's payment deletions) stays only when the whole run completes.
    std::optional<platform::db::Transaction> execucao;
    // This also refreshes the context's database, which the assessment group then queries. With no
    // file open the groups run without a transaction.
    if (const auto banco = contexto().leBanco()) {
        execucao.emplace(*banco);
    }
    for (std::size_t i = 0; i < GrupoRegistrosExportacao; ++i) {
        if (grupos[i].consiste != nullptr) {
            grupos[i].consiste();
        }
    }
    // The declaration's own month decides, so a batch run never skips the rule by another declaration's.
    const auto declaracao = declaracaoParaConsistir();
    const int corte = declaracao ? ComparaRefDataLimite(declaracao->referencia) : ComparaRefDataLimite();
    // With a limit of 01/2002, a declaration of 12/2001 gives 1 and skips the group, while 01/2002
    // gives 0 and runs it.
    if (corte != 1 && grupos[GrupoRegistrosExportacao].consiste != nullptr) {
        grupos[GrupoRegistrosExportacao].consiste();
    }
    // An exception from a group never gets here, and the uncommitted transaction takes back what
    // was written.
    if (execucao) {
        execucao->commit();
    }
    return itens.Count();
}

} // namespace Hulvane
