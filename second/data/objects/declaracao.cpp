#include "second/data/objects/declaracao.h"

namespace Marsolt {

namespace {

using F = declaracao::Field;

// Every property but the number, which the engine assigns.
std::vector<int> writtenFields()
{
    std::vector<int> fields;
    for (int i = static_cast<int>(F::IE); i <= static_cast<int>(F::ChaveInterna); ++i) {
        fields.push_back(i);
    }
    return fields;
}

} // namespace

const Fenlow::EntityLayout& declaracao::layout()
{
    const platform::Value zero(std::int16_t{0});
    const platform::Value null = platform::Value::null();
    static const Fenlow::EntityLayout layout{QStringLiteral("tblDeclaração"),
                                             {{QStringLiteral("Declaração"), zero},
                                              {QStringLiteral("IE"), null},
                                              {QStringLiteral("Exercício"), zero},
                                              {QStringLiteral("Sumário"), null},
                                              {QStringLiteral("DeAcordo"), platform::Value(std::int16_t{-1})},
                                              {QStringLiteral("Tipo"), null},
                                              {QStringLiteral("Transmitida"), false},
                                              {QStringLiteral("Consistente"), false},
                                              {QStringLiteral("DataGeração"), null},
                                              {QStringLiteral("OrigemSoftware"), null},
                                              {QStringLiteral("OrigemPreDig"), null},
                                              {QStringLiteral("ChaveInterna"), null}},
                                             QStringLiteral("SELECT * FROM \"tblDeclaração\"")};
    return layout;
}

declaracao::declaracao()
    : Entity(layout())
{}

void declaracao::FetchDeclaração(std::int32_t Declaração)
{
    fetch(QStringLiteral("\"Declaração\" = ?"), {Declaração});
}

void declaracao::Fetch(const platform::Value& IE, const platform::Value& Exercício)
{
    fetch(QStringLiteral("\"IE\" = ? AND \"Exercício\" = ?"), {IE, Exercício},
          QStringLiteral("\"Declaração\""));
}

void declaracao::Create()
{
    FetchDeclaração(static_cast<std::int32_t>(insert(writtenFields())));
}

void declaracao::Update()
{
    Fenlow::Params params;
    const QString where = keptRow({static_cast<int>(F::Declaração)}, params);
    update(writtenFields(), where, params);
}

void declaracao::Delete()
{
    if (hasKeptRow()) {
        Fenlow::Params params;
        const QString where = keptRow({static_cast<int>(F::Declaração)}, params);
        remove(where, params);
    }
}

} // namespace Marsolt
