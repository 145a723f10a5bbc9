/*
 * Writes and reads dates at fixed character positions, without any locale. The parsers check
 * length and slashes, cut the numbers out with digitsAt() and hand them to validDate(), which
 * turns a missing number or an impossible date into nullopt.
 */
#include "platform/Dates.h"

#include "platform/FixedWidth.h"

#include <array>

namespace platform {

namespace {

// Reads `width` digits at `at`; nullopt if any is not an ASCII digit.
std::optional<int> digitsAt(const QString& text, qsizetype at, int width)
{
    // Checked before indexing, so a field running past the end of the text gives nullopt.
    if (at + width > text.size()) {
        return std::nullopt;
    }
    int number = 0;
    for (qsizetype i = at; i < at + width; ++i) {
        const char16_t c = text[i].unicode();
        if (c < u'0' || c > u'9') {
            return std::nullopt;
        }
        number = number * 10 + (c - u'0');
    }
    return number;
}

std::optional<QDate> validDate(std::optional<int> year, std::optional<int> month, std::optional<int> day)
{
    // A year below 100 is refused even when written with four digits, such as "0099". The parts
    // are tested for presence before they are read.
    if (!year || !month || !day || *year < 100 || !QDate::isValid(*year, *month, *day)) {
        return std::nullopt;
    }
    return QDate(*year, *month, *day);
}

bool slashAt(const QString& text, qsizetype at)
{
    return at < text.size() && text[at] == u'/';
}

} // namespace

QString formatDate(QDate date)
{
    return zeroPadded(date.day(), 2) + u'/' + zeroPadded(date.month(), 2) + u'/' + zeroPadded(date.year(), 4);
}

QString formatMonthYear(QDate date)
{
    return zeroPadded(date.month(), 2) + u'/' + zeroPadded(date.year(), 4);
}

QString formatYearMonth(QDate date)
{
    return zeroPadded(date.year(), 4) + zeroPadded(date.month(), 2);
}

QString formatYearMonthDay(QDate date)
{
    return formatYearMonth(date) + zeroPadded(date.day(), 2);
}

std::optional<QDate> parseDate(const QString& text)
{
    if (text.size() != 10 || !slashAt(text, 2) || !slashAt(text, 5)) {
        return std::nullopt;
    }
    return validDate(digitsAt(text, 6, 4), digitsAt(text, 3, 2), digitsAt(text, 0, 2));
}

std::optional<QDate> parseMonthYear(const QString& text)
{
    if (text.size() != 7 || !slashAt(text, 2)) {
        return std::nullopt;
    }
    return validDate(digitsAt(text, 3, 4), digitsAt(text, 0, 2), 1);
}

std::optional<QDate> parseYearMonth(const QString& text)
{
    if (text.size() != 6) {
        return std::nullopt;
    }
    return validDate(digitsAt(text, 0, 4), digitsAt(text, 4, 2), 1);
}

std::optional<QDate> parseYearMonthDay(const QString& text)
{
    if (text.size() != 8) {
        return std::nullopt;
    }
    return validDate(digitsAt(text, 0, 4), digitsAt(text, 4, 2), digitsAt(text, 6, 2));
}

// The full date is tried first. "15/03/2024" gives 1 March 2024, while "03/2024 (JAN/JUN)" fails
// as a date because its sixth character is not a slash, and goes on to the month form.
std::optional<QDate> parseReferenceMonth(const QString& text)
{
    const QString trimmed = text.trimmed();
    // After a full date only the end of the text or a blank may follow; parseDate() has already
    // proved that ten characters exist, so index 10 is within a longer text.
    if (const auto date = parseDate(trimmed.left(10));
        date && (trimmed.size() == 10 || trimmed[10] == u' ')) {
        return QDate(date->year(), date->month(), 1);
    }
    // Rejects text that runs straight on after the year, such as "03/20245", which the cut to
    // seven characters would hide.
    if (trimmed.size() > 7 && trimmed[7] != u' ') {
        return std::nullopt;
    }
    return parseMonthYear(trimmed.left(7));
}

QString monthAbbreviation(int month)
{
    static const std::array<const char16_t*, 12> names = {u"JAN", u"FEV", u"MAR", u"ABR", u"MAI", u"JUN",
                                                          u"JUL", u"AGO", u"SET", u"OUT", u"NOV", u"DEZ"};
    // Any other number gives an empty text and never reaches the array.
    if (month < 1 || month > 12) {
        return {};
    }
    return QString::fromUtf16(names[month - 1]);
}

} // namespace platform
