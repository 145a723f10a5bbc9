/*
 * Does exact integer arithmetic on a count of ten-thousandths. Each operation that could leave the
 * 64-bit range is checked first and raises Error with the Overflow number instead of wrapping.
 */
#include "platform/Currency.h"

#include "platform/Error.h"

#include <cmath>
#include <limits>

namespace platform {

namespace {

[[noreturn]] void currencyOverflow()
{
    throw Error(errc::Overflow, QStringLiteral("Currency"), QStringLiteral("Estouro"));
}

std::int64_t checkedMultiply(std::int64_t a, std::int64_t b)
{
    std::int64_t result = 0;
    if (__builtin_mul_overflow(a, b, &result)) {
        currencyOverflow();
    }
    return result;
}

} // namespace

Currency Currency::fromUnits(std::int64_t units)
{
    return Currency(checkedMultiply(units, Scale));
}

Currency Currency::fromCents(std::int64_t cents)
{
    return Currency(checkedMultiply(cents, Scale / 100));
}

Currency Currency::fromDoubleRounded(double value)
{
    const double scaled = std::round(value * Scale);
    // The limit lies just inside the 64-bit range (about 9.22e18), so the cast below is always
    // defined. Infinities and NaN fail the finite test.
    if (!std::isfinite(scaled) || scaled >= 9.2e18 || scaled <= -9.2e18) {
        currencyOverflow();
    }
    return Currency(static_cast<std::int64_t>(scaled));
}

std::int64_t Currency::centsRoundedHalfAwayFromZero() const
{
    constexpr std::int64_t perCent = Scale / 100;
    const std::int64_t whole = raw_ / perCent;
    // Division truncates toward zero, so the rest has the sign of the amount: 12350 gives 123 and
    // 50, rounded to 124; -12350 gives -123 and -50, rounded to -124; 12349 stays 123.
    const std::int64_t rest = raw_ % perCent;
    if (rest >= perCent / 2) {
        return whole + 1;
    }
    if (rest <= -perCent / 2) {
        return whole - 1;
    }
    return whole;
}

Currency Currency::operator-() const
{
    // The lowest 64-bit value has no positive counterpart.
    if (raw_ == std::numeric_limits<std::int64_t>::min()) {
        currencyOverflow();
    }
    return Currency(-raw_);
}

Currency& Currency::operator+=(Currency other)
{
    // The sum goes to a local first, so an overflow leaves this amount unchanged.
    std::int64_t sum = 0;
    if (__builtin_add_overflow(raw_, other.raw_, &sum)) {
        currencyOverflow();
    }
    raw_ = sum;
    return *this;
}

Currency& Currency::operator-=(Currency other)
{
    std::int64_t difference = 0;
    if (__builtin_sub_overflow(raw_, other.raw_, &difference)) {
        currencyOverflow();
    }
    raw_ = difference;
    return *this;
}

Currency Currency::times(std::int64_t factor) const
{
    return Currency(checkedMultiply(raw_, factor));
}

} // namespace platform
