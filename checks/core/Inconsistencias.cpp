/*
 * Passes a group's findings to the shared item store, with the header placed before the first one
 * only, so a group that finds nothing leaves no tab.
 */
#include "checks/core/Inconsistencias.h"

#include "checks/core/Contexto.h"

namespace Hulvane {

// The header is built from the member, since the parameter has been moved from; this needs aba_ to
// stay declared before cabecalho_.
GrupoInconsistencias::GrupoInconsistencias(QString aba, QString cabecalho)
    : aba_(std::move(aba))
    , cabecalho_(cabecalho.isEmpty() ? aba_ + Separador + aba_ + u' ' : std::move(cabecalho))
{}

void GrupoInconsistencias::adiciona(const QString& chave, const QString& texto)
{
    adicionaTexto(aba_ + Separador + chave + Separador + texto);
}

void GrupoInconsistencias::adicionaTexto(const QString& textoItem)
{
    Inconsistencias& itens = contexto().itens;
    if (primeiro_) {
        itens.AdicionaInconsistencia(divideItem(cabecalho_));
        primeiro_ = false;
    }
    itens.AdicionaInconsistencia(divideItem(textoItem));
}

} // namespace Hulvane
