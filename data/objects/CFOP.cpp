/*
 * Ties one row of tblDetalhesCFOPs to the property slots of an Entity and turns its reads and
 * writes into conditions on NroQOR and CFOP together. Create, Update and Delete take that key from
 * the properties as they stand, so both must be set first. Create stores all columns and then
 * reads the row back through Fetch, which also replaces the kept row set.
 */
#include "data/objects/CFOP.h"

namespace Fenlow {

namespace {
using CampoCFOP = CFOP::Field;
constexpr int key(CampoCFOP field)
{
    return static_cast<int>(field);
}
const std::vector<int> keyFields{key(CampoCFOP::NroQOR), key(CampoCFOP::CFOP)};
// The key columns stay out of this list because Update assigns exactly these; Create joins both
// lists to write the full row.
const std::vector<int> amounts{key(CampoCFOP::ValorContábil),
                               key(CampoCFOP::BaseCálculo),
                               key(CampoCFOP::Imposto),
                               key(CampoCFOP::IsentasNãoTrib),
                               key(CampoCFOP::Outras),
                               key(CampoCFOP::ImpostoRetidoST),
                               key(CampoCFOP::ImpRetSubstitutoST),
                               key(CampoCFOP::ImpRetSubstituido),
                               key(CampoCFOP::OutrosImpostos)};
} // namespace

const EntityLayout& CFOP::layout()
{
    const platform::Value zero(std::int16_t{0});
    // The entries follow the order of Field, since a field's number is the index into this list.
    // Imposto, for example, is 4 and takes the fifth entry, so a new field must go to the same
    // place in both.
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
    Fetch(get(CampoCFOP::NroQOR), get(CampoCFOP::CFOP));
}

void CFOP::Update()
{
    Params params;
    // equalTo appends the key values to params while it builds the condition, so it has to run
    // before params is handed on.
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
    // Works from the arguments alone: the entity's own properties are neither read nor changed,
    // but it must be bound, as database() raises otherwise.
    database().remove(QStringLiteral("tblZFM_ALC"), QStringLiteral("\"NroQOR\" = ? AND \"CFOP\" = ?"),
                      {qorNum, cfopNum});
}

} // namespace Fenlow
