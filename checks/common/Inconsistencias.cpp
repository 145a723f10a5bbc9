/*
 * Keeps a run's findings in order of arrival. Texts are split into parts, appended under a rising
 * number, and read or removed by positions that count from 1.
 */
#include "checks/common/Inconsistencias.h"

namespace checks {

ItemInconsistencia divideItem(const QString& texto)
{
    return texto.split(Separador, Qt::KeepEmptyParts, Qt::CaseSensitive);
}

void Inconsistencias::AdicionaInconsistencia(ItemInconsistencia item)
{
    // Numbers are not reused: after removing position 2 of items 0, 1 and 2, item 2 moves to
    // position 2 and the next gets 3.
    itens_.append({contador_++, std::move(item)});
}

const Inconsistencias::Entrada& Inconsistencias::entrada(qsizetype posicao) const
{
    // Static, so the reference returned for a bad position stays valid.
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

} // namespace checks
