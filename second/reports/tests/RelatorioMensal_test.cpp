/*
 * Checks the three monthly reports: entries, exits and the summary of declared tax, each with a
 * row for every month of the year on one page. The tests insert a declaration, a reference row per
 * month with its tax regime, and the amounts of entries and exits; they then build the report and
 * compare whole rows of cells. A row is found by its height alone, through linhaDoMes and the
 * fixture's linhaEm. The shared rules are that a month without its rows shows its name alone, and
 * that the ME regime blanks the taxed exits.
 */
#include "reports/engine/testing/Conferencia.h"
#include "reports/engine/testing/ElementDump.h"
#include "second/reports/RelatorioMensal.h"
#include "second/reports/tests/RelatorioQvFixture.h"

#include <QDate>
#include <QTime>
#include <vector>

namespace Jostra {
namespace {

using platform::Value;

// Where the row of a month stands: January at 7.1, each month 0.6 below the last.
double linhaDoMes(int mes)
{
    // March stands at 7.1 + 0.6 * 2 = 8.3 and December at 13.7, measured from the top margin. If
    // the report's row height changes, each lookup by month comes back empty until this follows.
    return 7.1 + 0.6 * (mes - 1);
}

class Mensal : public test::RelatorioQvFixture {
protected:
    QStringList linha(const RelatorioMensal& relatorio, int mes)
    {
        // at(0) requires a page, so tests assert the page count before they read rows.
        return linhaEm(relatorio.documento().paginas().at(0), linhaDoMes(mes));
    }
    // A month's row of `colunas` cells with its name alone.
    static QStringList vazia(int mes, int colunas)
    {
        // The empty cells count: the report places a text for each column even when it has nothing
        // to print, and linhaEm returns those too. For February and five columns this gives the
        // name and four empty strings.
        QStringList todas{NomeDoMes(mes)};
        for (int i = 1; i < colunas; ++i) {
            todas << QString();
        }
        return todas;
    }
    static QStringList celulas(const std::vector<const char16_t*>& textos)
    {
        QStringList todas;
        for (const char16_t* texto : textos) {
            todas << QString::fromUtf16(texto);
        }
        return todas;
    }
};

TEST_F(Mensal, EntriesPrintEveryMonthAndAMonthWithoutItsRowsByItsNameAlone)
{
    const auto numero = declaracao();
    mes(numero, 1, std::int32_t{1});
    entradas(numero, 1, {reais(123456), reais(-2050), reais(1050)});
    // A reference row without its entries row, and a month whose regime is Null with Null amounts.
    mes(numero, 2, std::int32_t{2});
    mes(numero, 3, Value::null());
    // The empty list is padded with Nulls by the fixture, so the row exists without amounts. That
    // is what parts March from February: a row of Nulls prints zeros, a missing row prints
    // nothing. The Null regime prints as ME.
    entradas(numero, 3, {});
    RelatorioEntradas relatorio;
    relatorio.Construir(banco, numero);

    ASSERT_EQ(relatorio.documento().quantidadePaginas(), 1);
    EXPECT_EQ(relatorio.documento().titulo(), QStringLiteral("Relatório de Entradas"));
    EXPECT_EQ(relatorio.documento().tituloFila(), QStringLiteral("Entradas"));
    EXPECT_EQ(linha(relatorio, 1), celulas({u"Janeiro", u"EPP-A", u"1.234,56", u"-20,50", u"10,50"}));
    EXPECT_EQ(linha(relatorio, 2), vazia(2, 5));
    EXPECT_EQ(linha(relatorio, 3), celulas({u"Março", u"ME", u"0,00", u"0,00", u"0,00"}));
    // These months have no reference row at all and must look just like February, which has one
    // but no entries.
    for (int m = 4; m <= 12; ++m) {
        EXPECT_EQ(linha(relatorio, m), vazia(m, 5)) << m;
    }
}

TEST_F(Mensal, ExitsUnderMeBlankOnlyTheTaxedCells)
{
    const auto numero = declaracao();
    // The order is that of the columns in the fixture's insert: the first three amounts are the
    // ones ME blanks, the last three are the untaxed sales and TribIss, which print under any
    // regime.
    const QList<Value> valores{reais(100), reais(200), reais(300), reais(400), reais(500), reais(600)};
    const struct {
        int mes;
        Value regime;
        std::vector<const char16_t*> esperadas;
    } casos[] = {
        {1, std::int32_t{0}, {u"Janeiro", u"ME", u"", u"", u"", u"4,00", u"5,00", u"6,00"}},
        {2, Value::null(), {u"Fevereiro", u"ME", u"", u"", u"", u"4,00", u"5,00", u"6,00"}},
        {3, std::int32_t{1}, {u"Março", u"EPP-A", u"1,00", u"2,00", u"3,00", u"4,00", u"5,00", u"6,00"}},
        {4, std::int32_t{2}, {u"Abril", u"EPP-B", u"1,00", u"2,00", u"3,00", u"4,00", u"5,00", u"6,00"}},
        // Only ME blanks them: an unknown regime prints no name and every amount.
        {5, std::int32_t{3}, {u"Maio", u"", u"1,00", u"2,00", u"3,00", u"4,00", u"5,00", u"6,00"}},
    };
    for (const auto& caso : casos) {
        mes(numero, caso.mes, caso.regime);
        saidas(numero, caso.mes, valores);
    }
    RelatorioSaidas relatorio;
    relatorio.Construir(banco, numero);
    ASSERT_EQ(relatorio.documento().quantidadePaginas(), 1);
    for (const auto& caso : casos) {
        EXPECT_EQ(linha(relatorio, caso.mes), celulas(caso.esperadas)) << caso.mes;
    }
    // June got no rows, so it shows that all eight cells are still placed, seven of them empty.
    EXPECT_EQ(linha(relatorio, 6), vazia(6, 8));
}

TEST_F(Mensal, TheRowOfAMonthOfExits)
{
    const auto numero = declaracao();
    mes(numero, 4, std::int32_t{1});
    saidas(numero, 4, {reais(100000), reais(2000), reais(300), reais(40), reais(5), reais(123456789)});
    RelatorioSaidas relatorio;
    relatorio.Construir(banco, numero);

    // The dump is taken relative to the left margin and April's height, so the elements of that
    // row have a top of 0. The subtraction can leave a tiny negative remainder that is written as
    // -0, which is why both forms are accepted.
    QStringList abril;
    for (const QString& linha :
         Pradlin::test::descreverPagina(relatorio.documento().paginas()[0], QPointF(0, linhaDoMes(4)))) {
        if (linha.split(u' ').value(2) == u"0" || linha.split(u' ').value(2) == u"-0") {
            abril << linha;
        }
    }
    EXPECT_TRUE(confereGolden(abril, QStringLiteral("linha_saidas.txt")));
}

TEST_F(Mensal, TheTaxSummaryAddsBothTaxesWhateverTheRegime)
{
    const auto numero = declaracao();
    // The last cell adds the tax on acquisitions and the tax due: 10,50 + 20,00 = 30,50. Under ME
    // the three cells of exits are blank, yet the 20,00 still counts in the sum. The first amount
    // of entries is not printed in this report, and regime 5 has no name but blanks nothing.
    const struct {
        int mes;
        Value regime;
        QList<Value> entradas;
        QList<Value> saidas;
        std::vector<const char16_t*> esperadas;
    } casos[] = {
        {1,
         std::int32_t{1},
         {reais(0), reais(700), reais(1050)},
         {reais(100), reais(200), reais(2000)},
         {u"Janeiro", u"EPP-A", u"7,00", u"10,50", u"1,00", u"2,00", u"20,00", u"30,50"}},
        {2,
         std::int32_t{0},
         {reais(0), reais(700), reais(1050)},
         {reais(100), reais(200), reais(2000)},
         {u"Fevereiro", u"ME", u"7,00", u"10,50", u"", u"", u"", u"30,50"}},
        {3,
         std::int32_t{5},
         {reais(0), reais(700), reais(1050)},
         {reais(100), reais(200), reais(2000)},
         {u"Março", u"", u"7,00", u"10,50", u"1,00", u"2,00", u"20,00", u"30,50"}},
    };
    for (const auto& caso : casos) {
        mes(numero, caso.mes, caso.regime);
        entradas(numero, caso.mes, caso.entradas);
        saidas(numero, caso.mes, caso.saidas);
    }
    // Null amounts print as zero; a month missing either value row prints its name alone.
    mes(numero, 4, std::int32_t{2});
    entradas(numero, 4, {});
    saidas(numero, 4, {});
    // May has entries but no exits; the summary needs both rows, so it is expected to be as empty
    // as the months after it.
    mes(numero, 5, std::int32_t{1});
    entradas(numero, 5, {reais(100), reais(100), reais(100)});
    RelatorioResImpostoDecl relatorio;
    relatorio.Construir(banco, numero);

    ASSERT_EQ(relatorio.documento().quantidadePaginas(), 1);
    EXPECT_EQ(relatorio.documento().titulo(), QStringLiteral("Relatório de Resumo do Imposto Declarado"));
    EXPECT_EQ(relatorio.documento().tituloFila(), QStringLiteral("Resumo do Imposto Declarado"));
    for (const auto& caso : casos) {
        EXPECT_EQ(linha(relatorio, caso.mes), celulas(caso.esperadas)) << caso.mes;
    }
    EXPECT_EQ(linha(relatorio, 4),
              celulas({u"Abril", u"EPP-B", u"0,00", u"0,00", u"0,00", u"0,00", u"0,00", u"0,00"}));
    for (int m = 5; m <= 12; ++m) {
        EXPECT_EQ(linha(relatorio, m), vazia(m, 8)) << m;
    }
}

TEST_F(Mensal, EachDesignHasItsOwnColumnHeadings)
{
    // A declaration without any month is enough, since the headings do not depend on the rows.
    const auto numero = declaracao();
    RelatorioEntradas entradas;
    RelatorioResImpostoDecl resumo;
    entradas.Construir(banco, numero);
    resumo.Construir(banco, numero);
    // The headings are the multi-line texts between the taxpayer block and the first row.
    const auto titulos = [](const Pradlin::Pagina& pagina) {
        QStringList linhas;
        for (const QString& linha : Pradlin::test::descreverPagina(pagina)) {
            const QStringList partes = linha.split(u' ');
            // The third field of a dumped line is the element's top; the band starts at the
            // headings and stops short of January at 7.1.
            const double y = partes.value(2).toDouble();
            if (y >= 5.9 && y < 7.1) {
                linhas << linha;
            }
        }
        return linhas;
    };
    EXPECT_TRUE(
        confereGolden(titulos(entradas.documento().paginas()[0]), QStringLiteral("titulos_entradas.txt")));
    EXPECT_TRUE(
        confereGolden(titulos(resumo.documento().paginas()[0]), QStringLiteral("titulos_resumo.txt")));
}

TEST_F(Mensal, AnUnknownDeclarationGivesNoPageAndASecondBuildOnePage)
{
    const auto numero = declaracao();
    mes(numero, 1, std::int32_t{1});
    // The helper saidas() has to be called before the report of the same name is declared below,
    // because the local variable hides it from there on.
    saidas(numero, 1, {reais(100)});
    RelatorioSaidas saidas;
    saidas.Construir(banco, numero);
    // Building twice must replace the page, not add one, and must not add the amounts up: the cell
    // stays 1,00 and does not become 2,00.
    saidas.Construir(banco, numero);
    EXPECT_EQ(saidas.documento().quantidadePaginas(), 1);
    // Index 2 is the first amount, after the month's name and the regime.
    EXPECT_EQ(linha(saidas, 1).value(2), QStringLiteral("1,00"));

    RelatorioEntradas entradas;
    entradas.Construir(banco, numero);
    // The declaration just inserted is the latest, so the next number belongs to none.
    entradas.Construir(banco, numero + 1);
    EXPECT_EQ(entradas.documento().quantidadePaginas(), 0);
    EXPECT_EQ(entradas.documento().titulo(), QStringLiteral("Relatório de Entradas"));
}

TEST_F(Mensal, SavedAsPdfEachReadsBackItsTitleTaxpayerAndMonths)
{
    const auto numero = declaracao();
    mes(numero, 1, std::int32_t{1});
    // The single amounts go to the first column of each table and the others stay Null. The rows
    // must be inserted before the reports below, whose names hide the helpers.
    entradas(numero, 1, {reais(123456)});
    saidas(numero, 1, {reais(654321)});
    RelatorioEntradas entradas;
    RelatorioSaidas saidas;
    RelatorioResImpostoDecl resumo;
    // The reports are built through a pointer to their common base. The summary also prints the
    // first amount of exits, so it shares 6.543,21 with the exits report.
    const struct {
        RelatorioMensal* relatorio;
        const char16_t* titulo;
        const char16_t* valor;
    } casos[] = {{&entradas, u"Entradas", u"1.234,56"},
                 {&saidas, u"Saídas", u"6.543,21"},
                 {&resumo, u"Resumo do Imposto Declarado", u"6.543,21"}};
    for (const auto& caso : casos) {
        caso.relatorio->Construir(banco, numero);
        // The title names the file, so the three reports do not overwrite one another.
        const QString pdf = env.path(QString::fromUtf16(caso.titulo) + QStringLiteral(".pdf"));
        caso.relatorio->documento().SalvarComoPdf(pdf);
        EXPECT_EQ(Pradlin::test::paginasDoPdf(pdf), 1);
        const QString texto = Pradlin::test::textoDoPdf(pdf);
        QStringList esperados{QString::fromUtf16(caso.titulo),
                              QString::fromUtf16(caso.valor),
                              QStringLiteral("Comércio de Teste Ltda."),
                              Ie,
                              QStringLiteral("11.222.333/0001-81"),
                              QStringLiteral("4711-3/02"),
                              QStringLiteral("Normal"),
                              QStringLiteral("2002"),
                              QStringLiteral("Página 1 de 1")};
        // All twelve names are expected although January alone has rows.
        for (int m = 1; m <= 12; ++m) {
            esperados << NomeDoMes(m);
        }
        for (const QString& esperado : esperados) {
            EXPECT_TRUE(texto.contains(esperado))
                << QString::fromUtf16(caso.titulo).toStdString() << ": " << esperado.toStdString() << " in\n"
                << texto.toStdString();
        }
    }
}

TEST_F(Mensal, TheFirstPageOfExitsLooksAsCheckedIn)
{
    const auto numero = declaracao(std::int32_t{1}, std::int32_t{2002}, true, ChaveInterna);
    // m % 3 runs 1, 2, 0, 1, 2, 0, so the image shows EPP-A, EPP-B and ME twice each, with March
    // and June blanking their taxed cells. The first amount grows from 1.000,00 to 6.000,00, the
    // fourth is Null, and July to December stay empty.
    for (int m = 1; m <= 6; ++m) {
        mes(numero, m, std::int32_t{m % 3});
        saidas(numero, m,
               {reais(100000 * m), reais(2050), reais(999), Value::null(), reais(1), reais(123456789)});
    }
    RelatorioSaidas relatorio;
    relatorio.Construir(banco, numero);
    // A fixed time of generation keeps the picture equal between runs.
    const QImage pagina =
        imagemDaPagina(relatorio.documento(), 1, QDateTime(QDate(2002, 3, 5), QTime(14, 30, 15)));
    EXPECT_TRUE(Pradlin::test::confereImagem(pagina, golden(QStringLiteral("saidas_pagina1.png"))));
}

} // namespace
} // namespace Jostra
