#pragma once

#include <QDate>
#include <QString>
#include <optional>

namespace platform {

// The fixed date forms of screens and files, whatever the machine's locale.
QString formatDate(QDate date);         // "dd/MM/yyyy"
QString formatMonthYear(QDate date);    // "MM/yyyy"
QString formatYearMonth(QDate date);    // "yyyyMM"
QString formatYearMonthDay(QDate date); // "yyyyMMdd"

// Strict readers: exactly the digits of the form, and a date that exists. A month form gives the month's
// first day.
std::optional<QDate> parseDate(const QString& text);
std::optional<QDate> parseMonthYear(const QString& text);
std::optional<QDate> parseYearMonth(const QString& text);
std::optional<QDate> parseYearMonthDay(const QString& text);

// The month of a reference as the context stores it, either "mm/yyyy" (possibly followed by a suffix such
// as " (JAN/JUN)") or a full date "dd/mm/yyyy"; gives the month's first day.
std::optional<QDate> parseReferenceMonth(const QString& text);

// "JAN" … "DEZ" for months 1 to 12.
QString monthAbbreviation(int month);

} // namespace platform
