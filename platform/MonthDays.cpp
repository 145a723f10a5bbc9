/*
 * Builds a declaration's month date from typed text and the half-year label from a date, leaving
 * month parsing and abbreviations to the Dates functions.
 */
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

QString halfYearText(QDate date)
{
    if (!date.isValid()) {
        return {};
    }
    const int month = date.month();
    return monthAbbreviation(month) + (month <= 6 ? QStringLiteral("/JUN") : QStringLiteral("/DEZ"));
}

} // namespace platform
