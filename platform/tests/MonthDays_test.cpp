/*
 * Checks that a month and year text gives the 20th of that month, and that text in another form
 * gives nothing.
 */
#include "platform/MonthDays.h"

#include <gtest/gtest.h>

namespace {

TEST(Day20OfMonthYear, GivesTheTwentiethOfAMonthAndNothingForAnyOtherText)
{
    // The refused rows differ from "MM/yyyy" in one way each, such as month 13 or 00, a one-digit
    // month, an unfilled input mask, text after the year, or digits of another script.
    const struct {
        const char16_t* text;
        QDate expected; // invalid: no month
    } cases[] = {{u"03/2012", QDate(2012, 3, 20)},
                 {u"02/2024", QDate(2024, 2, 20)},
                 {u"12/1999", QDate(1999, 12, 20)},
                 {u"01/2002", QDate(2002, 1, 20)},
                 {u"13/2012", QDate()},
                 {u"00/2012", QDate()},
                 {u"3/2012", QDate()},
                 {u"__/____", QDate()},
                 {u"", QDate()},
                 {u"03/2012 (JAN/JUN)", QDate()},
                 {u"20/03/2012", QDate()},
                 {u"٠٣/٢٠١٢", QDate()}};
    for (const auto& c : cases) {
        const std::optional<QDate> day = platform::day20OfMonthYear(QString::fromUtf16(c.text));
        // An invalid date in the table stands for no result.
        if (c.expected.isValid()) {
            ASSERT_TRUE(day.has_value()) << QString::fromUtf16(c.text).toStdString();
            EXPECT_EQ(*day, c.expected);
        } else {
            EXPECT_FALSE(day.has_value()) << QString::fromUtf16(c.text).toStdString();
        }
    }
}

} // namespace
