/*
 * Builds the twelve-month gross revenue report from stored months and reads its table rows back by
 * their height on the page, so that layout and arithmetic are checked together. Month rows stand
 * 0.6 cm apart from 7.3, a subtotal comes 0.6 below its period's last month, and the next period
 * or the total 0.8 below the subtotal. A change of regime, or a change between months with and
 * without rows, closes a period. The tests call Construir before `linha`, which reads whatever
 * document the report holds at that moment.
 */
#include "reports/engine/testing/Conferencia.h"
#include "second/reports/RelatorioResReceitaBruta.h"
#include "second/reports/tests/RelatorioQvFixture.h"

namespace Jostra {
namespace {

using platform::Value;

class ReceitaBruta : public test::RelatorioQvFixture {
protected:
    // A month of the regime with exits of 1,00 to 5,00 in the five columns the report reads (ImpDevido,
    // which it does not read, 9,99).
    void mesComSaidas(std::int32_t numero, int ref, const Value& regime)
    {
        mes(numero, ref, regime);
        // The row total expected everywhere is 1 + 2 + 3 + 4 + 5 = 15,00; if ImpDevido were
        // counted it would be 24,99.
        saidas(numero, ref, {reais(100), reais(200), reais(999), reais(300), reais(400), reais(500)});
    }
    QStringList linha(int pagina, double y)
    {
        // Pages count from 1 in the tests and from 0 in the container; at() throws for a page that
        // was not made.
        return linhaEm(relatorio.documento().paginas().at(static_cast<std::size_t>(pagina - 1)), y);
    }

