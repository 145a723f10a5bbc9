/*
 * Runs tables of sample fields through the checks of both namespaces, Grasko and Tarvello, and
 * compares each answer with the expected one. A table has one expected column where both must
 * agree and two where they may differ, the first for Grasko. In the first three tests true means
 * refused; in the key test it means valid. A failed case prints its field, and the loop goes on.
 */
#include "prefile/reader/FieldTests.h"
#include "second/prefile/reader/CamposPrf.h"

#include <gtest/gtest.h>

namespace {

TEST(FieldChecks, NumericFieldsOfBothReaders)
{
    // Fifteen zeros and "0000" pass as digits and fail only when zero is refused; "0042" shows
    // that leading zeros alone do not make a value zero.
    const QByteArray zeros(15, '0');
    const struct {
        QByteArray field;
        bool zeroRefused;
        bool refused;
    } cases[] = {
        {zeros, false, false},  {zeros, true, true},    {"0000", false, false},  {"0000", true, true},
        {"000123", true, false}, {"0042", true, false}, {"12 ", false, true},    {" 12", false, true},
        {"-12", false, true},   {"+12", false, true},   {"1.2", false, true},    {"1,2", false, true},
        {"1e3", false, true},   {"1A", false, true},    {"12a4", false, true},   {"", false, true},
        {"", true, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Grasko::LefRigNumChr(c.field, c.zeroRefused), c.refused) << '"' << c.field.constData() << '"';
        EXPECT_EQ(Tarvello::LefRigNumChr(c.field, c.zeroRefused), c.refused) << '"' << c.field.constData() << '"';
    }
}

TEST(FieldChecks, DatesKnowEveryYearDivisibleByFourAsLeapAndQvHoldsThemToEightCharacters)
{
    // 1900 and 2100 divide by 4, so their 29 February passes though the calendar has none.
    // "2002043" fails both ways: it is not eight characters long, and its last two, 43, are no
    // day.
    const struct {
        const char* date;
        bool qorRefuses;
        bool qvRefuses;
    } cases[] = {
        {"20120229", false, false}, {"20000229", false, false}, {"19000229", false, false},
        {"21000229", false, false}, {"20121231", false, false}, {"20110229", true, true},
        {"20010229", true, true},   {"20120431", true, true},   {"20121301", true, true},
        {"20120100", true, true},   {"00000101", true, true},   {"2012A101", true, true},
        {"2002043", true, true},
        // A year and month alone: QOR's reader lets its month serve as the day.
        {"201207", false, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Grasko::DataInvalida(c.date), c.qorRefuses) << c.date;
        EXPECT_EQ(Tarvello::DataInvalida(c.date), c.qvRefuses) << c.date;
    }
}

TEST(FieldChecks, TimesAcceptHour24AndQvHoldsThemToSixCharacters)
{
    // The limits are tried from both sides: second 59 and 60, hour 24 and 25. In "12 000" the
    // blank falls within the minutes.
    const struct {
        const char* time;
        bool qorRefuses;
        bool qvRefuses;
    } cases[] = {
        {"240000", false, false}, {"235959", false, false}, {"235960", true, true}, {"120060", true, true},
        {"126000", true, true},   {"250000", true, true},   {"12 000", true, true},
        // A character past the seconds: QOR's reader does not look at it.
        {"2400001", false, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Grasko::HoraInvalida(c.time), c.qorRefuses) << c.time;
        EXPECT_EQ(Tarvello::HoraInvalida(c.time), c.qvRefuses) << c.time;
    }
}

TEST(FieldChecks, InternalKeyIsThirtyTwoHexadecimals)
{
    // The keys have 32, 31, 32 and 33 characters: one too few or a "g" within the first 32 fails,
    // while a 33rd character is ignored.
    const struct {
        const char* key;
        bool valid;
    } cases[] = {
        {"0123456789abcdefABCDEF0123456789", true},
        {"0123456789abcdefABCDEF012345678", false},
        {"0123456789abcdefABCDEF012345678g", false},
        {"0123456789abcdefABCDEF01234567890", true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Grasko::SoHexadecimais(c.key), c.valid) << c.key;
        EXPECT_EQ(Tarvello::HexadecimalValido(c.key), c.valid) << c.key;
    }
}

} // namespace
