/*
 * Checks the date parsers and formatters against fixed text forms. The parsers share one
 * signature, so a single parameterised test runs a table of cases through a function pointer, each
 * case naming its form for the failure message. The formatters and the month abbreviations are
 * checked directly, with Portuguese month names.
 */
#include "platform/Dates.h"

#include <gtest/gtest.h>

namespace {

using Parser = std::optional<QDate> (*)(const QString&);

struct DateParseCase {
    const char* form;
    Parser parse;
    const char16_t* text;
    QDate expected; // invalid: refused
};

class ParseDates : public ::testing::TestWithParam<DateParseCase> {};

TEST_P(ParseDates, ReadExactlyTheirForm)
{
    const auto& c = GetParam();
    const auto parsed = c.parse(QString::fromUtf16(c.text));
    // An invalid QDate in the table stands for a refusal, so the parser must return no value at
    // all; an optional holding an invalid date would fail here.
    if (!c.expected.isValid()) {
        EXPECT_FALSE(parsed.has_value()) << c.form << " " << QString::fromUtf16(c.text).toStdString();
        return;
    }
    // This must stop the test on failure, because the next line dereferences the optional.
    ASSERT_TRUE(parsed.has_value()) << c.form << " " << QString::fromUtf16(c.text).toStdString();
    EXPECT_EQ(*parsed, c.expected);
}

// The forms are strict: 1/2/2002 is refused for its missing zeros, and 29/02/2003 because that day
// does not exist. Forms without a day give the first of the month, so 03/2004 becomes 1 March
// 2004. The reference form also takes a full date but drops its day: 20/03/2004 gives 1 March.
INSTANTIATE_TEST_SUITE_P(
    Cases, ParseDates,
    ::testing::Values(DateParseCase{"dd/MM/yyyy", platform::parseDate, u"29/02/2004", QDate(2004, 2, 29)},
                      DateParseCase{"dd/MM/yyyy", platform::parseDate, u"29/02/2003", QDate()},
                      DateParseCase{"dd/MM/yyyy", platform::parseDate, u"31/04/2002", QDate()},
                      DateParseCase{"dd/MM/yyyy", platform::parseDate, u"1/2/2002", QDate()},
                      DateParseCase{"dd/MM/yyyy", platform::parseDate, u"__/__/____", QDate()},
                      DateParseCase{"dd/MM/yyyy", platform::parseDate, u"31/12/1999", QDate(1999, 12, 31)},
                      DateParseCase{"MM/yyyy", platform::parseMonthYear, u"03/2004", QDate(2004, 3, 1)},
                      DateParseCase{"MM/yyyy", platform::parseMonthYear, u"13/2004", QDate()},
                      DateParseCase{"MM/yyyy", platform::parseMonthYear, u"3/2004", QDate()},
                      DateParseCase{"yyyyMM", platform::parseYearMonth, u"200112", QDate(2001, 12, 1)},
                      DateParseCase{"yyyyMM", platform::parseYearMonth, u"200100", QDate()},
                      DateParseCase{"yyyyMMdd", platform::parseYearMonthDay, u"20020131", QDate(2002, 1, 31)},
                      DateParseCase{"yyyyMMdd", platform::parseYearMonthDay, u"2002013", QDate()},
                      DateParseCase{"reference", platform::parseReferenceMonth, u"01/2002", QDate(2002, 1, 1)},
                      DateParseCase{"reference", platform::parseReferenceMonth, u"06/2003 (JAN/JUN)",
                                QDate(2003, 6, 1)},
                      DateParseCase{"reference", platform::parseReferenceMonth, u"20/03/2004", QDate(2004, 3, 1)},
                      DateParseCase{"reference", platform::parseReferenceMonth, u"", QDate()},
                      DateParseCase{"reference", platform::parseReferenceMonth, u"012002", QDate()}));

TEST(FormatDates, WriteTheFixedForms)
{
    // A one-digit day and month show that both are padded with zeros, and that they are not
    // swapped.
    const QDate date(2002, 1, 5);
    EXPECT_EQ(platform::formatDate(date), u"05/01/2002");
    EXPECT_EQ(platform::formatMonthYear(date), u"01/2002");
    EXPECT_EQ(platform::formatYearMonth(date), u"200201");
    EXPECT_EQ(platform::formatYearMonthDay(date), u"20020105");
}

TEST(FormatDates, MonthAbbreviations)
{
    const QStringList expected =
        QStringLiteral("JAN FEV MAR ABR MAI JUN JUL AGO SET OUT NOV DEZ").split(u' ');
    for (int month = 1; month <= 12; ++month) {
        EXPECT_EQ(platform::monthAbbreviation(month), expected[month - 1]);
    }
    // Numbers just outside 1 to 12 give an empty text.
    EXPECT_TRUE(platform::monthAbbreviation(0).isEmpty());
    EXPECT_TRUE(platform::monthAbbreviation(13).isEmpty());
}

} // namespace
