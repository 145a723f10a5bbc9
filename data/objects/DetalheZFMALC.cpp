/*
 * Reads one tblZFM_ALC row together with its municipality's name, and writes only columns of
 * tblZFM_ALC itself. Create takes the number that insert returns as NroLançamento, and Update and
 * Delete find the row by that property. Create and Update end with a Fetch, so Município matches
 * the MunicípioDest just stored.
 */
#include "data/objects/DetalheZFMALC.h"

namespace Fenlow {

namespace {
using CampoZFMALC = DetalheZFMALC::Field;
constexpr int index(CampoZFMALC field)
{
    return static_cast<int>(field);
}
// NroLançamento is left out because the engine assigns it, and Município because it belongs to the
// joined table.
const std::vector<int> writtenDetail{index(CampoZFMALC::NroQOR),   index(CampoZFMALC::CFOP),
                                     index(CampoZFMALC::UF),       index(CampoZFMALC::NF),
                                     index(CampoZFMALC::Data),     index(CampoZFMALC::Valor),
                                     index(CampoZFMALC::CNPJDest), index(CampoZFMALC::MunicípioDest)};
const QString byEntryNumber = QStringLiteral("\"tblZFM_ALC\".\"NroLançamento\" = ?");
} // namespace

QString DetalheZFMALC::from()
{
    // An inner join would drop a row whose MunicípioDest has no municipality, and the read back
    // after a write would then find nothing and clear the entity.
    return QStringLiteral(" FROM \"tblZFM_ALC\" LEFT JOIN \"tblMunicípiosZFM_ALC\" ON "
                          "\"tblMunicípiosZFM_ALC\".\"CódMunicípio\" = \"tblZFM_ALC\".\"MunicípioDest\"");
}

const EntityLayout& DetalheZFMALC::layout()
{
    const platform::Value zero(std::int16_t{0});
    const platform::Value null = platform::Value::null();
    // Sigla and NroLançamento have no clear value, so a Fetch that finds no row resets the other
    // properties but leaves these two as they were.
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
    fetch(byEntryNumber, {NroLançamento});
}

void DetalheZFMALC::Create()
{
    set(CampoZFMALC::NroLançamento, static_cast<std::int32_t>(insert(writtenDetail)));
    Fetch(get(CampoZFMALC::NroLançamento));
}

void DetalheZFMALC::Update()
{
    // Raises when no row has this number, so the read back runs only after a row was changed.
    update(writtenDetail, byEntryNumber, {get(CampoZFMALC::NroLançamento)});
    Fetch(get(CampoZFMALC::NroLançamento));
}

void DetalheZFMALC::Delete()
{
    remove(byEntryNumber, {get(CampoZFMALC::NroLançamento)});
}

} // namespace Fenlow
