#include "data/objects/CFOP.h"

namespace Fenlow {

namespace {
using F = CFOP::Field;
constexpr int key(F field)
{
    return static_cast<int>(field);
}
const std::vector<int> keyFields{key(F::NroQOR), key(F::CFOP)};
const std::vector<int> amounts{key(F::ValorContábil),
                               key(F::BaseCálculo),
                               key(F::Imposto),
                               key(F::IsentasNãoTrib),
                               key(F::Outras),
                               key(F::ImpostoRetidoST),
                               key(F::ImpRetSubstitutoST),
                               key(F::ImpRetSubstituido),
                               key(F::OutrosImpostos)};
} // namespace

const EntityLayout& CFOP::layout()
{
    const platform::Value zero(std::int16_t{0});
    static const EntityLayout layout{QStringLiteral("tblDetalhesCFOPs"),
                                     {{QStringLiteral("NroQOR"), zero},
                                      {QStringLiteral("CFOP"), platform::Value::null()},
                                      {QStringLiteral("ValorContábil"), zero},
                                      {QStringLiteral("BaseCálculo"), zero},
                                      {QStringLiteral("Imposto"), zero},
                                      {QStringLiteral("IsentasNãoTrib"), zero},
                                      {QStringLiteral("Outras"), zero},
                                      {QStringLiteral("ImpostoRetidoST"), zero},
                                      {QStringLiteral("ImpRetSubstitutoST"), zero},
                                      {QStringLiteral("ImpRetSubstituido"), zero},
                                      {QStringLiteral("OutrosImpostos"), zero}},
                                     QStringLiteral("SELECT * FROM \"tblDetalhesCFOPs\"")};
    return layout;
}

CFOP::CFOP()
    : Entity(layout())
{}

void CFOP::Fetch(const platform::Value& NroQOR, const platform::Value& CFOP)
{
    fetch(QStringLiteral("\"NroQOR\" = ? AND \"CFOP\" = ?"), {NroQOR, CFOP});
}

void CFOP::Create()
{
    std::vector<int> all = keyFields;
    all.insert(all.end(), amounts.begin(), amounts.end());
    insert(all);
    Fetch(get(F::NroQOR), get(F::CFOP));
}

void CFOP::Update()
{
    Params params;
    const QString where = equalTo(keyFields, params);
    update(amounts, where, params);
}

void CFOP::Delete()
{
    Params params;
    const QString where = equalTo(keyFields, params);
    remove(where, params);
}

void CFOP::DeleteZFM_ALC(std::int32_t qorNum, const QString& cfopNum)
{
    database().remove(QStringLiteral("tblZFM_ALC"), QStringLiteral("\"NroQOR\" = ? AND \"CFOP\" = ?"),
                      {qorNum, cfopNum});
}

} // namespace Fenlow
