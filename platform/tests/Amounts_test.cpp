#include "platform/Amounts.h"
#include "platform/Error.h"
#include "platform/Value.h"

#include <gtest/gtest.h>
#include <limits>
#include <string>

using platform::Currency;
using platform::Value;

namespace {

TEST(MoneyOrZero, WhatIsNoMoneyCountsAsZero)
{
    const struct {
        const char16_t* text;
        std::int64_t raw;
    } cases[] = {{u"1.234,56", 12345600}, {u"-0,50", -5000}, {u"", 0},       {u".", 0},
                 {u"   ", 0},             {u"12a", 0},       {u"R$ 5", 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(platform::moneyOrZero(QString::fromUtf16(c.text)).raw(), c.raw)
            << QString::fromUtf16(c.text).toStdString();
    }
}

TEST(AmountOrZero, NullAndEmptyCountAsZero)
{
    EXPECT_EQ(platform::amountOrZero(Value::null()), Currency());
    EXPECT_EQ(platform::amountOrZero(Value()), Currency());
    EXPECT_EQ(platform::amountOrZero(Value(QStringLiteral("1.234,56"))), Currency::fromCents(123456));
    EXPECT_EQ(platform::amountOrZero(Value(std::int32_t{7})), Currency::fromUnits(7));
    EXPECT_EQ(platform::amountOrZero(Value(Currency::fromRaw(-1))), Currency::fromRaw(-1));
    EXPECT_THROW(platform::amountOrZero(Value(QStringLiteral("Pará"))), platform::Error)
        << "a stored text that is no amount is a type mismatch, as its conversion gives it";
}

TEST(QuarterCaps, TheExactAndTheRoundedQuarterOfABase)
{
    constexpr std::int64_t Maior = std::numeric_limits<std::int64_t>::max();
    // Raw ten-thousandths: a base of 6 is 0,0006, whose quarter 0,00015 rounds to 0,0002. The last column is
    // the quarter rounded to the cent, the cap of a pre-formatted file, whose amounts are whole cents.
    const struct {
        std::int64_t tax;
        std::int64_t base;
        bool aboveExact;
        bool aboveRounded;
        bool aboveCentRounded;
    } cases[] = {
        {2500000, 10000000, false, false, false}, // 250,00 of 1.000,00: exactly a quarter passes
        {2500001, 10000000, true, true, true},    // 250,0001
        {2, 6, true, false, true},                // 0,0002 of 0,0006: above 0,00015, not above 0,0002
        {1, 2, true, false, true},                // 0,0001 of 0,0002: the quarter 0,00005 rounds to 0,0001
        {1, 5, false, false, true},               // the quarter 0,000125 rounds to 0,0001
        {1, 3, true, false, true},                // the quarter 0,000075 rounds to 0,0001
        {0, 0, false, false, false},              // no tax, no base
        {1000, 0, true, true, true},              // 0,10 of nothing
        {-2, -6, false, false, false},            // a negative base: its quarter -0,00015 rounds to -0,0002
        {-1, -6, true, true, false},
        {Maior, Maior, true, true, true},         // no product to overflow
        {Maior / 4, Maior, false, false, false},
        {1000100, 4000200, true, true, false},    // 100,01 of 400,02: the quarter 100,005 rounds to 100,01
        {1000101, 4000200, true, true, true},
        {1000100, 4000300, true, true, false},    // 100,01 of 400,03: 100,0075 rounds to 100,01
        {1000100, 4000100, true, true, true},     // 100,01 of 400,01: 100,0025 rounds to 100,00
        {100, 200, true, true, false},            // 0,01 of 0,02: the quarter 0,005 rounds to 0,01
        {1, 199, false, false, true},             // the quarter 0,004975 rounds to no cent
        {-100, -200, false, false, false},        // -0,005 rounds to -0,01
        {-99, -200, false, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.tax) + " of " + std::to_string(c.base));
        const Currency tax = Currency::fromRaw(c.tax);
        const Currency base = Currency::fromRaw(c.base);
        EXPECT_EQ(platform::aboveQuarterOf(tax, base), c.aboveExact);
        EXPECT_EQ(platform::aboveRoundedQuarterOf(tax, base), c.aboveRounded);
        EXPECT_EQ(platform::aboveCentRoundedQuarterOf(tax, base), c.aboveCentRounded);
    }
}

} // namespace
