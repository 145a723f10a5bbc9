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
    // No retry in an older file format: the engine has one, so a file it cannot compact stays unopened.
    try {
        MantemDB::compact(Nomedb, QStringLiteral("CompactoTemp"));
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

namespace {

// The rule for a reference month (any day of it); nothing without a month on either side.
std::optional<std::int16_t> cutOverRule(const std::optional<QDate>& reference)
{
    const auto cutOver =
        platform::parseMonthYear(platform::Settings::read(platform::context::DataLimite).left(7));
    if (!reference || !reference->isValid() || !cutOver) {
        return std::nullopt;
    }
    const qint64 days = QDate(reference->year(), reference->month(), 1).daysTo(*cutOver);
    return std::int16_t(days > 0 ? 1 : (days < 0 ? 2 : 0));
}

std::int16_t orTypeMismatch(const std::optional<std::int16_t>& rule)
{
    if (!rule) {
        throw platform::Error(platform::errc::TypeMismatch, QStringLiteral("Fenlow.CorrigeConverteDB"),
                              QStringLiteral("Tipo incompatível"));
    }
    return *rule;
}

} // namespace

std::optional<std::int16_t> RefDataDoContexto()
{
    return cutOverRule(platform::parseReferenceMonth(platform::Settings::read(platform::context::RefAtual)));
}

std::int16_t CorrigeConverteDB::RefData() const
{
    return orTypeMismatch(RefDataDoContexto());
}

std::int16_t CorrigeConverteDB::RefData(QDate referencia) const
{
    return orTypeMismatch(cutOverRule(referencia));
}

} // namespace Fenlow
