#include "platform/FixedWidth.h"

#include <algorithm>
#include <array>
#include <limits>

namespace platform {

QString zeroPadded(std::int64_t number, int width)
{
    // Digit by digit from the right: a file of a thousand declarations holds tens of thousands of these
    // fields, and QString::arg puts its padding in one character at a time.
    std::uint64_t magnitude = number < 0 ? 0 - static_cast<std::uint64_t>(number) : number;
    std::array<char16_t, std::numeric_limits<std::uint64_t>::digits10 + 1> digits{};
    auto first = digits.end();
    do {
        *--first = static_cast<char16_t>(u'0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    const auto count = static_cast<int>(digits.end() - first);
    const int sign = number < 0 ? 1 : 0;
    QString text(sign + std::max(count, width), u'0');
    if (sign != 0) {
        text[0] = u'-';
    }
    std::copy(first, digits.end(), reinterpret_cast<char16_t*>(text.data()) + text.size() - count);
    return text;
}

QString zeroPaddedCents(Currency money, int width)
{
    return zeroPadded(money.centsRoundedHalfAwayFromZero(), width);
}

QString blankPadded(const QString& text, int width)
{
    return text.left(width).leftJustified(width, u' ');
}

} // namespace platform
