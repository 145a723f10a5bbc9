#include "platform/MonthDays.h"

#include "platform/Dates.h"

namespace platform {

std::optional<QDate> day20OfMonthYear(const QString& text)
{
    const std::optional<QDate> first = parseMonthYear(text);
    if (!first) {
        return std::nullopt;
    }
    return QDate(first->year(), first->month(), 20);
}

} // namespace platform
