#include "data/database/CorrigeConverteDB.h"

#include "data/database/MantemDB.h"
#include "platform/ContextKeys.h"
#include "platform/Dates.h"
#include "platform/Error.h"
#include "platform/Settings.h"

#include <exception>

namespace Fenlow {

bool CorrigeConverteDB::Corrige(const QString& Nomedb) const
{
    if (MantemDB::isOpen(Nomedb)) {
        return false;
    }
    try {
        MantemDB::compact(Nomedb, QStringLiteral("CompactoTemp"));
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

std::int16_t CorrigeConverteDB::RefData() const
{
    const auto reference =
        platform::parseReferenceMonth(platform::Settings::read(platform::context::RefAtual));
    if (!reference) {
        throw platform::Error(platform::errc::TypeMismatch, QStringLiteral("Fenlow.CorrigeConverteDB"),
                              QStringLiteral("Tipo incompatível"));
    }
    return RefData(*reference);
}

std::int16_t CorrigeConverteDB::RefData(QDate referencia) const
{
    const auto cutOver =
        platform::parseMonthYear(platform::Settings::read(platform::context::DataLimite).left(7));
    if (!referencia.isValid() || !cutOver) {
        throw platform::Error(platform::errc::TypeMismatch, QStringLiteral("Fenlow.CorrigeConverteDB"),
                              QStringLiteral("Tipo incompatível"));
    }
    const qint64 days = QDate(referencia.year(), referencia.month(), 1).daysTo(*cutOver);
    return days > 0 ? 1 : (days < 0 ? 2 : 0);
}

} // namespace Fenlow
