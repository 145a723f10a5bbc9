#include "data/objects/Contribuinte.h"

#include "data/objects/EstadoSede.h"

namespace Fenlow {

namespace {
using F = Contribuinte::Field;
constexpr int index(F field)
{
    return static_cast<int>(field);
}
} // namespace

Contribuinte::Contribuinte()
    : Entity(layout())
{}

bool Contribuinte::withoutState() const
{
    return semEstadoProprio(get(F::IE).textOrEmpty());
}

std::vector<int> Contribuinte::writtenFields(bool withUF) const
{
    std::vector<int> fields;
    for (int i = 0; i <= index(F::Email); ++i) {
        if (withUF || i != index(F::UF)) {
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
    const bool keepStoredState = withoutState() && get(F::UF).textOrEmpty().isEmpty();
    update(writtenFields(!keepStoredState), QStringLiteral("\"IE\" = ?"), {get(F::IE)});
}

void Contribuinte::Delete()
{
    remove(QStringLiteral("\"IE\" = ?"), {get(F::IE)});
}

} // namespace Fenlow
