/*
 * Pins how money is shown, read and calculated, on amounts held as 64-bit integers with 10000 raw
 * units to 1,00. Two tables drive parameterized tests: one goes from a raw amount to its pt-BR
 * text, the other from typed text to a raw amount or to nothing. The last tests work on the
 * amounts directly, for overflow and for rounding to cents.
 */
#include "platform/Error.h"
#include "platform/Money.h"

#include <gtest/gtest.h>

using platform::Currency;

namespace {

struct FormatCase {
    std::int64_t raw;
    const char16_t* text;
};

class FormatMoney : public ::testing::TestWithParam<FormatCase> {};

TEST_P(FormatMoney, GivesTheFixedPtBrForm)
{
    EXPECT_EQ(platform::formatMoney(Currency::fromRaw(GetParam().raw)), QString::fromUtf16(GetParam().text));
}

// Rounding comes before the sign: -49 is less than half a cent, becomes zero and shows no minus,
// while -50 becomes a whole cent and keeps it.
INSTANTIATE_TEST_SUITE_P(Cases, FormatMoney,
                         ::testing::Values(FormatCase{0, u"0,00"}, FormatCase{50, u"0,01"}, // 0,005 rounds up
                                           FormatCase{49, u"0,00"},
                                           FormatCase{-50, u"-0,01"}, // away from zero
                                           FormatCase{-49, u"0,00"}, FormatCase{12345600, u"1.234,56"},
                                           FormatCase{-12345600, u"-1.234,56"},
                                           FormatCase{9990000, u"999,00"}, FormatCase{10000000, u"1.000,00"},
                                           FormatCase{12345678900000, u"1.234.567.890,00"},
                                           FormatCase{100400, u"10,04"}));

struct ParseCase {
    const char16_t* text;
    // Empty when the text must be refused.
    std::optional<std::int64_t> raw;
};

class ParseMoney : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParseMoney, ReadsWhatUsersType)
{
    const auto parsed = platform::parseMoney(QString::fromUtf16(GetParam().text));
    // An assertion, so that a mismatch ends the case before the empty side could be dereferenced
    // below.
    ASSERT_EQ(parsed.has_value(), GetParam().raw.has_value())
        << QString::fromUtf16(GetParam().text).toStdString();
    if (parsed) {
        EXPECT_EQ(parsed->raw(), *GetParam().raw);
    }
}

// Points are dropped wherever they stand and the comma starts the decimals, so "1.2.3" reads as
// 123, or 1230000 raw. Decimals beyond the fourth are rounded: 0,00005 is half a raw unit and
// gives 1, 0,00004 gives 0. A number too large for 64 bits is refused like any other bad text.
INSTANTIATE_TEST_SUITE_P(Cases, ParseMoney,
                         ::testing::Values(ParseCase{u"1.234,56", 12345600}, ParseCase{u"1234,5", 12345000},
                                           ParseCase{u"0", 0}, ParseCase{u"0,00", 0},
                                           ParseCase{u"  12,30 ", 123000}, ParseCase{u"-1.234,56", -12345600},
                                           ParseCase{u"+7", 70000}, ParseCase{u",5", 5000},
                                           ParseCase{u"0,005", 50}, ParseCase{u"0,00005", 1},
                                           ParseCase{u"0,00004", 0}, ParseCase{u"1.2.3", 1230000},
                                           ParseCase{u"", std::nullopt}, ParseCase{u"   ", std::nullopt},
                                           ParseCase{u"-", std::nullopt}, ParseCase{u"1,2,3", std::nullopt},
                                           ParseCase{u"12a", std::nullopt}, ParseCase{u"1 234", std::nullopt},
                                           ParseCase{u"R$ 5", std::nullopt},
                                           ParseCase{u"99999999999999999999", std::nullopt}));

TEST(CurrencyArithmetic, OverflowIsAnErrorNotAWrap)
{
    const auto max = Currency::fromRaw(INT64_MAX);
    EXPECT_THROW(max + Currency::fromRaw(1), platform::Error);
    auto value = max;
    EXPECT_THROW(value += Currency::fromRaw(1), platform::Error);
    EXPECT_EQ(value, max) << "a failed addition leaves the value as it was";
    // A unit is 10000 raw, so a hundredth of the maximum is still 100 times too large.
    EXPECT_THROW(Currency::fromUnits(INT64_MAX / 100), platform::Error);
}

TEST(CurrencyArithmetic, RoundsToCentsHalfAwayFromZero)
{
    EXPECT_EQ(Currency::fromRaw(12345).centsRoundedHalfAwayFromZero(), 123);
    // 12350 raw is 123.5 cents, exactly half, and goes to 124; the negative below goes to -124,
    // not -123.
    EXPECT_EQ(Currency::fromRaw(12350).centsRoundedHalfAwayFromZero(), 124);
    EXPECT_EQ(Currency::fromRaw(-12350).centsRoundedHalfAwayFromZero(), -124);
    EXPECT_EQ(Currency::fromRaw(-12349).roundedToCents(), Currency::fromCents(-123));
}

} // namespace
