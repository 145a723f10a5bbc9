#include "data/objects/Interestaduais.h"

namespace Fenlow {

using F = Interestadual::Field;

Interestaduais::Interestaduais() = default;

void Interestaduais::Fetch(const platform::Value& pNroQOR, const platform::Value& pCFOP,
                           const std::optional<platform::Value>& pSigla)
{
    QStringList conditions;
    Params params;
    if (pSigla) {
        conditions.append(BoundDatabase::like(QStringLiteral("\"tblEstados\".\"Sigla\"")));
        params.push_back(*pSigla);
    }
    conditions.append(BoundDatabase::like(QStringLiteral("\"tblDetalhesInterUFs\".\"NroQOR\"")));
    params.push_back(pNroQOR);
    conditions.append(BoundDatabase::like(QStringLiteral("\"tblDetalhesInterUFs\".\"CFOP\"")));
    params.push_back(pCFOP);
    open(Interestadual::layout().selection + QStringLiteral(" WHERE ") +
             conditions.join(QStringLiteral(" AND ")) + QStringLiteral(" ORDER BY \"tblEstados\".\"Sigla\""),
         params);
}

platform::Value Interestaduais::NroQOR(Index index)
{
    return column(F::NroQOR, index);
}
platform::Value Interestaduais::CFOP(Index index)
{
    return column(F::CFOP, index);
}
platform::Value Interestaduais::Sigla(Index index)
{
    return column(F::Sigla, index);
}
platform::Value Interestaduais::UF(Index index)
{
    return column(F::UF, index);
}
platform::Value Interestaduais::ValorContabil1(Index index)
{
    return column(F::ValorContábil_1, index);
}
platform::Value Interestaduais::BaseCalculo1(Index index)
{
    return column(F::BaseCálculo_1, index);
}
platform::Value Interestaduais::ValorContabil2(Index index)
{
    return column(F::ValorContábil_2, index);
}
platform::Value Interestaduais::BaseCalculo2(Index index)
{
    return column(F::BaseCálculo_2, index);
}
platform::Value Interestaduais::Imposto(Index index)
{
    return column(F::Imposto, index);
}
platform::Value Interestaduais::Outras(Index index)
{
    return column(F::Outras, index);
}
platform::Value Interestaduais::ICMSCobradoST(Index index)
{
    return column(F::ICMSCobradoST, index);
}
platform::Value Interestaduais::PetroleoEnergia(Index index)
{
    return column(F::PetróleoEnergia, index);
}
platform::Value Interestaduais::OutrosProdutos(Index index)
{
    return column(F::OutrosProdutos, index);
}

} // namespace Fenlow
