/*
 * Maps one sub-item occurrence to `tblOcorrências` and supplies the columns and conditions for the
 * base class's operations. The `Field` values double as slot numbers in the layout, which is how
 * getters, setters and writes reach the same property. `Create` leaves the key to the engine;
 * `Update` and `Delete` then rely on the `Código` the object holds.
 */
#include "data/objects/Ocorrencia.h"

namespace Fenlow {

namespace {
using CampoOcorrencia = Ocorrência::Field;
constexpr int index(CampoOcorrencia field)
{
    return static_cast<int>(field);
}
// `Código` is left out: the engine assigns it on insert, and `Update` uses it only as the
// condition.
const std::vector<int> writtenOccurrence{index(CampoOcorrencia::NroQOR), index(CampoOcorrencia::CódSubItem),
                                         index(CampoOcorrencia::FLegal), index(CampoOcorrencia::Ocorrência),
                                         index(CampoOcorrencia::Valor),  index(CampoOcorrencia::opPróprias)};
const QString byCode = QStringLiteral("\"Código\" = ?");
} // namespace

const EntityLayout& Ocorrência::layout()
{
    const platform::Value zero(std::int16_t{0});
    const platform::Value blank = QString();
    // The entries must stay in the order of `Field`: `Valor` is 5, so it is the sixth. The static
    // is built on the first call, and the returned reference stays valid afterwards.
    static const EntityLayout layout{QStringLiteral("tblOcorrências"),
                                     {{QStringLiteral("NroQOR"), zero},
                                      {QStringLiteral("Código"), platform::Value(std::int16_t{-1})},
                                      {QStringLiteral("CódSubItem"), blank},
                                      {QStringLiteral("FLegal"), blank},
                                      {QStringLiteral("Ocorrência"), blank},
                                      {QStringLiteral("Valor"), zero},
                                      {QStringLiteral("OpPróprias"), true}},
                                     QStringLiteral("SELECT * FROM \"tblOcorrências\"")};
    return layout;
}

Ocorrência::Ocorrência()
    : Entity(layout())
{}

void Ocorrência::Fetch(const platform::Value& NroQOR, const platform::Value& opPróprias,
                       const platform::Value& CódSubItem)
{
    // The values follow the placeholders, not the argument list: the pattern comes second and the
    // flag third.
    fetch(QStringLiteral("\"NroQOR\" = ? AND ") + BoundDatabase::like(QStringLiteral("\"CódSubItem\"")) +
              QStringLiteral(" AND \"OpPróprias\" = ?"),
          {NroQOR, CódSubItem, opPróprias.toBool()}, QStringLiteral("\"Código\""));
}

void Ocorrência::Create()
{
    const auto code = insert(writtenOccurrence);
    fetch(byCode, {static_cast<std::int32_t>(code)});
}

void Ocorrência::Update()
{
    update(writtenOccurrence, byCode, {get(CampoOcorrencia::Código)});
}

void Ocorrência::Delete()
{
    remove(byCode, {get(CampoOcorrencia::Código)});
}

} // namespace Fenlow
