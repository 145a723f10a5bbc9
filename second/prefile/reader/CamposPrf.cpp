#include "second/prefile/reader/CamposPrf.h"

#include <algorithm>

namespace Tarvello {

namespace {

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool allDigits(QByteArrayView text)
{
    return !text.isEmpty() && std::all_of(text.begin(), text.end(), isDigit);
}

// The value of a field of at most 18 digits, or -1 for anything else.
std::int64_t valueOf(const QByteArray& text)
{
    const auto number = numeroDe(text);
    return number ? *number : -1;
}

} // namespace

std::optional<std::int64_t> numeroDe(QByteArrayView campo)
{
    if (campo.isEmpty() || campo.size() > 18) {
        return std::nullopt;
    }
    std::int64_t numero = 0;
    for (const char c : campo) {
        if (!isDigit(c)) {
            return std::nullopt;
        }
        numero = numero * 10 + (c - '0');
    }
    return numero;
}

bool LefRigNumChr(QByteArrayView a, bool b, bool c, bool d)
{
    if (a.startsWith(' ') || a.endsWith(' ')) {
        return true;
    }
    // Digits alone: no sign, no exponent, no point or comma.
    if (!allDigits(a)) {
        return true;
    }
    const bool zero = std::all_of(a.begin(), a.end(), [](char ch) { return ch == '0'; });
    if (b) {
        return zero;
    }
    if (c) {
        return a.startsWith('8');
    }
    if (d) {
        return zero || a.size() > 12 || !std::all_of(a.begin(), a.end(), [](char ch) { return ch <= '6'; });
    }
    return false;
}

bool DataInvalida(const QByteArray& texto)
{
    const std::int64_t year = valueOf(texto.left(4));
    const std::int64_t month = valueOf(texto.mid(4, 2));
    const std::int64_t day = valueOf(texto.right(2));
    if (texto.size() != 8 || year <= 0 || month < 1 || month > 12 || day < 1) {
        return true;
    }
    static constexpr int lastDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const int last = month == 2 && year % 4 == 0 ? 29 : lastDays[month - 1];
    return day > last;
}

bool HoraInvalida(const QByteArray& texto)
{
    const std::int64_t hours = valueOf(texto.left(2));
    const std::int64_t minutes = valueOf(texto.mid(2, 2));
    const std::int64_t seconds = valueOf(texto.right(2));
    return texto.size() != 6 || hours < 0 || hours > 24 || minutes < 0 || minutes > 59 || seconds < 0 ||
           seconds > 59;
}

bool HexadecimalValido(const QByteArray& texto)
{
    if (texto.size() < 32) {
        return false;
    }
    return std::all_of(texto.begin(), texto.begin() + 32, [](char ch) {
        return isDigit(ch) || (ch >= 'a' && ch <= 'f') || (ch >= 'A' && ch <= 'F');
    });
}

} // namespace Tarvello
