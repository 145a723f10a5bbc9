#include "second/prefile/reader/CamposPrf.h"

#include <gtest/gtest.h>

namespace {

using Tarvello::LefRigNumChr;

// The numeric test without options, the dates, the times and the key: prefile/fields/tests, for both readers.
TEST(CamposPrfTest, TheNumericFieldTestsOwnOptions)
{
    const struct {
        const char* field;
        bool b, c, d;
        bool refused;
    } cases[] = {
        {"812345678901", false, true, false, true},
        {"712345678901", false, true, false, false},
        {" 812345678", false, true, false, true},
        // b wins over c: only the first option given applies.
        {"812345678901", true, true, false, false},
        {"002400000000", false, false, true, false},
        {"000000000000", false, false, true, true},
        {"002400000070", false, false, true, true},
        {"0024000000001", false, false, true, true},
        {"00240000000.", false, false, true, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LefRigNumChr(QByteArray(c.field), c.b, c.c, c.d), c.refused)
            << '"' << c.field << "\" " << c.b << c.c << c.d;
    }
}

} // namespace
