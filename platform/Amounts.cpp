#include "platform/Amounts.h"

#include "platform/Money.h"
#include "platform/Value.h"

namespace platform {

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
    const std::int64_t b = base.raw();
    const std::int64_t rest = b % 4;
    const std::int64_t quarter = b / 4 + (rest >= 2 ? 1 : rest <= -2 ? -1 : 0);
    return tax.raw() > quarter;
}

} // namespace platform
