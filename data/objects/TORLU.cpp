#include "data/objects/TORLU.h"

#include "data/objects/Failures.h"

namespace Fenlow {

namespace {
using F = TORLU::Field;
const QString table = QStringLiteral("tblTORLU");
const QString byCode = QStringLiteral("\"tblTORLU\".\"Código\" = ?");
} // namespace

const EntityLayout& TORLU::layout()
{
    const platform::Value zero(std::int16_t{0});
    const platform::Value null = platform::Value::null();
    static const EntityLayout layout{
        table,
        {{QStringLiteral("NroQOR"), zero},
         {QStringLiteral("Código"), zero},
         {QStringLiteral("CódTORLU"), null},
         {QStringLiteral("Município"), null},
         {QStringLiteral("CódMunicípio"), null},
         {QStringLiteral("Valor"), zero}},
        QStringLiteral(
            "SELECT \"tblTORLU\".\"NroQOR\" AS \"NroQOR\", \"tblTORLU\".\"Código\" AS \"Código\", "
            "\"tblTORLU\".\"CódTORLU\" AS \"CódTORLU\", \"tblTORLU\".\"Município\" AS \"CódMunicípio\", "
            "\"tblMunicípios\".\"Município\" AS \"Município\", \"tblTORLU\".\"Valor\" AS \"Valor\" "
            "FROM \"tblTORLU\" LEFT JOIN \"tblMunicípios\" "
            "ON \"tblTORLU\".\"Município\" = \"tblMunicípios\".\"CódMunicípio\"")};
    return layout;
}

TORLU::TORLU()
    : Entity(layout())
{}

void TORLU::Fetch(const platform::Value& sCódigo)
{
    select(byCode, {sCódigo});
}

void TORLU::Create()
{
    const auto code = database().insert(table, {{QStringLiteral("NroQOR"), get(F::NroQOR)},
                                                {QStringLiteral("CódTORLU"), get(F::CódTORLU)},
                                                {QStringLiteral("Município"), get(F::CódMunicípio)},
                                                {QStringLiteral("Valor"), get(F::Valor)}});
    set(F::Código, static_cast<std::int32_t>(code));
}

void TORLU::Update()
{
    if (database().update(
            table,
            {{QStringLiteral("Município"), get(F::CódMunicípio)}, {QStringLiteral("Valor"), get(F::Valor)}},
            byCode, {get(F::Código)}) == 0) {
        raiseNoCurrentRecord();
    }
}

void TORLU::Delete()
{
    remove(byCode, {get(F::Código)});
}

} // namespace Fenlow