    RelatorioResReceitaBruta relatorio;
};

TEST_F(ReceitaBruta, ARegimeChangeClosesAPeriodAndTheTotalOpensPageTwo)
{
    const auto numero = declaracao();
    for (int m = 1; m <= 12; ++m) {
        mesComSaidas(numero, m, std::int32_t{m <= 6 ? 0 : 1});
    }
    relatorio.Construir(banco, numero);

    ASSERT_EQ(relatorio.documento().quantidadePaginas(), 2);
    EXPECT_EQ(relatorio.documento().titulo(), QStringLiteral("Relatório de Resumo da Receita Bruta"));
    EXPECT_EQ(relatorio.documento().tituloFila(), QStringLiteral("Resumo da Receita Bruta"));
    // Under ME the first two amounts are left blank, yet the row total of 15,00 still includes
    // their 1,00 and 2,00.
    EXPECT_EQ(linha(1, 7.3), Marsolt::test::texts({u"Janeiro", u"ME", u"", u"", u"3,00", u"4,00", u"5,00",
                                                   u"15,00", u"15,00"}));
    EXPECT_EQ(linha(1, 10.9), Marsolt::test::texts({u"Subtotal do Período", u"", u"", u"18,00", u"24,00",
                                                    u"30,00", u"90,00"}));
    // The last cell runs on across periods: six ME months give 90,00, and July's 15,00 makes
    // 105,00.
    EXPECT_EQ(linha(1, 11.7), Marsolt::test::texts({u"Julho", u"EPP-A", u"1,00", u"2,00", u"3,00", u"4,00",
                                                    u"5,00", u"15,00", u"105,00"}));
    EXPECT_EQ(linha(1, 14.7).value(8), QStringLiteral("180,00"));
    // Below this subtotal the total would stand at 15.3 + 0.8 = 16.1, which no longer fits, so it
    // moves to page 2.
    EXPECT_EQ(linha(1, 15.3), Marsolt::test::texts({u"Subtotal do Período", u"6,00", u"12,00", u"18,00",
                                                    u"24,00", u"30,00", u"90,00"}));
    // The total stands alone under page 2's full header, its taxed columns never blank.
    EXPECT_EQ(linha(2, 7.3),
              Marsolt::test::texts({u"Total", u"12,00", u"24,00", u"36,00", u"48,00", u"60,00", u"180,00"}));
    const QStringList pagina2 = Pradlin::test::textos(relatorio.documento().paginas()[1]);
    EXPECT_TRUE(pagina2.contains(QStringLiteral("Resumo da Receita Bruta")));
    EXPECT_TRUE(pagina2.contains(QStringLiteral("Página %%p de %%P")));
    EXPECT_FALSE(pagina2.contains(QStringLiteral("Dezembro")));
}

TEST_F(ReceitaBruta, OneRegimeAllYearIsOnePeriodOnOnePage)
{
    const auto numero = declaracao();
    for (int m = 1; m <= 12; ++m) {
        mesComSaidas(numero, m, std::int32_t{2});
    }
    relatorio.Construir(banco, numero);
    ASSERT_EQ(relatorio.documento().quantidadePaginas(), 1);
    EXPECT_EQ(linha(1, 13.9).value(0), QStringLiteral("Dezembro"));
    // Twelve months in one period end at 13.9, so one subtotal at 14.5 leaves the total at 15.3,
    // still on page 1.
    const QStringList subtotal = linha(1, 14.5);
    const QStringList total = linha(1, 15.3);
    EXPECT_EQ(subtotal.value(0), QStringLiteral("Subtotal do Período"));
    EXPECT_EQ(total.value(0), QStringLiteral("Total"));
    EXPECT_EQ(subtotal.mid(1), total.mid(1));
    EXPECT_EQ(total.value(6), QStringLiteral("180,00"));
    // The running sum is cell 8 of a month's row, but the total row has neither regime nor running
    // cell, so the same amount is its cell 6.
    EXPECT_EQ(linha(1, 13.9).value(8), total.value(6));
}

TEST_F(ReceitaBruta, MonthsWithoutTheirRowsFormTheirOwnBlankPeriod)
{
    const auto numero = declaracao();
    // March has its reference row but no exits: it counts as a month without a row.
    mes(numero, 3, std::int32_t{1});
    relatorio.Construir(banco, numero);
    ASSERT_EQ(relatorio.documento().quantidadePaginas(), 1);
    for (int m = 1; m <= 12; ++m) {
        // A blank month still has its nine cells: the name and eight empty texts.
        QStringList vazia{NomeDoMes(m)};
        for (int k = 1; k <= 8; ++k) {
            vazia << QString();
        }
        EXPECT_EQ(linha(1, 7.3 + 0.6 * (m - 1)), vazia) << m;
    }
    // The subtotal of a period without rows stays blank, while the total prints zeros.
    EXPECT_EQ(linha(1, 14.5), Marsolt::test::texts({u"Subtotal do Período", u"", u"", u"", u"", u"", u""}));
    EXPECT_EQ(linha(1, 15.3),
              Marsolt::test::texts({u"Total", u"0,00", u"0,00", u"0,00", u"0,00", u"0,00", u"0,00"}));
}

TEST_F(ReceitaBruta, AnEmptyRunBeforeTheFirstRowsAndAnUnknownRegimeSeparatePeriods)
{
    const auto numero = declaracao();
    mesComSaidas(numero, 2, std::int32_t{7});
    mesComSaidas(numero, 3, std::int32_t{1});
    relatorio.Construir(banco, numero);
    // January alone, then February under regime 7 (no name, amounts printed), then March on.
    EXPECT_EQ(linha(1, 7.9), Marsolt::test::texts({u"Subtotal do Período", u"", u"", u"", u"", u"", u""}));
    EXPECT_EQ(linha(1, 8.7), Marsolt::test::texts({u"Fevereiro", u"", u"1,00", u"2,00", u"3,00", u"4,00",
                                                   u"5,00", u"15,00", u"15,00"}));
    EXPECT_EQ(linha(1, 9.3).value(0), QStringLiteral("Subtotal do Período"));
    EXPECT_EQ(linha(1, 10.1).value(1), QStringLiteral("EPP-A"));
}

TEST_F(ReceitaBruta, AnUnknownDeclarationGivesNoPageAndASecondBuildStartsAfresh)
{
    const auto numero = declaracao();
    mesComSaidas(numero, 1, std::int32_t{1});
    relatorio.Construir(banco, numero);
    // Construir replaces the earlier result: sums carried over would show 30,00 as January's
    // running sum.
    relatorio.Construir(banco, numero);
    // January's period, then the empty run of February to December: the total goes to page 2.
    ASSERT_EQ(relatorio.documento().quantidadePaginas(), 2);
    EXPECT_EQ(linha(1, 7.3).value(8), QStringLiteral("15,00"));
    relatorio.Construir(banco, numero + 1);
    EXPECT_EQ(relatorio.documento().quantidadePaginas(), 0);
}

} // namespace
} // namespace Jostra
