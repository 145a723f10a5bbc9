/*
 * Pins the text of fixed-width fields: numbers and cents get zeros on the left and stay whole when
 * too long, while text gets blanks on the right and is cut to the width.
 */
#include "platform/FixedWidth.h"

#include <gtest/gtest.h>
#include <limits>

using platform::Currency;

namespace {

TEST(FixedWidth, FieldsOfFileRecords)
{
    EXPECT_EQ(platform::zeroPaddedCents(Currency::fromRaw(12345600), 8), u"00123456");
    // A cent is 100 raw units, so 50 is half a cent and rounds up to 1.
    EXPECT_EQ(platform::zeroPaddedCents(Currency::fromRaw(50), 4), u"0001");
    EXPECT_EQ(platform::zeroPaddedCents(Currency(), 3), u"000");
    // The width counts the digits; the sign comes on top of it.
    EXPECT_EQ(platform::zeroPadded(-5, 4), u"-0005");
    EXPECT_EQ(platform::zeroPadded(123456, 4), u"123456");
    EXPECT_EQ(platform::zeroPadded(0, 0), u"0");
    EXPECT_EQ(platform::zeroPadded(0, 2), u"00");
    EXPECT_EQ(platform::zeroPadded(std::numeric_limits<std::int64_t>::max(), 20), u"09223372036854775807");
    EXPECT_EQ(platform::zeroPadded(std::numeric_limits<std::int64_t>::min(), 4), u"-9223372036854775808");
    EXPECT_EQ(platform::blankPadded(QStringLiteral("Açaí"), 6), QStringLiteral("Açaí  "));
    EXPECT_EQ(platform::blankPadded(QStringLiteral("abcdef"), 3), u"abc");
}

} // namespace
