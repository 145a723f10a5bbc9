#include "data/objects/Contribuinte.h"

#include "data/objects/EstadoSede.h"

namespace Fenlow {

namespace {
using CampoContribuinte = Contribuinte::Field;
constexpr int index(CampoContribuinte field)
{
    return static_cast<int>(field);
}
} // namespace

Contribuinte::Contribuinte()
    : Entity(layout())
{}

bool Contribuinte::withoutState() const
{
    return semEstadoProprio(get(CampoContribuinte::IE).textOrEmpty());
}

std::vector<int> Contribuinte::writtenFields(bool withUF) const
{
    std::vector<int> fields;
    for (int i = 0; i <= index(CampoContribuinte::Email); ++i) {
        if (withUF || i != index(CampoContribuinte::UF)) {
            fields.push_back(i);
        }
    }
    return fields;
}

void Contribuinte::Fetch(const platform::Value& IE)
{
    // A Null state stays Null: as an empty text it would come back at the next `Update`, which the file
    // refuses for any taxpayer whose registration does not begin with 8.
    if (!select(QStringLiteral("\"IE\" = ?"), {IE})) {
        Clear();
    }
}

void Contribuinte::Create()
{
    insert(writtenFields(!withoutState()));
}

void Contribuinte::Update()
{
    const bool keepStoredState = withoutState() && get(CampoContribuinte::UF).textOrEmpty().isEmpty();
    update(writtenFields(!keepStoredState), QStringLiteral("\"IE\" = ?"), {get(CampoContribuinte::IE)});
}

void Contribuinte::Delete()
{
    remove(QStringLiteral("\"IE\" = ?"), {get(CampoContribuinte::IE)});
}

} // namespace Fenlow
