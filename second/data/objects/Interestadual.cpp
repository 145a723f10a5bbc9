/*
 * Reads, stores and deletes one state's line, keeping the state's letters and its stored code
 * together. The letters come from the joined state table, so writes cover the keys and amounts but
 * leave `Sigla` out. Setting `Sigla` binds the object to the current database and derives `UF`;
 * `Create` and `Update` write first and then read the line back through `Fetch`. `Update` finds
 * its row by the one last read, whereas `Delete` works from the present properties.
 */
#include "second/data/objects/Interestadual.h"

#include "data/objects/States.h"
#include "second/data/database/BancoAtual.h"

namespace Marsolt {

namespace {

using CampoInterestadual = Interestadual::Field;
constexpr int index(CampoInterestadual field)
{
    return static_cast<int>(field);
}
const QString table = QStringLiteral("tblDetalhesInterUFs");
// `Sigla` belongs to neither this list nor `keys`, because it is a column of `tblEstados` and not
// of the table written.
const std::vector<int> amounts{
    index(CampoInterestadual::ValorContábil_1), index(CampoInterestadual::BaseCálculo_1),
    index(CampoInterestadual::ValorContábil_2), index(CampoInterestadual::BaseCálculo_2),
    index(CampoInterestadual::Imposto),         index(CampoInterestadual::Outras),
    index(CampoInterestadual::ICMSCobradoST),   index(CampoInterestadual::PetróleoEnergia),
    index(CampoInterestadual::OutrosProdutos)};
const std::vector<int> keys{index(CampoInterestadual::Declaração), index(CampoInterestadual::Ref),
                            index(CampoInterestadual::Tipo), index(CampoInterestadual::UF)};

} // namespace

const Fenlow::EntityLayout& Interestadual::layout()
{
    const platform::Value zero(std::int16_t{0});
    const platform::Value blank = QString();
    // The order must match `Field`, whose enumerators serve as positions: `Sigla` is 4 in both.
    static const Fenlow::EntityLayout layout{
        table,
        {{QStringLiteral("Declaração"), zero},
         {QStringLiteral("UF"), blank},
         {QStringLiteral("Tipo"), platform::Value::null()},
         {QStringLiteral("Ref"), blank},
         {QStringLiteral("Sigla"), blank},
         {QStringLiteral("ValorContábil_1"), zero},
         {QStringLiteral("ValorContábil_2"), zero},
         {QStringLiteral("BaseCálculo_1"), zero},
         {QStringLiteral("BaseCálculo_2"), zero},
         {QStringLiteral("Imposto"), zero},
         {QStringLiteral("Outras"), zero},
         {QStringLiteral("ICMSCobradoST"), zero},
         {QStringLiteral("PetróleoEnergia"), zero},
         {QStringLiteral("OutrosProdutos"), zero}},
        QStringLiteral(
            "SELECT \"tblEstados\".\"Sigla\" AS \"Sigla\", \"tblDetalhesInterUFs\".* FROM \"tblEstados\" "
            "INNER JOIN \"tblDetalhesInterUFs\" ON \"tblEstados\".\"Código\" = "
            "\"tblDetalhesInterUFs\".\"UF\"")};
    return layout;
}

Interestadual::Interestadual()
    : Entity(layout())
{}

// The other fields are plain assignments, without lookup or binding.
void Interestadual::set(Field field, platform::Value v)
{
    if (field != CampoInterestadual::Sigla) {
        setValue(index(field), std::move(v));
        return;
    }
    // The screens look states up on objects they never bound, and on the collection's line whatever it
    // was bound to: the letters always go to the current database, and without one nothing changes.
    const BancoAtual atual = LeBancoAtual();
    if (!atual.banco) {
        return;
    }
    // The binding has to come before `stateCode`, which searches the object's own `database()`.
    DBIndex(atual.nome);
    setValue(index(CampoInterestadual::Sigla), std::move(v));
    // Letters of no state are kept in `Sigla` while `UF` holds its former code, so the two can
    // disagree after this call.
    if (const auto code = Fenlow::stateCode(database(), get(CampoInterestadual::Sigla))) {
        setValue(index(CampoInterestadual::UF), *code);
    }
}

void Interestadual::Fetch(const platform::Value& Declaração, const platform::Value& Ref,
                          const platform::Value& Tipo, const platform::Value& Sigla)
{
    // By equality rather than the old engine's pattern: a typed "*" or "?" never widens a one-line fetch.
    fetch(QStringLiteral(
              "\"tblEstados\".\"Sigla\" = ? COLLATE PTBR AND \"tblDetalhesInterUFs\".\"Declaração\" = ? AND "
              "\"tblDetalhesInterUFs\".\"Ref\" = ? AND \"tblDetalhesInterUFs\".\"Tipo\" = ?"),
          {Sigla, Declaração, Ref, Tipo}, QStringLiteral("\"tblEstados\".\"Sigla\""));
}

void Interestadual::Store()
{
    // The keys go in with the amounts because the row is new; `Update` passes the amounts alone.
    std::vector<int> written = keys;
    written.insert(written.end(), amounts.begin(), amounts.end());
    insert(written);
}

void Interestadual::Create()
{
    Store();
    // Read back by the letters: a line stored by its code alone (the declaration copy) clears the object.
    Fetch(get(CampoInterestadual::Declaração), get(CampoInterestadual::Ref), get(CampoInterestadual::Tipo),
          get(CampoInterestadual::Sigla));
}

void Interestadual::Update()
{
    Fenlow::Params params;
    // `keptRow` builds the condition and fills `params`, so it must run before `update`. The keys
    // it uses are those of the row last read, so changing a key property does not redirect the
    // write.
    const QString where = keptRow(keys, params);
    update(amounts, where, params);
    // This looks by the present properties: if `Ref` was changed from 3 to 4 after reading, the
    // amounts go to month 3 and the line of month 4 is loaded.
    Fetch(get(CampoInterestadual::Declaração), get(CampoInterestadual::Ref), get(CampoInterestadual::Tipo),
          get(CampoInterestadual::Sigla));
}

void Interestadual::Delete()
{
    const auto code = Fenlow::stateCode(database(), get(CampoInterestadual::Sigla));
    if (!code) {
        return;
    }
    // The condition below is built from the properties, so `UF` must first hold the code of the
    // letters; otherwise an older code would choose the row.
    setValue(index(CampoInterestadual::UF), *code);
    Fenlow::Params params;
    const QString where = equalTo(keys, params);
    remove(where, params);
}

} // namespace Marsolt
