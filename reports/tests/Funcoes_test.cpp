/*
 * Checks the conversions and fixed formats the reports use for database values, and the heading of
 * a TORLU code group. The conversion tests need no data, while the heading tests query the
 * database of the shared report fixture. Failed conversions are compared by error number.
 */
#include "platform/Error.h"
#include "reports/Funcoes.h"
#include "reports/tests/RelatorioFixture.h"

#include <functional>

namespace Pelmar {
namespace {

using platform::Currency;
using platform::Value;

TEST(Conversores, NullGivesTheEmptyValueOfEachType)
{
    const Value nulo = Value::null();
    EXPECT_EQ(NuloParaTexto(nulo), QString());
    EXPECT_EQ(NuloParaLong(nulo), 0);
    EXPECT_EQ(NuloParaMoeda(nulo), Currency());
    // Null becomes the run time's zero date, not an invalid one, so formatting it prints
    // 30/12/1899 instead of a blank.
    EXPECT_EQ(NuloParaData(nulo), QDateTime(QDate(1899, 12, 30), QTime(0, 0)));
    EXPECT_EQ(FormatarData(NuloParaData(nulo)), QStringLiteral("30/12/1899"));
    EXPECT_FALSE(NuloParaBooleano(nulo));
}

TEST(Conversores, OtherValuesTakeTheRunTimesConversion)
{
    // Halves go to the even neighbour, whatever the number's type.
    EXPECT_EQ(NuloParaLong(Value(2.5)), 2);
    // Together with 2.5 giving 2, this rules out both truncation and always rounding halves up.
    EXPECT_EQ(NuloParaLong(Value(3.5)), 4);
    // The raw value counts ten-thousandths, so 25000 is 2.5 and rounds to 2 like the
    // floating-point number.
    EXPECT_EQ(NuloParaLong(Value(Currency::fromRaw(25000))), 2);
    EXPECT_EQ(NuloParaLong(Value(QStringLiteral("7"))), 7);
    EXPECT_EQ(NuloParaTexto(Value(12.5)), QStringLiteral("12,5"));
    // Text is read in the Brazilian form, where the point groups thousands and the comma starts
    // the decimals: 1.234,56 is 123456 cents.
    EXPECT_EQ(NuloParaMoeda(Value(QStringLiteral("1.234,56"))), Currency::fromCents(123456));
    EXPECT_EQ(NuloParaData(Value(QDate(2013, 3, 5))).date(), QDate(2013, 3, 5));
    EXPECT_TRUE(NuloParaBooleano(Value(true)));
    EXPECT_FALSE(NuloParaBooleano(Value(std::int32_t{0})));
    // Empty is not Null: it converts as the run time converts it.
    EXPECT_EQ(NuloParaTexto(Value()), QString());
    EXPECT_EQ(NuloParaLong(Value()), 0);
}

TEST(Conversores, AValueThatDoesNotConvertRaisesToTheReport)
{
    // The conversions are wrapped in functions so that they run inside the try block below and not
    // while the table is built. 3e10 is a proper number but too large for a Long, so it gives
    // Overflow where unreadable text gives TypeMismatch.
    const struct {
        const char* caso;
        std::function<void()> conversao;
        int numero;
    } casos[] = {
        {"text to Long", [] { NuloParaLong(Value(QStringLiteral("abc"))); }, platform::errc::TypeMismatch},
        {"text to date", [] { NuloParaData(Value(QStringLiteral("abc"))); }, platform::errc::TypeMismatch},
        {"text to money", [] { NuloParaMoeda(Value(QStringLiteral("abc"))); }, platform::errc::TypeMismatch},
        {"beyond a Long", [] { NuloParaLong(Value(3e10)); }, platform::errc::Overflow},
    };
    for (const auto& caso : casos) {
        try {
            caso.conversao();
            // Reached only when nothing was thrown. It records the failure without ending the
            // loop, so the remaining cases still run.
            ADD_FAILURE() << caso.caso << ": no error";
        } catch (const platform::Error& erro) {
            EXPECT_EQ(erro.number(), caso.numero) << caso.caso;
        }
    }
}

TEST(Conversores, ReportAmountsAndDatesHaveTheirFixedForms)
{
    EXPECT_EQ(FormatarMoeda(Currency::fromCents(123450)), QStringLiteral("1.234,50"));
    EXPECT_EQ(FormatarMoeda(Currency()), QStringLiteral("0,00"));
    // The time of day is dropped, and day and month are padded to two digits.
    EXPECT_EQ(FormatarData(QDateTime(QDate(2013, 3, 5), QTime(10, 30))), QStringLiteral("05/03/2013"));
}

using CabecalhoTORLU = test::RelatorioFixture;

TEST_F(CabecalhoTORLU, GivesTheGroupsHeadingWithoutOneFinalPoint)
{
    // The heading joins the code and its description, and the point that closes the description is
    // removed.
    EXPECT_EQ(CabecalhoCodigoTORLU(banco, QStringLiteral("1")),
              QStringLiteral("Código 1 - Compras de produtores"));
    // Two final points lose only one.
    EXPECT_EQ(CabecalhoCodigoTORLU(banco, QStringLiteral("2")),
              QStringLiteral("Código 2 - Vendas fora do estabelecimento."));
}

TEST_F(CabecalhoTORLU, AGroupWithoutCodesGivesAnEmptyHeading)
{
    // A group with no codes is not an error: the caller gets an empty text and no "Código" prefix.
    EXPECT_EQ(CabecalhoCodigoTORLU(banco, QStringLiteral("3")), QString());
    // The group is a value, never part of the query.
    EXPECT_EQ(CabecalhoCodigoTORLU(banco, QStringLiteral("1' OR '1'='1")), QString());
}

} // namespace
} // namespace Pelmar
