/*
 * Checks the interstate exit and entry reports by building them from known rows and reading the
 * finished pages back. A test creates a declaration, whose reference month selects the column
 * layout, adds amounts per CFOP and state, and calls Construir with the open database, the
 * taxpayer and the declaration number. The page helpers then find texts by content and gather a
 * row by its height on the page, so expectations are positions in centimetres and formatted
 * amounts. Column headings are compared with golden files, and one test goes through a saved PDF.
 * The layout behind the numbers is a first row at 7.6 and a step of 0.6 per row.
 */
#include "platform/db/Database.h"
#include "reports/RelatorioInterestadual.h"
#include "reports/engine/testing/ElementDump.h"
#include "reports/tests/RelatorioFixture.h"

#include <QRegularExpression>
#include <cmath>

namespace Pelmar {
namespace {

using platform::Currency;
using platform::Value;

// GoogleTest makes a new object for each test, so each has its own database and its own pair of
// reports. The second constructor lets a derived fixture change the fixed tables, which must
// happen before the base constructor writes them.
class Interestadual : public test::RelatorioFixture {
protected:
    Interestadual() = default;
    explicit Interestadual(const std::function<void(TabelasFixas&)>& tabelasFixas)
        : RelatorioFixture(tabelasFixas)
    {}

    // Only the first reference date varies between the tests; the other fields stay fixed so that
    // a difference in the report comes from the date or the detail rows.
    std::int32_t declaracaoDe(const Value& ref1)
    {
        return declaracao(std::int32_t{1}, QStringLiteral("01"), ref1, Value::null(), true, Autenticacao);
    }

    // An interstate row; the amounts in cents in the order ValorContábil_1, BaseCálculo_1, ValorContábil_2,
    // BaseCálculo_2, Imposto, Outras, ICMSCobradoST, PetróleoEnergia, OutrosProdutos (those not given Null).
    void detalhe(std::int32_t nro, const QString& cfop, const QString& uf,
                 const QList<std::int64_t>& centavos)
    {
        // The CFOP line is shared by its states, so calls after the first for the same CFOP leave
        // it alone.
        banco->execute(
            QStringLiteral(R"(INSERT OR IGNORE INTO "tblDetalhesCFOPs" ("NroQOR", "CFOP") VALUES (?, ?))"),
            {nro, cfop});
        QList<Value> parametros{nro, cfop, uf};
        // Fills the list up to the nine amount columns: {100} stores 1,00 in ValorContábil_1 and
        // Null in the other eight. With the three key values this matches the twelve placeholders;
        // amounts past the ninth are not used.
        for (int k = 0; k < 9; ++k) {
            parametros << (k < centavos.size() ? Value(Currency::fromCents(centavos[k])) : Value::null());
        }
        banco->execute(QStringLiteral(R"(INSERT INTO "tblDetalhesInterUFs" ("NroQOR", "CFOP", "UF",
                                         "ValorContábil_1", "BaseCálculo_1", "ValorContábil_2", "BaseCálculo_2",
                                         "Imposto", "Outras", "ICMSCobradoST", "PetróleoEnergia", "OutrosProdutos")
                                         VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?))"),
                       parametros);
    }

    // The first `quantos` states, each with one exit of 1,00 in every column.
    void estados(std::int32_t nro, int quantos)
    {
        // With 1,00 per state, the total in a column equals the number of states, so a lost or
        // repeated row shows in the sum.
        for (int n = 1; n <= quantos; ++n) {
            detalhe(nro, QStringLiteral("6.102"), codigoEstado(n),
                    {100, 100, 100, 100, 100, 100, 100, 100, 100});
        }
    }

    static const Pradlin::Pagina& pagina(const RelatorioInterestadual& relatorio, int numero)
    {
        // Pages are numbered from 1 here and stored from 0. The number is not checked, so tests
        // assert the page count before asking for a page that may not exist.
        return relatorio.documento().paginas()[static_cast<std::size_t>(numero - 1)];
    }

    // The top of the single-line text `texto` on the page, -1 when it is not there.
    static double topo(const RelatorioInterestadual& relatorio, int numero, const QString& texto)
    {
        // Stops at the first match, so a text that occurs twice on the page gives the position of
        // the one added first.
        const Pradlin::Pagina& essa = pagina(relatorio, numero);
        for (const Pradlin::Elemento& elemento : essa.elementos()) {
            if (const auto* t = std::get_if<Pradlin::Texto>(&elemento); t && t->strTexto == texto) {
                return std::round((t->dblY - essa.formato().MargemSuperior) * 10000) / 10000;
            }
        }
        return -1;
    }

