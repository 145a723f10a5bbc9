#include "platform/Amounts.h"
#include "platform/Error.h"
#include "platform/Value.h"

#include <gtest/gtest.h>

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

} // namespace
