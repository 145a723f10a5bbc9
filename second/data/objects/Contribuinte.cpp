/*
 * Ties the taxpayer's row to the generic Entity operations, which get the field numbers and the
 * condition on IE from here.
 */
#include "second/data/objects/Contribuinte.h"

namespace Marsolt {

namespace {

using CampoContribuinte = Contribuinte::Field;
const QString byIE = QStringLiteral("\"IE\" = ?");

std::vector<int> everyField()
{
    std::vector<int> fields;
    // Relies on the fields being numbered from 0 without gaps and on Email being the last.
    for (int i = 0; i <= static_cast<int>(CampoContribuinte::Email); ++i) {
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
    update(everyField(), byIE, {get(CampoContribuinte::IE)});
}

void Contribuinte::Delete()
{
    remove(byIE, {get(CampoContribuinte::IE)});
}

} // namespace Marsolt
