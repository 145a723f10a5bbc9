/*
 * Reads and writes one state's line of a CFOP, translating between the abbreviation Sigla that
 * callers use and the code UF that the table stores. Fetch finds a line through the joined
 * tblEstados, while Create and Delete address it by the stored keys. Update writes only to the
 * line last read, which is why set drops that line when the state changes on a bound object.
 */
#include "data/objects/Interestadual.h"

#include "data/objects/States.h"

namespace Fenlow {

namespace {
using CampoInterestadual = Interestadual::Field;
constexpr int index(CampoInterestadual field)
{
    return static_cast<int>(field);
}
const QString table = QStringLiteral("tblDetalhesInterUFs");
// The columns Update may rewrite. The keys and Sigla are left out, so an update cannot move a line
// to another key.
const std::vector<int> values{
    index(CampoInterestadual::ValorContábil_1), index(CampoInterestadual::BaseCálculo_1),
    index(CampoInterestadual::ValorContábil_2), index(CampoInterestadual::BaseCálculo_2),
    index(CampoInterestadual::Imposto),         index(CampoInterestadual::Outras),
    index(CampoInterestadual::ICMSCobradoST),   index(CampoInterestadual::PetróleoEnergia),
    index(CampoInterestadual::OutrosProdutos)};
const std::vector<int> keyColumns{index(CampoInterestadual::NroQOR), index(CampoInterestadual::CFOP),
                                  index(CampoInterestadual::UF)};
} // namespace

const EntityLayout& Interestadual::layout()
{
    const platform::Value zero(std::int16_t{0});
    const platform::Value blank = QString();
    // The order must match the Field enumerators, which serve as positions. Sigla comes from
    // tblEstados through the join and is not a column of the table written to.
    static const EntityLayout layout{
        table,
        {{QStringLiteral("NroQOR"), zero},
         {QStringLiteral("CFOP"), blank},
         {QStringLiteral("Sigla"), blank},
         {QStringLiteral("ValorContábil_1"), zero},
         {QStringLiteral("BaseCálculo_1"), zero},
         {QStringLiteral("ValorContábil_2"), zero},
         {QStringLiteral("BaseCálculo_2"), zero},
         {QStringLiteral("Imposto"), zero},
         {QStringLiteral("Outras"), zero},
         {QStringLiteral("ICMSCobradoST"), zero},
         {QStringLiteral("PetróleoEnergia"), zero},
         {QStringLiteral("OutrosProdutos"), zero},
         {QStringLiteral("UF"), blank}},
        QStringLiteral(
            "SELECT \"tblEstados\".\"Sigla\" AS \"Sigla\", \"tblDetalhesInterUFs\".* FROM \"tblEstados\" "
            "INNER JOIN \"tblDetalhesInterUFs\" ON \"tblEstados\".\"Código\" = "
            "\"tblDetalhesInterUFs\".\"UF\"")};
    return layout;
}

Interestadual::Interestadual()
    : Entity(layout())
{}

void Interestadual::set(Field field, platform::Value v)
{
    setValue(index(field), std::move(v));
    if (field == CampoInterestadual::Sigla && isBound()) {
        // A state let on a bound object names another line: the line read before is no longer the one an
        // `Update` may write, so nothing is written until a `Fetch` or `Create` reads the new one.
        forgetKeptRowSet();
        // The code is looked up only on a bound object, since it needs the database. On an unbound
        // one UF keeps its value, and Create would store that value whatever Sigla says.
        if (const auto code = stateCode(database(), get(CampoInterestadual::Sigla))) {
            setValue(index(CampoInterestadual::UF), *code);
        }
    }
}

void Interestadual::Fetch(const platform::Value& NroQOR, const platform::Value& CFOP,
                          const platform::Value& Sigla)
{
    fetch(QStringLiteral(
              "\"tblEstados\".\"Sigla\" = ? COLLATE PTBR AND \"tblDetalhesInterUFs\".\"NroQOR\" = ? AND "
              "\"tblDetalhesInterUFs\".\"CFOP\" = ?"),
          {Sigla, NroQOR, CFOP}, QStringLiteral("\"tblEstados\".\"Sigla\""));
}

// Finds the line by the current NroQOR, CFOP and UF, without relying on Sigla.
void Interestadual::fetchByCode()
{
    Params params;
    const QString where = equalTo(keyColumns, params);
    fetch(where, params);
}

void Interestadual::Create()
{
    // Sigla is not inserted, as it belongs to the joined table; reading the line back by code then
    // fills it in from there.
    std::vector<int> written = keyColumns;
    written.insert(written.end(), values.begin(), values.end());
    insert(written);
    fetchByCode();
}

void Interestadual::Update()
{
    Params params;
    // Must come before the write: it takes the keys of the line last read and raises when there is
    // none. The final Fetch uses the current properties instead, so after a change of NroQOR or
    // CFOP it reads a different line from the one written.
    const QString where = keptRow(keyColumns, params);
    update(values, where, params);
    Fetch(get(CampoInterestadual::NroQOR), get(CampoInterestadual::CFOP), get(CampoInterestadual::Sigla));
}

void Interestadual::Delete()
{
    const auto code = stateCode(database(), get(CampoInterestadual::Sigla));
    // An unknown abbreviation ends the call quietly, with nothing deleted and UF unchanged.
    if (!code) {
        return;
    }
    // equalTo builds the condition from the current properties, so UF has to agree with Sigla
    // first; otherwise a stale code would select another state's line.
    setValue(index(CampoInterestadual::UF), *code);
    Params params;
    const QString where = equalTo(keyColumns, params);
    remove(where, params);
}

} // namespace Fenlow
