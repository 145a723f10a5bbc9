/*
 * Checks the reader's text helpers by fixed input and output pairs, with no file or shared state
 * between the tests. The inputs are raw digit fields as a record holds them, and the outputs are
 * the texts made for amounts, CFOPs and registrations. Where the reference month ("yyyyMM")
 * matters, the same helper is called on both sides of a change of year.
 */
#include "prefile/reader/FieldTests.h"

#include "platform/Error.h"

#include <gtest/gtest.h>

namespace Grasko {
namespace {

// The numeric test, the dates, the times and the key: prefile/fields/tests, for both readers.

TEST(FieldTests, LettersAreTheUnaccentedOnesOnly)
{
    EXPECT_FALSE(TemLetra("12345678901234"));
    EXPECT_TRUE(TemLetra("1234567890123X"));
    // The byte e9 is an accented letter in Latin-1, and it does not count as a letter.
    EXPECT_FALSE(TemLetra("123\xe9"));
    EXPECT_FALSE(TemLetra(""));
}

TEST(FieldTests, MoneyFieldsBecomeAmountTexts)
{
    EXPECT_EQ(FomataValor("000000000000000"), QStringLiteral("0,00"));
    EXPECT_EQ(FomataValor("000000000000001"), QStringLiteral("0,01"));
    // The last two digits are cents: 123456789 gives 1.234.567 and 89.
    EXPECT_EQ(FomataValor("000000123456789"), QStringLiteral("1.234.567,89"));
    EXPECT_THROW(FomataValor("00000000000000A"), platform::Error);
}

TEST(FieldTests, CfopDigitsDependOnTheReference)
{
    EXPECT_EQ(TiraZeros("510200", "200301"), QStringLiteral("5102"));
    // In 12/2002 the inner zero goes too, so 5102 and 512 both end as 512.
    EXPECT_EQ(TiraZeros("510200", "200212"), QStringLiteral("512"));
    EXPECT_EQ(TiraZeros("512000", "200212"), QStringLiteral("512"));
    EXPECT_EQ(TiraZeros("000000", "200212"), QStringLiteral("0"));
    // Caught by hand because EXPECT_THROW would not check the error's number.
    try {
        TiraZeros("999990", "200212");
        ADD_FAILURE() << "a number past 32767 must overflow";
    } catch (const platform::Error& error) {
        EXPECT_EQ(error.number(), platform::errc::Overflow);
    }
}

TEST(FieldTests, DottedCfops)
{
    EXPECT_EQ(MascaraCFOP(QStringLiteral("5102"), "200301"), QStringLiteral("5.102"));
    // Padded to four digits first: 12 becomes 0012.
    EXPECT_EQ(MascaraCFOP(QStringLiteral("12"), "200301"), QStringLiteral("0.012"));
    EXPECT_EQ(MascaraCFOP(QStringLiteral("51020"), "200301"), QStringLiteral("51.020"));
    EXPECT_EQ(MascaraCFOP(QStringLiteral("5991"), "200212"), QStringLiteral("5.99.1"));
    EXPECT_EQ(MascaraCFOP(QStringLiteral("512"), "200212"), QStringLiteral("5.12"));
    EXPECT_EQ(MascaraCFOP(QStringLiteral("51"), "200212"), QString());
    EXPECT_EQ(MascaraCFOP(QString(), "200212"), QString());
    EXPECT_EQ(conjuntoDe("200212"), QStringLiteral("1"));
    EXPECT_EQ(conjuntoDe("200312"), QStringLiteral("2"));
    EXPECT_EQ(conjuntoDe("200401"), QStringLiteral("3"));
}

TEST(FieldTests, RegistrationMasks)
{
    EXPECT_EQ(mascaraIE("123456785119"), QStringLiteral("123.456.785.119"));
    EXPECT_EQ(mascaraCNPJ("11222333000181"), QStringLiteral("11.222.333/0001-81"));
}

} // namespace
} // namespace Grasko
