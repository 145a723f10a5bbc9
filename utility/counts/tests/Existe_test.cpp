/*
 * Checks the counts of Existe against the declarations that the fixture writes to a new file. One
 * table of cases runs the plain counts on three declarations; the other tests cover patterns, the
 * free-zone rules, a closed file and an object bound to one file. The expected numbers depend on
 * the rows the fixture inserts, so a change there has to be followed here.
 */
#include "platform/ContextKeys.h"
#include "platform/Error.h"
#include "platform/Paths.h"
#include "platform/Settings.h"
#include "platform/Texts.h"
#include "utility/common/testing/DeclarationFixture.h"
#include "utility/counts/Existe.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

using utility::test::DeclarationFixture;

class ExisteTest : public ::testing::Test {
protected:
    // GoogleTest builds a new object of this class for each test, so closing the file or changing
    // the current one in a test does not reach the next.
    DeclarationFixture fixture;
    // Default-built, so it holds no file and follows the current one at each count.
    Brunzel::Existe existe;
};

using platform::s;

TEST_F(ExisteTest, CountsTheRowsOfEachKind)
{
    // One count with the results expected for `first` and `second`; `empty` needs no field because
    // its result is 0 for every case.
    struct Case {
        const char* what;
        std::function<std::int32_t(const Brunzel::Existe&, std::int32_t)> count;
        std::int32_t first;
        std::int32_t second;
    };
    // Some lambdas below capture this by reference, so it has to outlive the table.
    const QString ownSubItem = QStringLiteral("007.04");
    // The sub-item cases show that both filters work: "007.04" has 2 sender registrations as own
    // and 1 as not own, while "002.10" has none there but 2 substitutes.
    const Case cases[] = {
        {"QtdRegExport", [](const auto& e, auto n) { return e.QtdRegExport(n); }, 2, 0},
        {"QtdCFOP", [](const auto& e, auto n) { return e.QtdCFOP(n); }, 5, 2},
        {"QtdOcorrências", [](const auto& e, auto n) { return e.QtdOcorrências(n); }, 3, 1},
        {"QtdCFOPGrupo2", [](const auto& e, auto n) { return e.QtdCFOPGrupo2(n); }, 1, 0},
        {"QtdCFOPGrupo6", [](const auto& e, auto n) { return e.QtdCFOPGrupo6(n); }, 2, 1},
        {"QtdTORLU (values of 0 and empty values left out)",
         [](const auto& e, auto n) { return e.QtdTORLU(n); }, 2, 1},
        {"QtdPagamento", [](const auto& e, auto n) { return e.QtdPagamento(n); }, 2, 0},
        {"QtdIER own", [&](const auto& e, auto n) { return e.QtdIER(n, ownSubItem, true); }, 2, 1},
        {"QtdIER not own", [&](const auto& e, auto n) { return e.QtdIER(n, ownSubItem, false); }, 1, 0},
        {"QtdIER other sub-item",
         [](const auto& e, auto n) { return e.QtdIER(n, QStringLiteral("002.10"), true); }, 0, 0},
        {"QtdIESubstituto",
         [](const auto& e, auto n) { return e.QtdIESubstituto(n, QStringLiteral("002.10"), true); }, 2, 0},
        {"QtdIESubstituído", [&](const auto& e, auto n) { return e.QtdIESubstituído(n, ownSubItem, true); },
         1, 0},
        {"QtdCreditoAcumulado own",
         [&](const auto& e, auto n) { return e.QtdCreditoAcumulado(n, ownSubItem, true); }, 1, 0},
        {"QtdCreditoAcumulado not own",
         [&](const auto& e, auto n) { return e.QtdCreditoAcumulado(n, ownSubItem, false); }, 1, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.count(existe, fixture.first), c.first) << c.what;
        EXPECT_EQ(c.count(existe, fixture.second), c.second) << c.what;
        // A count that forgot its NroQOR condition would pick up rows of the other declarations
        // and fail here.
        EXPECT_EQ(c.count(existe, fixture.empty), 0) << c.what;
    }
}

