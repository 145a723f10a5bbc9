#include "checks/core/Inconsistencias.h"

#include "checks/core/Contexto.h"

namespace Hulvane {

ItemInconsistencia divideItem(const QString& texto)
{
    return texto.split(Separador, Qt::KeepEmptyParts, Qt::CaseSensitive);
}

void Inconsistencias::AdicionaInconsistencia(ItemInconsistencia item)
{
    itens_.append({contador_++, std::move(item)});
}

const Inconsistencias::Entrada& Inconsistencias::entrada(qsizetype posicao) const
{
    static const Entrada nenhuma;
    return posicao >= 1 && posicao <= itens_.size() ? itens_[posicao - 1] : nenhuma;
}

const ItemInconsistencia& Inconsistencias::Item(qsizetype posicao) const
{
    return entrada(posicao).partes;
}

void Inconsistencias::Remove(qsizetype posicao)
{
    if (posicao >= 1 && posicao <= itens_.size()) {
        itens_.removeAt(posicao - 1);
    }
}

QList<ItemInconsistencia> Inconsistencias::partes() const
{
    QList<ItemInconsistencia> todas;
    todas.reserve(itens_.size());
    for (const Entrada& entrada : itens_) {
        todas.append(entrada.partes);
    }
    return todas;
}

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
