/*
 * Reads and writes single declarations and remembers which one was found. Both fetches pass their
 * outcome to `lembra`, which keeps the number in `achada_` or clears the object. `Create` sets
 * that number too, so an object can be updated or deleted after either a successful fetch or a
 * creation. `Update` and `Delete` aim at `achada_` and not at the `Declaração` property.
 */
#include "second/data/objects/declaracao.h"

#include "data/objects/Failures.h"

namespace Marsolt {

namespace {

using CampoDeclaracao = declaracao::Field;

// Every property but the number, which the engine assigns.
std::vector<int> writtenFields()
{
    std::vector<int> fields;
    // The loop depends on `IE` and `ChaveInterna` being the first and last of the written fields
    // in the enumeration.
    for (int i = static_cast<int>(CampoDeclaracao::IE); i <= static_cast<int>(CampoDeclaracao::ChaveInterna);
         ++i) {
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
    lembra(select(QStringLiteral("\"Declaração\" = ?"), {Declaração}));
}

void declaracao::Fetch(const platform::Value& IE, const platform::Value& Exercício)
{
    // The sort by number settles the order when a taxpayer has several declarations for a year: 12
    // comes before 15.
    lembra(select(QStringLiteral("\"IE\" = ? AND \"Exercício\" = ?"), {IE, Exercício},
                  QStringLiteral("\"Declaração\"")));
}

void declaracao::lembra(bool achou)
{
    if (achou) {
        // Kept apart from the property, which a caller may overwrite: after reading 12 and setting
        // the property to 15, `Update` still rewrites row 12.
        achada_ = get(CampoDeclaracao::Declaração).toLong();
    } else {
        // A failed search also forgets the earlier number, so a later `Update` cannot reach the
        // row found before.
        Clear();
        achada_.reset();
    }
}

void declaracao::Create()
{
    // The number is all the engine adds to the row, which is not read back: the properties already hold
    // what was stored.
    const auto numero = static_cast<std::int32_t>(insert(writtenFields()));
    set(CampoDeclaracao::Declaração, numero);
    // Makes the new row the target of a following `Update` or `Delete` without a fetch.
    achada_ = numero;
}

void declaracao::Update()
{
    // Without a remembered row there is no number to put in the condition, so this must precede
    // the use of `achada_`.
    if (!achada_) {
        Fenlow::raiseNoCurrentRecord();
    }
    update(writtenFields(), QStringLiteral("\"tblDeclaração\".\"Declaração\" = ?"), {*achada_});
}

void declaracao::Delete()
{
    // With no remembered row this does nothing, where `Update` raises.
    if (achada_) {
        remove(QStringLiteral("\"tblDeclaração\".\"Declaração\" = ?"), {*achada_});
    }
}

} // namespace Marsolt