TEST_F(ExisteTest, InterstateRowsByPattern)
{
    // `first` has five interstate rows, four beginning with 6 and one with 2, which is why "[26]*"
    // gives 5 and "[!6]*" gives 1. "6.10" gives 0 because a pattern must cover the whole code, and
    // "6%" and "6.1_2" give 0 because the SQL wildcards are ordinary characters here.
    const std::pair<const char16_t*, std::int32_t> cases[] = {
        {u"6*", 4},    {u"6.102", 3}, {u"2*", 1},   {u"6.1#2", 3}, {u"6.10?", 4}, {u"[26]*", 5},
        {u"[!6]*", 1}, {u"5*", 0},    {u"6.10", 0}, {u"6%", 0},    {u"6.1_2", 0},
    };
    for (const auto& [pattern, rows] : cases) {
        EXPECT_EQ(existe.QtdInterestaduaisPorCFOP(fixture.first, s(pattern)), rows)
            << s(pattern).toStdString();
    }
}

TEST_F(ExisteTest, FreeZoneCounts)
{
    // 6.102 goes to two free-zone states but counts once; 6.108 has no exempt amounts.
    EXPECT_EQ(existe.QtdUFcomZFMALC(fixture.first, QStringLiteral("6*")), 1);
    EXPECT_EQ(existe.QtdUFcomZFMALC(fixture.first, QStringLiteral("6.108")), 0);
    EXPECT_EQ(existe.QtdUFcomZFMALC(fixture.second, QStringLiteral("6*")), 1);
    EXPECT_EQ(existe.QtdUFZFMALC(fixture.first, QStringLiteral("6.102"), QStringLiteral("01")), 2);
    EXPECT_EQ(existe.QtdUFZFMALC(fixture.first, QStringLiteral("6.102"), QStringLiteral("03")), 1);
    EXPECT_EQ(existe.QtdUFZFMALC(fixture.first, QStringLiteral("6.108"), QStringLiteral("04")), 1);
    // It begins with 6, so the query does run, but this count compares the code for equality and
    // no invoice has the code "6.1*".
    EXPECT_EQ(existe.QtdUFZFMALC(fixture.first, QStringLiteral("6.1*"), QStringLiteral("01")), 0);
}

TEST_F(ExisteTest, WithoutAnOpenFileOnlyNonExitCodesAreAnswered)
{
    // Shows that a file was open before, so that the null below is the effect of closing it.
    ASSERT_NE(existe.morv_db(), nullptr);
    fixture.closeDatabase();
    EXPECT_EQ(existe.morv_db(), nullptr);

    // A code that does not begin with 6 is answered without a query.
    EXPECT_EQ(existe.QtdUFcomZFMALC(fixture.first, QStringLiteral("5*")), 0);
    EXPECT_EQ(existe.QtdUFZFMALC(fixture.first, QStringLiteral("5.102"), QStringLiteral("01")), 0);

    // The error is caught by hand because its number and source are checked, not just its type.
    try {
        existe.QtdCFOP(fixture.first);
        ADD_FAILURE() << "a count without an open file must raise";
    } catch (const platform::Error& error) {
        EXPECT_EQ(error.number(), 91);
        EXPECT_EQ(error.source(), QStringLiteral("Brunzel.Existe"));
    }
}

// Counts bound to a file go to it even when the user has made none current, or made another one current.
TEST_F(ExisteTest, CountsBoundToAFileGoToItWhateverIsCurrent)
{
    // The file must be taken before the setting changes, since afterwards morv_db() of `existe`
    // finds nothing.
    const Brunzel::Existe inFile(existe.morv_db());
    // Names a file that is not open as the current one, which leaves `existe` without a file while
    // the fixture's stays open.
    platform::Settings::write(platform::context::DbAtual, platform::Paths::userFile(QStringLiteral("Pará.mdb")));
    EXPECT_EQ(existe.morv_db(), nullptr);
    EXPECT_NE(inFile.morv_db(), nullptr);
    EXPECT_EQ(inFile.QtdCFOP(fixture.first), 5);
    EXPECT_EQ(inFile.QtdIER(fixture.first, QStringLiteral("007.04"), true), 2);
    EXPECT_EQ(inFile.QtdUFZFMALC(fixture.first, QStringLiteral("6.102"), QStringLiteral("01")), 2);
    EXPECT_THROW(existe.QtdCFOP(fixture.first), platform::Error);
}

} // namespace
