#include "second/data/objects/Contribuinte.h"

namespace Marsolt {

namespace {

using F = Contribuinte::Field;
const QString byIE = QStringLiteral("\"IE\" = ?");

std::vector<int> everyField()
{
    std::vector<int> fields;
    for (int i = 0; i <= static_cast<int>(F::Email); ++i) {
        fields.push_back(i);
    }
    return fields;
}

} // namespace

Contribuinte::Contribuinte()
    : Entity(layout())
{}

void Contribuinte::Fetch(const platform::Value& IE)
{
    fetch(byIE, {IE});
}

void Contribuinte::Create()
{
    insert(everyField());
}

void Contribuinte::Update()
{
    update(everyField(), byIE, {get(F::IE)});
}

void Contribuinte::Delete()
{
    remove(byIE, {get(F::IE)});
}

} // namespace Marsolt
