/*
 * Tests how RefData() places the current reference month against the cut-over month: 1 before it,
 * 0 in the same month, 2 after it. Both months are read from Settings, so the tests write them
 * there before calling it. A missing or impossible month has to raise a type mismatch.
 */
#include "data/database/CorrigeConverteDB.h"
#include "platform/ContextKeys.h"
#include "platform/Error.h"
#include "platform/Settings.h"
#include "platform/testing/TestEnvironment.h"

#include <gtest/gtest.h>

namespace Fenlow {
namespace {

struct Reference {
    const char16_t* refAtual;
    int expected;
};

TEST(CorrigeConverteDBTest, PlacesTheReferenceAgainstTheCutOverMonth)
{
    platform::test::TestEnvironment env;
    platform::Settings::write(platform::context::DataLimite, QStringLiteral("01/2002"));
    // The day and any text after the month do not count: "31/01/2002" is still the cut-over month
    // and gives 0, and "06/2002 (JAN/JUN)" is read as June and gives 2.
    const Reference references[] = {
        {u"12/2001", 1},    {u"01/2002", 0},    {u"03/2004", 2},           {u"20/12/2001", 1},
        {u"20/01/2002", 0}, {u"01/03/2004", 2}, {u"06/2002 (JAN/JUN)", 2}, {u"31/01/2002", 0},
    };
    for (const Reference& reference : references) {
        SCOPED_TRACE(QString::fromUtf16(reference.refAtual).toStdString());
        platform::Settings::write(platform::context::RefAtual, QString::fromUtf16(reference.refAtual));
        EXPECT_EQ(CorrigeConverteDB().RefData(), reference.expected);
    }
}

TEST(CorrigeConverteDBTest, RaisesATypeMismatchWithoutAMonth)
{
    platform::test::TestEnvironment env;
    const auto number = [] {
        try {
            CorrigeConverteDB().RefData();
        } catch (const platform::Error& error) {
            return error.number();
        }
        // Reached when nothing was thrown, so a missing error fails the comparison.
        return 0;
    };
    platform::Settings::write(platform::context::RefAtual, QStringLiteral("12/2001"));
    // The cut-over month has not been written yet, so a valid reference alone is not enough.
    EXPECT_EQ(number(), platform::errc::TypeMismatch);
    platform::Settings::write(platform::context::DataLimite, QStringLiteral("01/2002"));
    platform::Settings::write(platform::context::RefAtual, QString());
    EXPECT_EQ(number(), platform::errc::TypeMismatch);
    platform::Settings::write(platform::context::RefAtual, QStringLiteral("13/2001"));
    EXPECT_EQ(number(), platform::errc::TypeMismatch);
}

} // namespace
} // namespace Fenlow
