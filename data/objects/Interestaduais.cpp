#include "data/objects/Interestaduais.h"

namespace Fenlow {

using CampoInterestadual = Interestadual::Field;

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
    return column(CampoInterestadual::NroQOR, index);
}
platform::Value Interestaduais::CFOP(Index index)
{
    return column(CampoInterestadual::CFOP, index);
}
platform::Value Interestaduais::Sigla(Index index)
{
    return column(CampoInterestadual::Sigla, index);
}
platform::Value Interestaduais::UF(Index index)
{
    return column(CampoInterestadual::UF, index);
}
platform::Value Interestaduais::ValorContabil1(Index index)
{
    return column(CampoInterestadual::ValorContábil_1, index);
}
platform::Value Interestaduais::BaseCalculo1(Index index)
{
    return column(CampoInterestadual::BaseCálculo_1, index);
}
platform::Value Interestaduais::ValorContabil2(Index index)
{
    return column(CampoInterestadual::ValorContábil_2, index);
}
platform::Value Interestaduais::BaseCalculo2(Index index)
{
    return column(CampoInterestadual::BaseCálculo_2, index);
}
platform::Value Interestaduais::Imposto(Index index)
{
    return column(CampoInterestadual::Imposto, index);
}
platform::Value Interestaduais::Outras(Index index)
{
    return column(CampoInterestadual::Outras, index);
}
platform::Value Interestaduais::ICMSCobradoST(Index index)
{
    return column(CampoInterestadual::ICMSCobradoST, index);
}
platform::Value Interestaduais::PetroleoEnergia(Index index)
{
    return column(CampoInterestadual::PetróleoEnergia, index);
}
platform::Value Interestaduais::OutrosProdutos(Index index)
{
    return column(CampoInterestadual::OutrosProdutos, index);
}

} // namespace Fenlow
