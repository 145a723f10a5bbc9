/*
 * Runs a table of UTF-16 inputs through digitsOnly and compares each result with the digits
 * expected, which keep their order and leading zeros; punctuation, letters and an unfilled mask
 * such as "__.___/-" leave nothing.
 */
#include "platform/Texts.h"

#include <gtest/gtest.h>

namespace {

TEST(DigitsOnly, KeepsTheAsciiDigitsInOrder)
{
    const struct {
        const char16_t* text;
        const char16_t* digits;
    } cases[] = {{u"012.345.678/0001-90", u"012345678000190"},
                 {u"0001-9/99", u"0001999"},
                 {u"Águas Claras, nº 07", u"07"},
                 {u"Pará", u""},
                 {u"", u""},
                 {u"١٢٣", u""}, // Arabic-Indic digits are no digits of a code
                 {u"00012", u"00012"},
                 {u"123.456.785-119", u"123456785119"},
                 {u"__.___/-", u""}};
    for (const auto& c : cases) {
        EXPECT_EQ(platform::digitsOnly(QString::fromUtf16(c.text)), QString::fromUtf16(c.digits))
            << QString::fromUtf16(c.text).toStdString();
    }
}

} // namespace
