#include "platform/Amounts.h"

#include "platform/Money.h"
#include "platform/Value.h"

namespace platform {

namespace {

// A quarter of `raw` ten-thousandths in whole units of `unit` ten-thousandths, halves away from zero.
std::int64_t quarterIn(std::int64_t raw, std::int64_t unit)
{
    const std::int64_t divisor = 4 * unit;
    const std::int64_t rest = raw % divisor;
    return raw / divisor + (rest >= divisor / 2 ? 1 : rest <= -divisor / 2 ? -1 : 0);
}

} // namespace

Currency moneyOrZero(const QString& text)
{
    return parseMoney(text).value_or(Currency());
}

Currency amountOrZero(const Value& value)
{
    return value.isNull() || value.isEmpty() ? Currency() : value.toCurrency();
}

bool aboveQuarterOf(Currency tax, Currency base)
{
    // For a whole number of ten-thousandths, exceeding base / 4 is exceeding its floor; no product to
    // overflow.
    const std::int64_t b = base.raw();
    return tax.raw() > b / 4 - (b % 4 < 0 ? 1 : 0);
}

bool aboveRoundedQuarterOf(Currency tax, Currency base)
{
    return tax.raw() > quarterIn(base.raw(), 1);
}

bool aboveCentRoundedQuarterOf(Currency tax, Currency base)
{
    constexpr std::int64_t Cent = Currency::Scale / 100;
    return tax.raw() > quarterIn(base.raw(), Cent) * Cent;
}

} // namespace platform
