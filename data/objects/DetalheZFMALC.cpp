#include "data/objects/DetalheZFMALC.h"

namespace Fenlow {

namespace {
using F = DetalheZFMALC::Field;
constexpr int index(F field)
{
    return static_cast<int>(field);
}
const std::vector<int> written{index(F::NroQOR),   index(F::CFOP),         index(F::UF),
                               index(F::NF),       index(F::Data),         index(F::Valor),
                               index(F::CNPJDest), index(F::MunicípioDest)};
const QString byNumber = QStringLiteral("\"tblZFM_ALC\".\"NroLançamento\" = ?");
} // namespace

QString DetalheZFMALC::from()
{
    return QStringLiteral(" FROM \"tblZFM_ALC\" LEFT JOIN \"tblMunicípiosZFM_ALC\" ON "
                          "\"tblMunicípiosZFM_ALC\".\"CódMunicípio\" = \"tblZFM_ALC\".\"MunicípioDest\"");
}

const EntityLayout& DetalheZFMALC::layout()
{
    const platform::Value zero(std::int16_t{0});
    const platform::Value null = platform::Value::null();
    static const EntityLayout layout{
        QStringLiteral("tblZFM_ALC"),
        {{QStringLiteral("NroQOR"), zero},
         {QStringLiteral("CFOP"), null},
         {QStringLiteral("UF"), null},
         {QStringLiteral("Sigla"), std::nullopt},
         {QStringLiteral("NF"), null},
         {QStringLiteral("NroLançamento"), std::nullopt},
         {QStringLiteral("Data"), null},
         {QStringLiteral("Valor"), zero},
         {QStringLiteral("CNPJDest"), null},
         {QStringLiteral("MunicípioDest"), null},
         {QStringLiteral("Município"), null}},
        QStringLiteral("SELECT \"tblZFM_ALC\".*, \"tblMunicípiosZFM_ALC\".\"Município\" AS \"Município\"") +
            from()};
    return layout;
}

DetalheZFMALC::DetalheZFMALC()
    : Entity(layout())
{}

void DetalheZFMALC::Fetch(const platform::Value& NroLançamento)
{
    fetch(byNumber, {NroLançamento});
}

void DetalheZFMALC::Create()
{
    set(F::NroLançamento, static_cast<std::int32_t>(insert(written)));
    Fetch(get(F::NroLançamento));
}

void DetalheZFMALC::Update()
{
    update(written, byNumber, {get(F::NroLançamento)});
    Fetch(get(F::NroLançamento));
}

void DetalheZFMALC::Delete()
{
    remove(byNumber, {get(F::NroLançamento)});
}

} // namespace Fenlow
