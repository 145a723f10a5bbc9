/*
 * Pins how Value converts between text, numbers, dates and booleans, with Brazilian formats in the
 * text, and which error number a refused conversion gives. The failing conversions go through
 * errorNumber, which turns a thrown platform::Error into its number so that it can be compared
 * like a result.
 */
#include "platform/Error.h"
#include "platform/Value.h"

#include <gtest/gtest.h>

using platform::Currency;
using platform::Value;

namespace {

// Gives 0 when the action throws nothing; an exception other than platform::Error passes through
// and fails the test by itself.
int errorNumber(const std::function<void()>& action)
{
    try {
        action();
    } catch (const platform::Error& error) {
        return error.number();
    }
    return 0;
}

TEST(Value, EmptyAndNullStayApart)
{
    EXPECT_TRUE(Value().isEmpty());
    EXPECT_TRUE(Value::null().isNull());
    EXPECT_NE(Value(), Value::null());
    EXPECT_EQ(Value().toText(), u"");
    EXPECT_EQ(Value().toCurrency(), Currency());
    EXPECT_EQ(Value::null().textOrEmpty(), u"");
    EXPECT_EQ(errorNumber([] { (void)Value::null().toText(); }), platform::errc::InvalidUseOfNull);
    EXPECT_EQ(errorNumber([] { (void)Value::null().toCurrency(); }), platform::errc::InvalidUseOfNull);
}

TEST(Value, TextConversionsFollowTheOldRunTimeInPtBr)
{
    // A raw Currency counts ten-thousandths: 12345600 / 10000 is 1234.56, and the text drops the
    // trailing zeros.
    EXPECT_EQ(Value(Currency::fromRaw(12345600)).toText(), u"1234,56");
    EXPECT_EQ(Value(Currency::fromRaw(-5000)).toText(), u"-0,5");
    EXPECT_EQ(Value(2.5).toText(), u"2,5");
    EXPECT_EQ(Value(std::int32_t(42)).toText(), u"42");
    EXPECT_EQ(Value(true).toText(), u"Verdadeiro");
    EXPECT_EQ(Value(QDate(2002, 1, 20)).toText(), u"20/01/2002");
    EXPECT_EQ(Value(QDateTime(QDate(2002, 1, 20), QTime(13, 5, 0))).toText(), u"20/01/2002 13:05:00");
}

TEST(Value, NumbersFromText)
{
    EXPECT_EQ(Value(u"1.234,56").toCurrency(), Currency::fromRaw(12345600));
    EXPECT_EQ(Value(u"1").toLong(), 1);
    EXPECT_EQ(Value(u"2,5").toLong(), 2) << "half to even, as the old CLng";
    EXPECT_EQ(Value(u"3,5").toLong(), 4);
    EXPECT_EQ(errorNumber([] { (void)Value(u"abc").toCurrency(); }), platform::errc::TypeMismatch);
    EXPECT_EQ(errorNumber([] { (void)Value(u"").toLong(); }), platform::errc::TypeMismatch);
    // 3000000000 is above 2147483647, the largest signed 32-bit value, so the text is a number but
    // does not fit.
    EXPECT_EQ(errorNumber([] { (void)Value(u"3000000000").toLong(); }), platform::errc::Overflow);
    EXPECT_EQ(Value(true).toLong(), -1);
}

TEST(Value, DatesFromTextAndSerials)
{
    EXPECT_EQ(Value(u"20/03/2004").toDate(), QDate(2004, 3, 20));
    EXPECT_EQ(Value(u"5/3/2004").toDate(), QDate(2004, 3, 5));
    EXPECT_EQ(Value(u"03/2004").toDate(), QDate(2004, 3, 1));
    EXPECT_EQ(errorNumber([] { (void)Value(u"31/02/2004").toDate(); }), platform::errc::TypeMismatch);
    // Serial 2 is 1 January 1900, which puts day 0 at 30 December 1899; the next line checks the
    // same pair in reverse.
    EXPECT_EQ(Value(std::int32_t(2)).toDate(), QDate(1900, 1, 1));
    EXPECT_DOUBLE_EQ(Value(QDate(1900, 1, 1)).toDouble(), 2.0);
}

TEST(Value, Booleans)
{
    EXPECT_TRUE(Value(u"Verdadeiro").toBool());
    EXPECT_FALSE(Value(u"False").toBool());
    EXPECT_TRUE(Value(std::int16_t(-1)).toBool());
    EXPECT_FALSE(Value().toBool());
    EXPECT_EQ(errorNumber([] { (void)Value(u"talvez").toBool(); }), platform::errc::TypeMismatch);
}

} // namespace
