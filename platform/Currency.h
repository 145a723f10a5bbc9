#pragma once

#include <compare>
#include <cstdint>

namespace platform {

// Money as the old Currency type: a 64-bit count of ten-thousandths. There is no conversion from double;
// every rounding to cents is half away from zero and says so in its name.
class Currency {
public:
    static constexpr std::int64_t Scale = 10000;

    constexpr Currency() = default;

    static constexpr Currency fromRaw(std::int64_t tenThousandths) { return Currency(tenThousandths); }
    static Currency fromUnits(std::int64_t units);
    static Currency fromCents(std::int64_t cents);
    // The nearest Currency to a double, half away from zero; the run time's conversion of a Double value.
    static Currency fromDoubleRounded(double value);

    constexpr std::int64_t raw() const { return raw_; }
    constexpr bool isZero() const { return raw_ == 0; }
    constexpr bool isNegative() const { return raw_ < 0; }

    // Whole cents, half away from zero: 0,005 gives 1 cent, -0,005 gives -1 cent.
    std::int64_t centsRoundedHalfAwayFromZero() const;
    Currency roundedToCents() const { return fromCents(centsRoundedHalfAwayFromZero()); }
    double toDouble() const { return static_cast<double>(raw_) / Scale; }

    Currency operator-() const;
    Currency& operator+=(Currency other);
    Currency& operator-=(Currency other);
    friend Currency operator+(Currency a, Currency b) { return a += b; }
    friend Currency operator-(Currency a, Currency b) { return a -= b; }
    Currency times(std::int64_t factor) const;

    friend constexpr auto operator<=>(Currency, Currency) = default;

private:
    explicit constexpr Currency(std::int64_t raw)
        : raw_(raw)
    {}
    std::int64_t raw_ = 0;
};

} // namespace platform
