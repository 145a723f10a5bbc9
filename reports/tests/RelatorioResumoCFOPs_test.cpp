/*
 * Builds the summary of CFOPs for exits and for entries and checks its rows, page breaks and
 * column grid. The layout depends on the reference month: a declaration of 2001 gets seven
 * columns, one of December 2002 eight columns with the old codes, and those of 2003 the new codes.
 * The tests therefore make the declaration through declaracaoDe, which also sets the current
 * reference, then add code lines and call Construir. That call also fills a summary table in the
 * database, which one test reads directly.
 */
#include "platform/ContextKeys.h"
#include "platform/Settings.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "reports/RelatorioResumoCFOPs.h"
#include "reports/engine/testing/ElementDump.h"
#include "reports/tests/RelatorioFixture.h"

#include <QRegularExpression>
#include <cmath>

namespace Pelmar {
namespace {

using platform::Value;

class ResumoCFOPs : public test::RelatorioFixture {
protected:
    // A declaration of that reference month, which is also the current reference.
    std::int32_t declaracaoDe(int mes, int ano)
    {
        // The reference is stored as two-digit month and year, so (3, 2003) becomes 03/2003.
        // Setting and declaration are written together so that they name the same month.
        platform::Settings::write(platform::context::RefAtual,
                                  QStringLiteral("%1/%2").arg(mes, 2, 10, QChar(u'0')).arg(ano));
        return declaracao(std::int32_t{1}, QStringLiteral("01"), QDate(ano, mes, 20), Value::null(), true,
                          Autenticacao);
    }

    // Exits of 2003 whose summary has `linhas` rows: the three sections, the total and the line of sales
    // with its codes 5.101 on.
    std::int32_t comLinhas(int linhas)
    {
        const std::int32_t nro = declaracaoDe(3, 2003);
        // Five rows are there besides the codes, so 14 rows need nine codes, 5.101 to 5.109. The
        // count should be 6 or more, because without a code the line of sales is missing too and
        // four rows remain.
        for (int n = 1; n <= linhas - 5; ++n) {
            linhaCFOP(nro, QStringLiteral("5.1%1").arg(n, 2, 10, QChar(u'0')));
        }
        return nro;
    }

    const Pradlin::Pagina& pagina(const RelatorioResumoCFOPs& relatorio, int numero) const
    {
        // Takes the report as an argument because the fixture holds two of them. Page numbers
        // count from 1.
        return relatorio.documento().paginas()[static_cast<std::size_t>(numero - 1)];
    }

    // The dump lines of page `numero` from the first that holds `de` (less `antes` lines) on, `quantas`.
    QStringList trecho(const RelatorioResumoCFOPs& relatorio, int numero, const QString& de, int antes,
                       int quantas) const
    {
        const QStringList linhas = Pradlin::test::descreverPagina(pagina(relatorio, numero));
        // The text is escaped because codes contain a dot, which would otherwise match any
        // character. The quotes make it match a whole text, and the .* on both sides are needed
        // because the list search matches entire lines.
        const auto inicio = linhas.indexOf(
            QRegularExpression(QStringLiteral(".*\"%1\".*").arg(QRegularExpression::escape(de))));
        // A text that is not found gives an empty list. `antes` takes in elements drawn just
        // before the text, and must not be larger than the number of lines above it.
        return inicio < 0 ? QStringList() : linhas.mid(inicio - antes, quantas);
    }

    // The tops of the summary rows of a page: the boxes of the first cell, 5,5 wide and 0,6 high.
    QList<double> topos(const RelatorioResumoCFOPs& relatorio, int numero) const
    {
        QList<double> todos;
        const Pradlin::Pagina& essa = pagina(relatorio, numero);
        for (const Pradlin::Elemento& elemento : essa.elementos()) {
            // Rows are recognised by their font: the summary has one Courier New text in each row,
            // that of the first cell.
            if (const auto* texto = std::get_if<Pradlin::Texto>(&elemento);
                texto && texto->strFonte == u"Courier New") {
                // Rounding to four decimals removes the noise of the subtraction, so a top such as
                // 8.2999999 compares equal to 8.3.
                todos << std::round((texto->dblY - essa.formato().MargemSuperior) * 10000) / 10000;
            }
        }
        return todos;
    }

