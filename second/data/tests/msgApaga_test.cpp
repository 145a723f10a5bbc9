/*
 * Checks the texts that tell a user which dependent records a deletion would take along, and the
 * counts behind them. The fixture seeds one taxpayer with uneven data, so that the totals for the
 * taxpayer, a declaration, a month, and a month's entries or exits all come out differently. The
 * object under test is given no database: it works on the current one, and the last test closes
 * that to see the error.
 */
#include "platform/Error.h"
#include "platform/Texts.h"
#include "second/data/deletion/msgApaga.h"
#include "second/data/tests/QvTest.h"

namespace Marsolt::test {
namespace {

using platform::Currency;
using platform::s;
using platform::Value;

// Taxpayer A with two declarations: 2010 with twelve months (entries and exits of zero, but for one
// month), three interstate lines and municipal-share values of which one is 0; 2011 with one month and
// nothing else. Taxpayer B without declarations.
class MsgApagaTest : public QvDatabaseTest {
protected:
    // The base class has opened the database before the two declarations are added, and the rows
    // below need their numbers.
    MsgApagaTest()
        : first(addDeclaration(QStringLiteral("100000001"), 2010))
        , second(addDeclaration(QStringLiteral("100000001"), 2011))
    {
        for (int month = 1; month <= 12; ++month) {
            addMonth(first, month, true);
        }
        // Added without totals, so this month has no rows of entries or exits and its own deletion
        // text is empty.
        addMonth(second, 1);
        // Month 3 alone gets an amount, here among the exits and next among the entries, which
        // separates counting the rows from counting the months with an amount.
        exec(QStringLiteral(
                 "UPDATE \"tblSaídas\" SET \"TribIss\" = 10000 WHERE \"Declaração\" = ? AND \"Ref\" = 3"),
             {first});
        exec(
            QStringLiteral("UPDATE \"tblEntradas\" SET \"ImpAquisição\" = 10000 WHERE \"Declaração\" = ? AND "
                           "\"Ref\" = 3"),
            {first});
        // The three lines belong to month 3. Type 0 has states 11 and 35 and goes with the
        // entries; type 1 has state 11 and goes with the exits.
        for (const auto& [ref, tipo, uf] : {std::tuple{3, 0, u"11"}, {3, 1, u"11"}, {3, 0, u"35"}}) {
            exec(QStringLiteral(
                     "INSERT INTO \"tblDetalhesInterUFs\" (\"Declaração\", \"Ref\", \"Tipo\", \"UF\") "
                     "VALUES (?, ?, ?, ?)"),
                 {first, ref, tipo, s(uf)});
        }
        for (const int amount : {5, 0, 7}) {
            addValue(first, amount);
        }
        exec(QStringLiteral("INSERT INTO \"tblContribuinte\" (\"IE\") VALUES ('200000002')"));
    }

    void addValue(std::int32_t declaration, int amount)
    {
        exec(QStringLiteral(
                 "INSERT INTO \"tblTORLU\" (\"Declaração\", \"CódTORLU\", \"Valor\") VALUES (?, '3.1', ?)"),
             {declaration, Currency::fromUnits(amount)});
    }