    // The texts of the cells of the row whose first cell reads `primeira`.
    static QStringList linha(const RelatorioInterestadual& relatorio, int numero, const QString& primeira)
    {
        // A row is recognised only by the shared top of its cells. That top comes back rounded to
        // four decimals, so the unrounded ones are compared within 1e-6 instead of for equality.
        // Cells keep the order in which they were added and the label is item 0, which is why
        // callers use mid(1, ...) to reach the amounts.
        const double y = topo(relatorio, numero, primeira);
        QStringList celulas;
        const Pradlin::Pagina& essa = pagina(relatorio, numero);
        for (const Pradlin::Elemento& elemento : essa.elementos()) {
            if (const auto* t = std::get_if<Pradlin::Texto>(&elemento);
                t && std::abs(t->dblY - essa.formato().MargemSuperior - y) < 1e-6) {
                celulas << t->strTexto;
            }
        }
        return celulas;
    }

    // The column headings: the dump lines from the state column's heading to the first row.
    static QStringList titulos(const RelatorioInterestadual& relatorio)
    {
        // A regular expression given to indexOf must match the whole line, hence the ".*" at the
        // ends. The slice begins one line before the state heading's text, to take in the element
        // dumped just ahead of it, and stops before the box at 7.6, where the first row begins.
        const QStringList linhas = Pradlin::test::descreverPagina(pagina(relatorio, 1));
        const auto inicio = linhas.indexOf(QRegularExpression(QStringLiteral(".*\"Código e Unidade.*"))) - 1;
        const auto fim = linhas.indexOf(QRegularExpression(QStringLiteral("^CaixaArredondada 0 7.6 .*")));
        return linhas.mid(inicio, fim - inicio);
    }

    RelatorioSaiInterestad saidas;
    RelatorioEntInterestad entradas;
};

TEST_F(Interestadual, TheTotalFollowsTheLastStateOrOpensItsOwnPage)
{
    struct Caso {
        int estados;
        int paginas;
        double topoTotal;
        const char16_t* total;
    };
    // Page 1 has room for 29 rows, with tops from 7.6 to 24.4. With 28 states the total takes the
    // last place, 7.6 + 28 * 0.6 = 24.4. With 29 the states fill the page and the total opens page
    // 2 at 7.6. With 30 the last state opens page 2 and the total follows at 8.2.
    const Caso casos[] = {{28, 1, 24.4, u"28,00"}, {29, 2, 7.6, u"29,00"}, {30, 2, 8.2, u"30,00"}};
    for (const Caso& caso : casos) {
        // Each case has a declaration of its own, so the rows of the case before do not enter its
        // total, although `saidas` is used again.
        const std::int32_t nro = declaracaoDe(QDate(2003, 3, 20));
        estados(nro, caso.estados);
        saidas.Construir(banco, Ie, nro);
        // Stops the test on a wrong count, because the lines below index the pages by the expected
        // number.
        ASSERT_EQ(saidas.documento().quantidadePaginas(), caso.paginas) << caso.estados;
        EXPECT_DOUBLE_EQ(topo(saidas, caso.paginas, QStringLiteral("Total")), caso.topoTotal) << caso.estados;
        EXPECT_EQ(linha(saidas, caso.paginas, QStringLiteral("Total")).mid(1, 1),
                  QStringList{QString::fromUtf16(caso.total)});
        for (int n = 1; n <= caso.paginas; ++n) {
            // The heading and the page number must be on every page, once each. The page macros
            // are still unexpanded in the stored text, so the same string is expected on both
            // pages.
            const QStringList textos = RelatorioFixture::textos(pagina(saidas, n));
            EXPECT_EQ(textos.count(QStringLiteral("QOR")), 1);
            EXPECT_EQ(textos.count(QStringLiteral("Página %%p de %%P")), 1);
        }
    }
    // 30 states: the last one, by name the state "01", opens page 2.
    EXPECT_DOUBLE_EQ(topo(saidas, 2, QStringLiteral("01. Estado BD")), 7.6);
}

TEST_F(Interestadual, Before2002TheExitsHaveSixColumnsWithoutImposto)
{
    const std::int32_t nro = declaracaoDe(QDate(2001, 12, 20));
    // Seven different amounts show which column each cell came from. Imposto holds 5,00, and that
    // value must be missing from the row expected below.
    detalhe(nro, QStringLiteral("6.12"), codigoEstado(1), {100, 200, 300, 400, 500, 600, 700});
    saidas.Construir(banco, Ie, nro);
    EXPECT_TRUE(confereGolden(titulos(saidas), QStringLiteral("interestadual_saidas_2001.txt")));
    // Contribuinte and Não Contribuinte of the accounting value, then of the base, Outras, ICMS-ST.
    EXPECT_EQ(linha(saidas, 1, QStringLiteral("01. Estado BD")),
              (QStringList{QStringLiteral("01. Estado BD"), QStringLiteral("1,00"), QStringLiteral("3,00"),
                           QStringLiteral("2,00"), QStringLiteral("4,00"), QStringLiteral("6,00"),
                           QStringLiteral("7,00")}));
}

