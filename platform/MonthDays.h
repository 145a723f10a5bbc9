#pragma once

#include <QDate>
#include <QString>
#include <optional>

namespace platform {

// A declaration keeps each of its months as the month's 20th day, so that months compare by month and year
// alone. The 20th of the month "MM/yyyy" (strictly that form, as `parseMonthYear` reads it), or nothing
// when the text is no month.
std::optional<QDate> day20OfMonthYear(const QString& text);
// The half-year of a month, after the month's own abbreviation: "MAR/JUN" for March, "AGO/DEZ" for August;
// empty for no date. A RES declaration shows it beside its initial month.
QString halfYearText(QDate date);

} // namespace platform