    std::int32_t first;
    std::int32_t second;
    Gelvarin::msgApaga msg;
};

TEST_F(MsgApagaTest, TheTextsListWhatGoesWithTheDeletion)
{
    // A text lists the dependents and leaves out the record being deleted; kinds with a count of
    // zero get no line. For the first taxpayer the 13 months are 12 of 2010 plus 1 of 2011, and
    // the municipal-share values are 2 because the one of 0 is not counted. A pattern such as 1*
    // is taken literally and finds no taxpayer.
    const std::pair<QString, const char16_t*> cases[] = {
        {msg.msgApagaContribuinte(QStringLiteral("100000001")),
         u"002: Registros de Declarações\r\n"
         u"013: Registros de Referências\r\n"
         u"012: Registros de Entradas\r\n"
         u"012: Registros de Saídas\r\n"
         u"003: Registros de Detalhes Interestaduais\r\n"
         u"002: Registros de Informações para a TORLU\r\n"},
        {msg.msgApagaContribuinte(QStringLiteral("200000002")), u""},
        {msg.msgApagaContribuinte(QStringLiteral("1*")), u""},
        {msg.msgApagaDeclaração(first), u"012: Registros de Referências\r\n"
                                        u"012: Registros de Entradas\r\n"
                                        u"012: Registros de Saídas\r\n"
                                        u"003: Registros de Detalhes Interestaduais\r\n"
                                        u"002: Registros de Informações para a TORLU\r\n"},
        {msg.msgApagaDeclaração(second), u"001: Registros de Referências\r\n"},
        {msg.msgApagaReferência(first, 3), u"001: Registros de Entradas\r\n"
                                           u"001: Registros de Saídas\r\n"
                                           u"003: Registros de Detalhes Interestaduais\r\n"},
        {msg.msgApagaReferência(first, 4), u"001: Registros de Entradas\r\n"
                                           u"001: Registros de Saídas\r\n"},
        {msg.msgApagaReferência(second, 1), u""},
        {msg.msgApagaEntrada(first, 3), u"002: Registros de Detalhes Interestaduais\r\n"},
        {msg.msgApagaSaída(first, 3), u"001: Registros de Detalhes Interestaduais\r\n"},
        {msg.msgApagaSaída(first, 4), u""},
    };
    // The texts were already made while the array was built. They can share one set of rows
    // because asking for a text deletes nothing.
    for (const auto& [actual, expected] : cases) {
        EXPECT_EQ(actual, s(expected));
    }
}

TEST_F(MsgApagaTest, CountsWithAndWithoutTheirFilters)
{
    EXPECT_EQ(msg.QtdDeclarações(QStringLiteral("100000001")), 2);
    EXPECT_EQ(msg.QtdReferências(first), 12);
    EXPECT_EQ(msg.QtdEntradas(first), 12);
    EXPECT_EQ(msg.QtdEntradas(first, std::nullopt, true), 1) << "only the months with an amount";
    // Month 4 has a row of entries but no amount in it, so the last argument turns a count of 1
    // into 0.
    EXPECT_EQ(msg.QtdEntradas(first, 4, true), 0);
    EXPECT_EQ(msg.QtdSaídas(first, 3, true), 1);
    EXPECT_EQ(msg.QtdSaídas(first, 3), 1);
    EXPECT_EQ(msg.QtdSaídas(second), 0);
    EXPECT_EQ(msg.QtdInterestaduais(first), 3);
    EXPECT_EQ(msg.QtdInterestaduais(first, 0), 2);
    // The type comes before the month here: type 1 in month 3 is the single exit line.
    EXPECT_EQ(msg.QtdInterestaduais(first, 1, 3), 1);
    EXPECT_EQ(msg.QtdInterestaduais(first, std::nullopt, 4), 0);
    EXPECT_EQ(msg.QtdTORLU(first), 2) << "a value of 0 is not counted";
}

TEST_F(MsgApagaTest, ACountOfAThousandKeepsAllItsDigits)
{
    // The recursion starts at 1 and stops at 998, so it adds 998 values that are not 0. With the 5
    // and the 7 of the fixture that makes exactly 1000.
    exec(QStringLiteral(
             "INSERT INTO \"tblTORLU\" (\"Declaração\", \"CódTORLU\", \"Valor\") WITH RECURSIVE "
             "n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 998) SELECT ?, '1.1', 10000 FROM n"),
         {first});
    // Three digits are the least width, not a limit: 12 is filled up to 012, while 1000 is written
    // whole.
    EXPECT_EQ(msg.msgApagaDeclaração(first), s(u"012: Registros de Referências\r\n"
                                               u"012: Registros de Entradas\r\n"
                                               u"012: Registros de Saídas\r\n"
                                               u"003: Registros de Detalhes Interestaduais\r\n"
                                               u"1000: Registros de Informações para a TORLU\r\n"));
}

TEST_F(MsgApagaTest, WithoutTheCurrentDatabaseEveryMemberRaises)
{
    // Closing the file takes away the current database that the object relies on, although the
    // object itself is unchanged.
    MantemDB().Db_close(current());
    try {
        msg.msgApagaDeclaração(first);
        // Reached only when the call returns normally; without it the test would pass with no
        // error raised.
        ADD_FAILURE() << "a text without the current database must raise";
    } catch (const platform::Error& error) {
        // Both the number and the source are checked, as callers can tell errors apart by either.
        EXPECT_EQ(error.number(), 91);
        EXPECT_EQ(error.source(), QStringLiteral("Gelvarin.msgApaga"));
    }
}

} // namespace
} // namespace Marsolt::test