TEST_F(Interestadual, TheEntriesOf2002OnSplitTheChargedTaxUnderOneGroup)
{
    const std::int32_t nro = declaracaoDe(QDate(2002, 1, 20));
    // Nine different amounts again: the row keeps 1,00 and 2,00 from the first accounting value
    // and base, then Imposto, Outras, PetróleoEnergia and OutrosProdutos. The missing 3,00, 4,00
    // and 7,00 are ValorContábil_2, BaseCálculo_2 and ICMSCobradoST.
    detalhe(nro, QStringLiteral("2.102"), codigoEstado(2), {100, 200, 300, 400, 500, 600, 700, 800, 900});
    entradas.Construir(banco, Ie, nro);
    EXPECT_EQ(entradas.documento().titulo(),
              QStringLiteral(
                  "Relatório de Informação das Operações e Prestações de Entradas Interestaduais - ICMS"));
    EXPECT_EQ(entradas.documento().tituloFila(), QStringLiteral("Oper. Entradas Interestaduais"));
    EXPECT_TRUE(confereGolden(titulos(entradas), QStringLiteral("interestadual_entradas_2002.txt")));
    EXPECT_EQ(linha(entradas, 1, QStringLiteral("02. Estado BC")),
              (QStringList{QStringLiteral("02. Estado BC"), QStringLiteral("1,00"), QStringLiteral("2,00"),
                           QStringLiteral("5,00"), QStringLiteral("6,00"), QStringLiteral("8,00"),
                           QStringLiteral("9,00")}));
}

TEST_F(Interestadual, OneRowPerKnownStateByNameWithTheGroupsCodesOnly)
{
    const std::int32_t nro = declaracaoDe(QDate(2003, 3, 20));
    // Two CFOPs for one state must merge into a single row, 1,00 + 2,50 = 3,50.
    detalhe(nro, QStringLiteral("6.102"), codigoEstado(1), {100});
    detalhe(nro, QStringLiteral("6.202"), codigoEstado(1), {250});
    detalhe(nro, QStringLiteral("6.102"), codigoEstado(3), {1000});
    detalhe(nro, QStringLiteral("5.102"), codigoEstado(2), {7700});      // within the state: never shown
    detalhe(nro, QStringLiteral("6.102"), QStringLiteral("99"), {8800}); // no such state
    saidas.Construir(banco, Ie, nro);
    // "03" sorts before "01" by name.
    EXPECT_DOUBLE_EQ(topo(saidas, 1, QStringLiteral("03. Estado BB")), 7.6);
    EXPECT_DOUBLE_EQ(topo(saidas, 1, QStringLiteral("01. Estado BD")), 8.2);
    EXPECT_EQ(linha(saidas, 1, QStringLiteral("01. Estado BD")).mid(1, 1),
              QStringList{QStringLiteral("3,50")});
    // The total adds 3,50 and 10,00 and leaves out the 77,00 and 88,00 of the excluded rows. The
    // amounts stored as Null come out as 0,00.
    EXPECT_EQ(linha(saidas, 1, QStringLiteral("Total")).mid(1, 3),
              (QStringList{QStringLiteral("13,50"), QStringLiteral("0,00"), QStringLiteral("0,00")}));
    // State "02" has only the 5.102 row, so it must have no row at all, not one with zeros.
    EXPECT_DOUBLE_EQ(topo(saidas, 1, QStringLiteral("02. Estado BC")), -1);
}

// States under their own names, which byte order puts as "Paraná, Paraíba, Pará" and "Rio Grande do Norte,
// Rio de Janeiro".
class InterestadualPorNome : public Interestadual {
protected:
    // The change is passed as a function because the tables exist only while the base constructor
    // runs; by the time this body starts the file is already written and linked.
    InterestadualPorNome()
        : Interestadual([](TabelasFixas& tabelas) {
            const QStringList nomes{QStringLiteral("15\tPará"), QStringLiteral("24\tRio Grande do Norte"),
                                    QStringLiteral("25\tParaíba")};
            QStringList& estados = linhasDe(tabelas, u"tblEstados");
            for (QString& estado : estados) {
                for (const QString& nome : nomes) {
                    // Compares the two-digit code together with its tab, then replaces the whole
                    // row, so the code stays and only the name changes.
                    if (estado.left(3) == nome.left(3)) {
                        estado = nome;
                    }
                }
            }
            // These codes lie beyond the standard "01" to "30", so they are added as new rows and
            // do not repeat a key.
            estados << QStringLiteral("33\tRio de Janeiro") << QStringLiteral("41\tParaná");
        })
    {}
};

