#include "second/prefile/reader/CamposPrf.h"

#include <gtest/gtest.h>

namespace {

using Tarvello::LefRigNumChr;

TEST(CamposPrfTest, TheNumericFieldTestAndItsOptions)
{
    const struct {
        const char* field;
        bool b, c, d;
        bool refused;
    } cases[] = {
        {"0000", false, false, false, false},
        {"0000", true, false, false, true},
        {"0042", true, false, false, false},
        {" 042", false, false, false, true},
        {"042 ", false, false, false, true},
        {"04.2", false, false, false, true},
        {"04,2", false, false, false, true},
        {"", false, false, false, true},
        {"-042", false, false, false, true},
        {"12a4", false, false, false, true},
        {"812345678901", false, true, false, true},
        {"712345678901", false, true, false, false},
        // b wins over c: only the first option given applies.
        {"812345678901", true, true, false, false},
        {"002400000000", false, false, true, false},
        {"000000000000", false, false, true, true},
        {"002400000070", false, false, true, true},
        {"0024000000001", false, false, true, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LefRigNumChr(QByteArray(c.field), c.b, c.c, c.d), c.refused)
            << '"' << c.field << "\" " << c.b << c.c << c.d;
    }
}

TEST(CamposPrfTest, DatesTimesKeysAndAmounts)
{
    const struct {
        const char* date;
        bool invalid;
    } dates[] = {{"20000229", false}, {"19000229", false}, {"20010229", true}, {"20021301", true},
                 {"20020100", true},  {"00000101", true},  {"20020431", true}, {"2002043", true}};
    for (const auto& d : dates) {
        EXPECT_EQ(Tarvello::DataInvalida(d.date), d.invalid) << d.date;
    }
    const struct {
        const char* time;
        bool invalid;
    } times[] = {{"240000", false}, {"235959", false}, {"126000", true}, {"120060", true}, {"250000", true}};
    for (const auto& t : times) {
        EXPECT_EQ(Tarvello::HoraInvalida(t.time), t.invalid) << t.time;
    }
    EXPECT_TRUE(Tarvello::HexadecimalValido("0123456789abcdefABCDEF0123456789"));
    EXPECT_FALSE(Tarvello::HexadecimalValido("0123456789abcdefABCDEF012345678"));
    EXPECT_FALSE(Tarvello::HexadecimalValido("0123456789abcdefABCDEF012345678g"));
}

} // namespace
