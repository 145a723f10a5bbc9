#include "second/data/objects/Interestadual.h"

#include "data/objects/States.h"
#include "second/data/database/BancoAtual.h"

namespace Marsolt {

namespace {

using F = Interestadual::Field;
constexpr int index(F field)
{
    return static_cast<int>(field);
}
const QString table = QStringLiteral("tblDetalhesInterUFs");
const std::vector<int> amounts{
    index(F::ValorContábil_1), index(F::BaseCálculo_1),   index(F::ValorContábil_2),
    index(F::BaseCálculo_2),   index(F::Imposto),         index(F::Outras),
    index(F::ICMSCobradoST),   index(F::PetróleoEnergia), index(F::OutrosProdutos)};
const std::vector<int> keys{index(F::Declaração), index(F::Ref), index(F::Tipo), index(F::UF)};

} // namespace

const Fenlow::EntityLayout& Interestadual::layout()
{
    const platform::Value zero(std::int16_t{0});
    const platform::Value blank = QString();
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

void Interestadual::set(Field field, platform::Value v)
{
    if (field != F::Sigla) {
        setValue(index(field), std::move(v));
        return;
    }
    // The screens look states up on objects they never bound, and on the collection's line whatever it
    // was bound to: the letters always go to the current database, and without one nothing changes.
    const BancoAtual atual = LeBancoAtual();
    if (!atual.banco) {
        return;
    }
    DBIndex(atual.nome);
    setValue(index(F::Sigla), std::move(v));
    if (const auto code = Fenlow::stateCode(database(), get(F::Sigla))) {
        setValue(index(F::UF), *code);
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
    std::vector<int> written = keys;
    written.insert(written.end(), amounts.begin(), amounts.end());
    insert(written);
}

void Interestadual::Create()
{
    Store();
    // Read back by the letters: a line stored by its code alone (the declaration copy) clears the object.
    Fetch(get(F::Declaração), get(F::Ref), get(F::Tipo), get(F::Sigla));
}

void Interestadual::Update()
{
    Fenlow::Params params;
    const QString where = keptRow(keys, params);
    update(amounts, where, params);
    Fetch(get(F::Declaração), get(F::Ref), get(F::Tipo), get(F::Sigla));
}

void Interestadual::Delete()
{
    const auto code = Fenlow::stateCode(database(), get(F::Sigla));
    if (!code) {
        return;
    }
    setValue(index(F::UF), *code);
    Fenlow::Params params;
    const QString where = equalTo(keys, params);
    remove(where, params);
}

} // namespace Marsolt
