/*
 * Pins the small formatting helpers of the writer without a database: the code of a regime, the
 * character of one month, and the year's summary built from those characters. The summary cases
 * build their months with a local helper and compare the whole string, so that a shifted position
 * shows as well as a wrong character.
 */
#include "platform/Error.h"
#include "second/prefile/writer/DeclaracaoPrf.h"
#include "second/prefile/writer/FormatosPrf.h"

#include <gtest/gtest.h>

namespace {

using platform::Currency;
using platform::Value;

TEST(FormatosPrfTest, RegimeCodesAndSummaryCharacters)
{
    // The match is exact: "00" is not read as 0 and gets the same empty code as an unknown or
    // empty regime.
    const struct {
        const char* regime;
        const char* code;
    } regimes[] = {{"0", "05"}, {"1", "06"}, {"2", "07"}, {"3", ""}, {"", ""}, {"00", ""}};
    for (const auto& r : regimes) {
        EXPECT_EQ(Yeltrav::CodigoRegime(QString::fromLatin1(r.regime)), QString::fromLatin1(r.code))
            << r.regime;
    }

    // Each regime from 0 to 2 owns a pair of characters, the second with movement: regime 1 gives
    // 3 or 4.
    const struct {
        std::int16_t regime;
        bool movement;
        const char* character;
    } months[] = {{0, false, "1"}, {0, true, "2"}, {1, false, "3"}, {1, true, "4"},
                  {2, false, "5"}, {2, true, "6"}, {3, true, ""},   {-1, false, ""}};
    for (const auto& m : months) {
        EXPECT_EQ(Yeltrav::CodigoMesSumario(m.regime, m.movement), QString::fromLatin1(m.character))
            << m.regime << " " << m.movement;
    }
}

Yeltrav::MesPrf month(std::int16_t ref, Value regime, bool movement)
{
    Yeltrav::MesPrf mes;
    mes.ref = ref;
    mes.regTrib = std::move(regime);
    mes.movimento = movement;
    return mes;
}

TEST(FormatosPrfTest, TheSummaryHasOneCharacterPerMonthAndNoneForAnUnknownRegime)
{
    // A month absent from the list gives 0. March of regime 0 and April of regime 1, both with
    // movement, give 2 and 4 in places three and four.
    const struct {
        QList<Yeltrav::MesPrf> months;
        const char* summary;
    } cases[] = {
        {{}, "000000000000"},
        {{month(3, std::int16_t{0}, true), month(4, std::int16_t{1}, true)}, "002400000000"},
        {{month(1, std::int16_t{2}, false), month(12, std::int16_t{2}, true)}, "500000000006"},
        // March of a regime the file has no code for: April moves into its place.
        {{month(3, std::int16_t{9}, true), month(4, std::int16_t{0}, false)}, "00100000000"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Yeltrav::MontaSumario(c.months), QString::fromLatin1(c.summary)) << c.summary;
    }
    try {
        // Null is not an unknown regime: it throws instead of shortening the summary.
        Yeltrav::MontaSumario({month(5, Value::null(), true)});
        ADD_FAILURE() << "a month without a regime was summed up";
    } catch (const platform::Error& e) {
        EXPECT_EQ(e.number(), platform::errc::InvalidUseOfNull);
        EXPECT_TRUE(e.message().contains(QStringLiteral("Sumário"))) << e.message().toStdString();
    }
}

} // namespace
