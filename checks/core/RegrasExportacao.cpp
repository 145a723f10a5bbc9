/*
 * Walks the export registrations of the declaration being checked, records in the shared context
 * whether there are any, and reports the first one that ends in ten zeros.
 */
#include "checks/core/RegrasExportacao.h"

#include "checks/core/ComparaRefDataLimite.h"
#include "checks/core/Contexto.h"
#include "checks/core/Inconsistencias.h"
#include "checks/core/RegrasComuns.h"
#include "data/objects/RegistroExps.h"

namespace Hulvane {

void ConsisteRegistrosExportacao()
{
    const auto declaracao = declaracaoParaConsistir();
    if (!declaracao || ComparaRefDataLimite(declaracao->referencia) == 1) {
        return;
    }
    Contexto& ctx = contexto();
    Fenlow::RegistroExps registros;
    registros.DBIndex(ctx.caminhoBanco);
    registros.Fetch(numeroDeclaracao());
    // Counted in 32 bits: a declaration may hold any number of registrations.
    const std::int32_t quantos = registros.Count();
    // Set before the walk, so the flag is right even when the loop returns at its first finding.
    ctx.movimento.registrosExportacao = quantos > 0;
    for (std::int32_t i = 1; i <= quantos; ++i) {
        // Items are numbered from 1. A text shorter than ten characters is compared whole, so it
        // never matches.
        const auto registro = registros.Item(i);
        if (registro &&
            registro->get(Fenlow::RegistroExp::Field::RE).textOrEmpty().right(10) == u"0000000000") {
            GrupoInconsistencias grupo(QStringLiteral("Regs. Exportação"));
            grupo.adiciona(QStringLiteral("U:Risgistro"), QStringLiteral("Inconsistente"));
            return;
        }
    }
}

QString ExplicaRegistrosExportacao()
{
    return QStringLiteral("Existe registros com as últimas dez posições preenchidas com zeros.");
}

} // namespace Hulvane