    // One report for exits, CFOP groups 5 to 7, and one for entries, groups 1 to 3. Both can be
    // built from the same declaration.
    RelatorioResumoCFOPsSai saidas;
    RelatorioResumoCFOPsEnt entradas;
};

TEST_F(ResumoCFOPs, FourteenFifteenAndTwentyEightRowsGiveOneTwoAndTwoPages)
{
    struct Caso {
        int linhas;
        int paginas;
        int naUltima;
    };
    // A page holds 14 rows, so 14 just fill one, 15 leave a single row for the second and 28 fill
    // two.
    for (const Caso caso : {Caso{14, 1, 14}, Caso{15, 2, 1}, Caso{28, 2, 14}}) {
        // Removes the code lines of the case before, so that the new count starts from none.
        banco->execute(QStringLiteral(R"(DELETE FROM "tblDetalhesCFOPs")"));
        const std::int32_t nro = comLinhas(caso.linhas);
        saidas.Construir(banco, Ie, nro);
        ASSERT_EQ(saidas.documento().quantidadePaginas(), caso.paginas) << caso.linhas;
        const QList<double> ultima = topos(saidas, caso.paginas);
        EXPECT_EQ(ultima.size(), caso.naUltima) << caso.linhas;
        EXPECT_DOUBLE_EQ(ultima.first(), 7.7);
        // The 14th row stands at 7.7 + 13 × 0.6 = 15.5. Page 1 is full in all three cases.
        EXPECT_DOUBLE_EQ(topos(saidas, 1).last(), 15.5);
        for (int n = 1; n <= caso.paginas; ++n) {
            const QStringList textos = RelatorioFixture::textos(pagina(saidas, n));
            EXPECT_EQ(textos.count(QStringLiteral("CÓDIGOS FISCAIS")), 1);
            EXPECT_EQ(textos.count(QStringLiteral("Página %%p de %%P")), 1);
        }
    }
}

TEST_F(ResumoCFOPs, WithoutCodesOnePageOfSectionsAndAZeroTotal)
{
    const std::int32_t nro = declaracaoDe(1, 2003);
    saidas.Construir(banco, Ie, nro);
    ASSERT_EQ(saidas.documento().quantidadePaginas(), 1);
    EXPECT_EQ(saidas.documento().titulo(),
              QStringLiteral(
                  "Relatório de Resumo dos CFOPs para as Operações / Prestações de Saída (Grupos 5, 6 e 7)"));
    EXPECT_EQ(saidas.documento().tituloFila(), QStringLiteral("Resumo CFOPs Oper. Saída"));
    // Three sections and the total, 0.6 apart. The line of sales is left out when it has no codes.
    EXPECT_EQ(topos(saidas, 1), (QList<double>{7.7, 8.3, 8.9, 9.5}));
    // The eight-column grid and the total row, under the frame's header.
    EXPECT_TRUE(confereGolden(trecho(saidas, 1, QStringLiteral("CÓDIGOS FISCAIS"), 1, 26),
                              QStringLiteral("resumo_grade_oito.txt")));
    // The leading space belongs to the text of the cell, and the search needs it to match.
    EXPECT_TRUE(confereGolden(trecho(saidas, 1, QStringLiteral(" Total"), 1, 20),
                              QStringLiteral("resumo_total_oito.txt")));
}

TEST_F(ResumoCFOPs, ADeclarationOf2001HasTheSevenColumnGrid)
{
    const std::int32_t nro = declaracaoDe(6, 2001);
    // The amounts that are set all differ, 1,00 and 6,00 to 9,00, so a value in the wrong column
    // would change the golden text.
    linhaCFOP(nro, QStringLiteral("5.12"),
              {Value(platform::Currency::fromCents(100)), Value::null(), Value::null(), Value::null(),
               Value::null(), Value(platform::Currency::fromCents(600)),
               Value(platform::Currency::fromCents(700)), Value(platform::Currency::fromCents(800)),
               Value(platform::Currency::fromCents(900))});
    saidas.Construir(banco, Ie, nro);
    EXPECT_TRUE(confereGolden(trecho(saidas, 1, QStringLiteral("CÓDIGOS FISCAIS"), 1, 22),
                              QStringLiteral("resumo_grade_sete.txt")));
    // The detail row: its code at the right of the first cell, the withheld tax in column 6 and the other
    // taxes in column 7.
    EXPECT_TRUE(confereGolden(trecho(saidas, 1, QStringLiteral("5.12"), 3, 18),
                              QStringLiteral("resumo_detalhe_sete.txt")));
}

TEST_F(ResumoCFOPs, DecemberOf2002ShowsTheOldCodesInTheEightColumnGrid)
{
    const std::int32_t nro = declaracaoDe(12, 2002);
    linhaCFOP(nro, QStringLiteral("5.12"));
    saidas.Construir(banco, Ie, nro);
    const QStringList textos = RelatorioFixture::textos(pagina(saidas, 1));
    // Codes and grid do not change together: this month still has the two-digit code ranges, but
    // already the eight columns. The spaces are part of the expected text, as the comparison is
    // with the whole cell.
    EXPECT_TRUE(textos.contains(QStringLiteral(" Vendas          5.11/5.17")));
    EXPECT_TRUE(textos.contains(QStringLiteral("Substituído")));
    EXPECT_TRUE(textos.contains(QStringLiteral("Isentas / Não Tribut.")));
}

TEST_F(ResumoCFOPs, TheEntriesReportHasItsOwnTableTitlesAndHeadings)
{
    const std::int32_t nro = declaracaoDe(1, 2003);
    linhaCFOP(nro, QStringLiteral("1.102"));
    // An exit code in the same declaration, there to show that the entries report leaves it out.
    linhaCFOP(nro, QStringLiteral("5.102"));
    entradas.Construir(banco, Ie, nro);
    EXPECT_EQ(entradas.documento().tituloFila(), QStringLiteral("Resumo CFOPs Oper. Entrada"));
    const QStringList textos = RelatorioFixture::textos(pagina(entradas, 1));
    for (const char16_t* texto : {u"Resumo por CFOPs - Entradas (Grupos 1, 2 e 3)",
                                  u"Operações com Crédito do Imposto", u"Operações sem Crédito do Imposto",
                                  u"Imposto Creditado", u" Compras                  ", u"1.102"}) {
        EXPECT_TRUE(textos.contains(QString::fromUtf16(texto))) << QString::fromUtf16(texto).toStdString();
    }
    EXPECT_FALSE(textos.contains(QStringLiteral("5.102")));
    EXPECT_FALSE(textos.contains(QStringLiteral("Imposto Debitado")));
}

TEST_F(ResumoCFOPs, AnUnknownDeclarationGivesNoPageButRebuildsTheTable)
{
    // There is no declaration in this test, so the reference that declaracaoDe would write is set
    // by hand.
    platform::Settings::write(platform::context::RefAtual, QStringLiteral("01/2003"));
    saidas.Construir(banco, Ie, 999);
    EXPECT_EQ(saidas.documento().quantidadePaginas(), 0);
    const auto linhas = platform::db::Recordset::snapshot(
        banco, QStringLiteral(R"(SELECT count(*) AS "n" FROM "tblResumoCFOPsSaídas" WHERE "NroQOR" = 999)"),
        {}, {{QStringLiteral("n"), platform::db::FieldType::Long}});
    // The table gets the same four rows as a declaration without codes, three sections and the
    // total, though no page is drawn.
    EXPECT_EQ(linhas.field(0).textOrEmpty(), QStringLiteral("4"));
}

TEST_F(ResumoCFOPs, SavedAsPdfItHasItsPagesAndTitle)
{
    // The declaration and its codes are entered while the arguments are evaluated, so they exist
    // before the build starts. 15 rows are the fewest that give two pages.
    saidas.Construir(banco, Ie, comLinhas(15));
    const QString pdf = ambiente.path(QStringLiteral("resumo.pdf"));
    saidas.documento().SalvarComoPdf(pdf);
    EXPECT_EQ(paginasDoPdf(pdf), 2);
    const QString texto = textoDoPdf(pdf);
    EXPECT_TRUE(texto.contains(QStringLiteral("Resumo por CFOPs - Saídas (Grupos 5, 6 e 7)")))
        << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("Página 2 de 2"))) << texto.toStdString();
}

} // namespace
} // namespace Pelmar
