/*
 * Tests digit, date, time and key fields as raw bytes. Dates and times are cut into parts by
 * position, and digitsValue turns each part into a number. A missing or non-digit part becomes -1,
 * which the range tests refuse, so it needs no error path of its own.
 */
#include "prefile/fields/FieldChecks.h"

#include <algorithm>

namespace prefile {

namespace {

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// The value of a field of digits, or -1 for anything else.
std::int64_t valueOrMinusOne(const QByteArray& text)
{
    const auto value = digitsValue(text);
    return value ? *value : -1;
}

} // namespace

std::optional<std::int64_t> digitsValue(QByteArrayView field)
{
    // Eighteen nines still fit in 64 bits; a nineteenth digit could overflow.
    if (field.isEmpty() || field.size() > 18) {
        return std::nullopt;
    }
    std::int64_t value = 0;
    for (const char c : field) {
        if (!isDigit(c)) {
            return std::nullopt;
        }
        value = value * 10 + (c - '0');
    }
    return value;
}

bool numberRefused(QByteArrayView field, bool zeroRefused)
{
    if (field.isEmpty() || !std::all_of(field.begin(), field.end(), isDigit)) {
        return true;
    }
    // The empty field has left above, as all_of would hold for it here.
    return zeroRefused && std::all_of(field.begin(), field.end(), [](char c) { return c == '0'; });
}

bool dateRefused(const QByteArray& text, Reader reader)
{
    if (reader == Reader::Qv && text.size() != 8) {
        return true;
    }
    const std::int64_t year = valueOrMinusOne(text.left(4));
    const std::int64_t month = valueOrMinusOne(text.mid(4, 2));
    // The day is the last two characters, whatever the length: for Qor, "2002043" gives day 43 and
    // is refused.
    const std::int64_t day = valueOrMinusOne(text.right(2));
    if (year <= 0 || month < 1 || month > 12 || day < 1) {
        return true;
    }
    static constexpr int lastDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The month is known to be 1 to 12 here, so the index stays within the table.
    const int last = month == 2 && year % 4 == 0 ? 29 : lastDays[month - 1];
    return day > last;
}

bool timeRefused(const QByteArray& text, Reader reader)
{
    if (reader == Reader::Qv && text.size() != 6) {
        return true;
    }
    const std::int64_t hours = valueOrMinusOne(text.left(2));
    const std::int64_t minutes = valueOrMinusOne(text.mid(2, 2));
    // Too short a text leaves an empty part: for Qor, "1200" has no seconds, gives -1 and is
    // refused.
    const std::int64_t seconds = valueOrMinusOne(text.mid(4, 2));
    return hours < 0 || hours > 24 || minutes < 0 || minutes > 59 || seconds < 0 || seconds > 59;
}

bool hexadecimalKey(const QByteArray& text)
{
    if (text.size() < 32) {
        return false;
    }
    return std::all_of(text.begin(), text.begin() + 32, [](char c) {
        return isDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
    });
}

} // namespace prefile
