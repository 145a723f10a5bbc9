/*
 * Checks the code rules by direct calls, with no page, window or database. Most tests walk a table
 * of cases and hold the results against fixed answers. Months travel as whole numbers, year times
 * 100 plus month, so that comparing two numbers compares two months; a month that cannot be read
 * is an empty optional. Many cases come in pairs one month apart, which pins the exact month in
 * which a rule changes.
 */
#include "editors/Orvanta/RegrasCFOP.h"
#include "platform/Texts.h"

#include <gtest/gtest.h>

namespace Orvanta {

namespace {

using platform::s;

} // namespace

TEST(RegrasCFOP, TypedCodesTakeTheirForms)
{
    // Each typed text goes through both formatters, and an empty expected text means that the form
    // cannot be made from it.
    struct Caso {
        const char16_t* digitado;
        const char16_t* atual;
        const char16_t* antigo;
    };
    // A dot can change the result: 111 has no current form, but 1.11 gives 0.111, its three digits
    // padded to four. Two dots, as in 1.99.1, suit the old form only. A comma, blank, letter or
    // apostrophe, and six digits, fail in both.
    const Caso casos[] = {
        {u"5101", u"5.101", u"5.10.1"}, {u"5.101", u"5.101", u"51.01"}, {u"0123", u"0.123", u"0.12.3"},
        {u"111", u"", u"1.11"},         {u"1.11", u"0.111", u"1.11"},   {u"1991", u"1.991", u"1.99.1"},
        {u"1.99.1", u"", u"1.99.1"},    {u"11.1", u"0.111", u"1.11"},   {u"51a1", u"", u""},
        {u"5,101", u"", u""},           {u"5 101", u"", u""},           {u"", u"", u""},
        {u"510123", u"", u""},          {u"5.1'0", u"", u""},
    };
    for (const Caso& caso : casos) {
        // Names the typed text in a failure, since all cases share the same two checks.
        SCOPED_TRACE(QString::fromUtf16(caso.digitado).toStdString());
        EXPECT_EQ(RegrasCFOP::FormataCFOP(s(caso.digitado)), s(caso.atual));
        EXPECT_EQ(RegrasCFOP::FormataCFOPAntigo(s(caso.digitado)), s(caso.antigo));
    }
    // A null value has to give an empty text, as the empty string does in the table.
    EXPECT_EQ(RegrasCFOP::FormataCFOP(platform::Value::null()), QString());
    EXPECT_EQ(RegrasCFOP::FormataCFOPAntigo(platform::Value::null()), QString());
    // The shape alone is not enough: 1.98.1 is built like 1.99.1 and still does not count as
    // subdivided.
    EXPECT_TRUE(RegrasCFOP::CFOPSubdividido(QStringLiteral("1.99.1")));
    EXPECT_FALSE(RegrasCFOP::CFOPSubdividido(QStringLiteral("1.99")));
    EXPECT_FALSE(RegrasCFOP::CFOPSubdividido(QStringLiteral("1.98.1")));
}

// Holds the first month of bands B to F and, for A, B, C and E, the last month as well. F, for
// one, begins with 200907, while 200906 is still E.
TEST(RegrasCFOP, TheBandsFallOnWholeMonths)
{
    EXPECT_EQ(faixaDe(200012), Faixa::A);
    EXPECT_EQ(faixaDe(200101), Faixa::B);
    EXPECT_EQ(faixaDe(200212), Faixa::B);
    EXPECT_EQ(faixaDe(200301), Faixa::C);
    EXPECT_EQ(faixaDe(200312), Faixa::C);
    EXPECT_EQ(faixaDe(200401), Faixa::D);
    EXPECT_EQ(faixaDe(200501), Faixa::E);
    EXPECT_EQ(faixaDe(200906), Faixa::E);
    EXPECT_EQ(faixaDe(200907), Faixa::F);
    // 2009 times 100 plus 3 gives 200903. The full date further down gives the same number, so its
    // day is passed over, and a blank text gives no month at all.
    EXPECT_EQ(anoMesDe(QStringLiteral("03/2009")), 200903);
    EXPECT_EQ(anoMesDe(QStringLiteral("07/2005 (JUL/DEZ)")), 200507) << "the semester after the month";
    EXPECT_EQ(anoMesDe(QStringLiteral("20/03/2009")), 200903);
    EXPECT_EQ(anoMesDe(QStringLiteral(" ")), std::nullopt);
}

// One case: whether the retained amounts are available to a code in a month written "mm/yyyy".
struct Retido {
    const char16_t* mes;
    const char16_t* codigo;
    bool disponivel;
};

class RetidoPorMes : public ::testing::TestWithParam<Retido> {};

TEST_P(RetidoPorMes, FollowTheTableOfItsMonth)
{
    const Retido& caso = GetParam();
    const auto mes = anoMesDe(s(caso.mes));
    // Stops the test here, because reading an empty optional in the next line would be undefined.
    ASSERT_TRUE(mes);
    // Derives the third argument from the month: 1 before 01/2002, 0 in that month, 2 after it. So
    // 12/2001 passes 1 and 11/2002 passes 2, and 5.12 is available in the first but not in the
    // second.
    const int refData = *mes < 200201 ? 1 : (*mes == 200201 ? 0 : 2);
    EXPECT_EQ(RegrasCFOP::retidoDisponivel(s(caso.codigo), mes, refData), caso.disponivel);
}

// Besides the months, the cases mark the edge of a range: in 03/2005 code 6.699 is available and
// 6.700 is not.
INSTANTIATE_TEST_SUITE_P(
    Cases, RetidoPorMes,
    ::testing::Values(Retido{u"06/2003", u"5.405", true}, Retido{u"06/2003", u"5.102", false},
                      Retido{u"06/2003", u"5.949", true}, Retido{u"06/2003", u"1.651", false},
                      Retido{u"03/2005", u"1.651", true}, Retido{u"03/2005", u"6.699", true},
                      Retido{u"03/2005", u"6.700", false}, Retido{u"05/2008", u"5.360", true},
                      Retido{u"10/2007", u"5.360", false}, Retido{u"12/2009", u"5.360", true},
                      Retido{u"12/2009", u"1.410", true}, Retido{u"12/2009", u"2.949", true},
                      Retido{u"12/2009", u"5.102", false}, Retido{u"11/2002", u"1.99.1", true},
                      Retido{u"11/2002", u"5.71", true}, Retido{u"11/2002", u"2.96", true},
                      Retido{u"11/2002", u"5.12", false}, Retido{u"12/2001", u"5.12", true},
                      Retido{u"12/2001", u"7.101", true},
                      // The boundary months.
                      Retido{u"12/2002", u"5.405", false}, Retido{u"01/2003", u"5.405", true},
                      Retido{u"12/2003", u"5.651", false}, Retido{u"01/2004", u"5.651", true},
                      Retido{u"12/2007", u"6.360", false}, Retido{u"01/2008", u"6.360", true},
                      Retido{u"06/2009", u"1.360", true}, Retido{u"07/2009", u"1.360", true}));

// A letter in the code spoils the numeric comparison, so 5.4x5 fails, while 5.9x passes because
// its first characters are enough. An empty month is allowed and still gives an answer: 5.71 is
// available, 5.101 is not.
TEST(RegrasCFOP, ACodeThatIsNoNumberFailsTheRangesAndWithoutAMonthTheOldestRuleHolds)
{
    EXPECT_FALSE(RegrasCFOP::retidoDisponivel(QStringLiteral("5.4x5"), 200506, 2));
    EXPECT_TRUE(RegrasCFOP::retidoDisponivel(QStringLiteral("5.9x"), 200506, 2))
        << "the prefix test still holds";
    EXPECT_TRUE(RegrasCFOP::retidoDisponivel(QStringLiteral("5.71"), std::nullopt, 0));
    EXPECT_FALSE(RegrasCFOP::retidoDisponivel(QStringLiteral("5.101"), std::nullopt, 0));
}

TEST(RegrasCFOP, CodesOfLaterMonthsAreRefusedBeforeTheirMonthWithTheTextAsTyped)
{
    using R = RegrasCFOP::Regra;
    struct Caso {
        R regra;
        const char16_t* texto;
        int mes;
        const char16_t* mensagem; // nullptr: accepted
    };
    // The message repeats the text as passed, so 1934 and 5360 appear without a dot. A rule judges
    // only its own codes: R4 lets 6.360 pass in 200712, although R5 still refuses it in 200804.
    const Caso casos[] = {
        {R::R1, u"5.504", 200606,
         u"O CFOP 5.504 só pode ser utilizado para referência maior ou igual a 07/2006"},
        {R::R1, u"5.504", 200607, nullptr},
        {R::R2, u"1934", 201006,
         u"O CFOP 1934 só pode ser utilizado para referência maior ou igual a 07/2010"},
        {R::R2, u"6.934", 201007, nullptr},
        {R::R3, u"3.128", 201012,
         u"O CFOP 3.128 só pode ser utilizado para referência maior ou igual a 01/2011"},
        {R::R4, u"5360", 200712,
         u"O CFOP 5360 só pode ser utilizado para referência maior ou igual a 01/2008"},
        {R::R4, u"5360", 200801, nullptr},
        {R::R4, u"6.360", 200712, nullptr},
        {R::R5, u"6.360", 200804,
         u"O CFOP 6.360 só pode ser utilizado para referência maior ou igual a 05/2008"},
        {R::R6, u"7.667", 200906,
         u"O CFOP 7.667 só pode ser utilizado para referência maior ou igual a 07/2009"},
        {R::R6, u"5.101", 200001, nullptr},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(QString::fromUtf16(caso.texto).toStdString());
        const auto recusa = RegrasCFOP::recusaPorMes(caso.regra, s(caso.texto), caso.mes);
        // The null check comes first, so that s() is called only where there is a message to
        // convert.
        if (caso.mensagem == nullptr) {
            EXPECT_FALSE(recusa);
        } else {
            EXPECT_EQ(recusa, std::optional<QString>(s(caso.mensagem)));
        }
    }
}

// The current codes depend on the month: 1.651 is refused in 200312 and allowed from 200401. The
// old codes are judged without one, and the first digit matters there: 1.96 is allowed, 2.96 is
// not.
TEST(RegrasCFOP, VardenoStTakesOnlyItsRanges)
{
    EXPECT_TRUE(RegrasCFOP::permitidoVardenoST(QStringLiteral("5.401"), 200306));
    EXPECT_TRUE(RegrasCFOP::permitidoVardenoST(QStringLiteral("1.949"), 200306));
    EXPECT_FALSE(RegrasCFOP::permitidoVardenoST(QStringLiteral("1.651"), 200312));
    EXPECT_TRUE(RegrasCFOP::permitidoVardenoST(QStringLiteral("1.651"), 200401));
    EXPECT_FALSE(RegrasCFOP::permitidoVardenoST(QStringLiteral("1.101"), 200401));
    EXPECT_FALSE(RegrasCFOP::permitidoVardenoST(QStringLiteral("5.950"), 200401));
    EXPECT_TRUE(RegrasCFOP::permitidoVardenoSTAntigo(QStringLiteral("1.71")));
    EXPECT_TRUE(RegrasCFOP::permitidoVardenoSTAntigo(QStringLiteral("1.96")));
    EXPECT_TRUE(RegrasCFOP::permitidoVardenoSTAntigo(QStringLiteral("6.99.1")));
    EXPECT_FALSE(RegrasCFOP::permitidoVardenoSTAntigo(QStringLiteral("2.96")));
    EXPECT_FALSE(RegrasCFOP::permitidoVardenoSTAntigo(QStringLiteral("1.11")));
}

// An empty reason means that the code is not disabled. Since mensagemDoMotivo answers an empty
// reason with the same text as reason 1, a caller has to look at the reason itself before it shows
// the message.
TEST(RegrasCFOP, DisabledCodesHaveTheirReasons)
{
    EXPECT_EQ(RegrasCFOP::motivoDesabilitado(QStringLiteral("1.602")), QStringLiteral("2"));
    EXPECT_EQ(RegrasCFOP::motivoDesabilitado(QStringLiteral("5.110")), QStringLiteral("8"));
    EXPECT_EQ(RegrasCFOP::motivoDesabilitado(QStringLiteral("5.101")), QString());
    EXPECT_EQ(RegrasCFOP::mensagemDoMotivo(QStringLiteral("1")), QStringLiteral("CFOP inválido."));
    EXPECT_EQ(RegrasCFOP::mensagemDoMotivo(QString()), QStringLiteral("CFOP inválido."));
    EXPECT_EQ(RegrasCFOP::mensagemDoMotivo(QStringLiteral("6")),
              QStringLiteral("O CFOP 5.109 está indisponível (vide Manual QOR)."));
}

} // namespace Orvanta
