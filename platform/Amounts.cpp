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

} // namespace platform
