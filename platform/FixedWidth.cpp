#include "platform/FixedWidth.h"

namespace platform {

QString zeroPadded(std::int64_t number, int width)
{
    const std::uint64_t magnitude = number < 0 ? 0 - static_cast<std::uint64_t>(number) : number;
    const QString digits = QStringLiteral("%1").arg(magnitude, width, 10, QLatin1Char('0'));
    return number < 0 ? u'-' + digits : digits;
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