TEST_F(InterestadualPorNome, StatesFollowThePortugueseOrderOfTheirNames)
{
    const std::int32_t nro = declaracaoDe(QDate(2003, 3, 20));
    // Stored in an order that is neither the expected one nor that of the codes, so the expected
    // sequence can come only from sorting by name.
    for (const char* uf : {"41", "24", "15", "33", "25"}) {
        detalhe(nro, QStringLiteral("6.102"), QString::fromLatin1(uf), {100});
    }
    saidas.Construir(banco, Ie, nro);
    const QStringList ordem = {QStringLiteral("15. Pará"), QStringLiteral("25. Paraíba"),
                               QStringLiteral("41. Paraná"), QStringLiteral("33. Rio de Janeiro"),
                               QStringLiteral("24. Rio Grande do Norte")};
    for (qsizetype i = 0; i < ordem.size(); ++i) {
        // Rows follow each other without gaps: the fifth name, at index 4, is expected at 7.6 +
        // 2.4 = 10.0.
        EXPECT_DOUBLE_EQ(topo(saidas, 1, ordem[i]), 7.6 + 0.6 * static_cast<double>(i))
            << ordem[i].toStdString();
    }
}

TEST_F(Interestadual, WithoutDetailOnePageWithAZeroTotal)
{
    const std::int32_t nro = declaracaoDe(Value::null()); // a Null month is before 2002
    saidas.Construir(banco, Ie, nro);
    ASSERT_EQ(saidas.documento().quantidadePaginas(), 1);
    // With no state rows the total moves up to the place of the first row.
    EXPECT_DOUBLE_EQ(topo(saidas, 1, QStringLiteral("Total")), 7.6);
    EXPECT_EQ(linha(saidas, 1, QStringLiteral("Total")),
              (QStringList{QStringLiteral("Total"), QStringLiteral("0,00"), QStringLiteral("0,00"),
                           QStringLiteral("0,00"), QStringLiteral("0,00"), QStringLiteral("0,00"),
                           QStringLiteral("0,00")}));
}

TEST_F(Interestadual, EveryTextOfBothReportsDrawsWholeInItsBox)
{
    // Both reports are built from the same declaration, whose rows are all under CFOP 6.102; the
    // check covers headings and total as well as state rows.
    const std::int32_t nro = declaracaoDe(QDate(2003, 3, 20));
    estados(nro, 2);
    saidas.Construir(banco, Ie, nro);
    entradas.Construir(banco, Ie, nro);
    EXPECT_TRUE(Pradlin::test::confereTextosInteiros(saidas.documento()));
    EXPECT_TRUE(Pradlin::test::confereTextosInteiros(entradas.documento()));
}

TEST_F(Interestadual, AnUnknownDeclarationGivesNoPage)
{
    // No declaration is inserted, so number 999 does not exist. This differs from a declaration
    // without detail, which still gives one page with a zero total.
    entradas.Construir(banco, Ie, 999);
    EXPECT_EQ(entradas.documento().quantidadePaginas(), 0);
}

TEST_F(Interestadual, SavedAsPdfItHasItsPagesAndTitle)
{
    const std::int32_t nro = declaracaoDe(QDate(2003, 3, 20));
    // Thirty states are enough for a second page, so the page count read from the PDF also shows
    // that the break was saved.
    estados(nro, 30);
    saidas.Construir(banco, Ie, nro);
    const QString pdf = ambiente.path(QStringLiteral("interestadual.pdf"));
    saidas.documento().SalvarComoPdf(pdf);
    EXPECT_EQ(paginasDoPdf(pdf), 2);
    // simplified() turns line breaks and runs of spaces into single spaces, so a title that wraps
    // in the extracted text is still found as one phrase.
    const QString texto = textoDoPdf(pdf).simplified();
    EXPECT_TRUE(texto.contains(QStringLiteral("Informação das Operações e Prestações Interestaduais - ICMS")))
        << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("Saídas de Mercadorias, Bens e/ou Prestações de Serviços")));
}

} // namespace
} // namespace Pelmar
