/*
 * Fills a test database with exit invoices to free-zone municipalities, builds the report and
 * checks its pages, sums and positions. The fixture opens one declaration, the tests enter CFOP
 * lines and invoices under it, and constroi then turns them into a paged document, so the data has
 * to be in place before that call. The result is read back in three ways: as dump lines compared
 * whole or with a golden file, as the plain texts of a page, or as text read from a saved PDF.
 * Vertical positions are centimetres below the top margin, with invoice rows 0.6 apart.
 */
#include "reports/RelatorioNotasSaiZFMALC.h"
#include "reports/engine/testing/ElementDump.h"
#include "reports/tests/RelatorioFixture.h"

#include <QRegularExpression>

namespace Pelmar {
namespace {

using platform::Currency;
using platform::Value;

// GoogleTest makes a new object of this class for each test, so declaration, invoices and report
// are not carried from one test to the next.
class NotasZFM : public test::RelatorioFixture {
protected:
    // The base fixture is complete before nro is initialised, so the declaration can be written to
    // the database here. Its authentication text is what confereMolduras later looks for on the
    // pages.
    NotasZFM()
        : nro(declaracao(std::int32_t{1}, QStringLiteral("01"), QDate(2013, 3, 20), Value::null(), true,
                         Autenticacao))
    {}

    // `quantas` invoices of 100,00 to Manaus under the CFOP, dated from 1 March 2013 on.
    void notas(const QString& cfop, int quantas)
    {
        // The line for the CFOP and state is entered once and the invoices follow under the same
        // pair. A second call with the same CFOP would enter that line again.
        linhaInterestadual(nro, cfop, QStringLiteral("AM"));
        for (int n = 1; n <= quantas; ++n) {
            // One invoice a day, so date order and number order agree: invoice 1 is of 1 March,
            // invoice 29 of 29 March. A test can therefore tell from the number alone which row
            // must close a page.
            nota(nro, cfop, QStringLiteral("AM"), QDate(2013, 3, 1).addDays(n - 1), QString::number(n),
                 QStringLiteral("13005"), Currency::fromCents(10000));
        }
    }

    void constroi() { relatorio.Construir(banco, Ie, nro); }

    const Pradlin::Pagina& pagina(int numero) const
    {
        // Page numbers count from 1 and the container from 0. The number is not checked here, so
        // the tests that look at page 2 first assert that there are two pages and stop if not.
        return relatorio.documento().paginas()[static_cast<std::size_t>(numero - 1)];
    }

    // The dump lines of a page that hold that text.
    QStringList com(int numero, const QString& texto) const
    {
        // The quotes are part of the search, so a text matches as a whole: "Total" does not find
        // "Subtotal", and "200,00" would not find "1.200,00".
        return Pradlin::test::descreverPagina(pagina(numero)).filter(u'"' + texto + u'"');
    }

    // The labelled bar with its caption at the top Y; the caption sits 0,05 lower.
    static QString barra(const QString& rotulo, double y)
    {
        // The whole dump line is spelled out, so a change of font, width, alignment or colour
        // fails the test as much as a wrong position. For a bar at 5.9 the caption stands at 5.95.
        return QStringLiteral("Texto 0.1 %1 16.8 0.5 \"%2\" Arial 9 negrito Esquerda Meio cor 8421376")
            .arg(Pradlin::test::centimetros(y + 0.05), rotulo);
    }

    // The top of the invoice row whose number cell reads `nf`.
    double linhaDaNota(int numero, const QString& nf) const
    {
        for (const Pradlin::Elemento& elemento : pagina(numero).elementos()) {
            if (const auto* texto = std::get_if<Pradlin::Texto>(&elemento); texto && texto->strTexto == nf) {
                // Takes off the margin and the 0.05 by which the text sits inside its row. The
                // tests can then compare row tops directly, 0.6 apart.
                return texto->dblY - pagina(numero).formato().MargemSuperior - 0.05;
            }
        }
        // No row lies above the margin, so a negative result means that the invoice is not on this
        // page. The tests of left-out invoices rely on this.
        return -1;
    }

    // Every page has one header and one footer.
    void confereMolduras() const
    {
        for (const Pradlin::Pagina& cada : relatorio.documento().paginas()) {
            const QStringList textos = RelatorioFixture::textos(cada);
            EXPECT_EQ(textos.count(QStringLiteral("QOR")), 1) << cada.numero();
            // The page number and page count are still placeholders in the document. They are
            // replaced on output, as the PDF test shows with "Página 2 de 2".
            EXPECT_EQ(textos.count(QStringLiteral("Página %%p de %%P")), 1) << cada.numero();
            EXPECT_EQ(textos.count(Autenticacao), 1) << cada.numero();
        }
    }

    std::int32_t nro;
    RelatorioNotasSaiZFMALC relatorio;
};

TEST_F(NotasZFM, WithoutInvoicesAnEmptyGroupAndAZeroTotal)
{
    constroi();
    ASSERT_EQ(relatorio.documento().quantidadePaginas(), 1);
    EXPECT_TRUE(
        confereGolden(Pradlin::test::descreverPagina(pagina(1)), QStringLiteral("zfm_sem_notas.txt")));
    EXPECT_EQ(relatorio.documento().titulo(),
              QStringLiteral("Relatório de Notas Fiscais de Saída para ZFM / ALC"));
    EXPECT_EQ(relatorio.documento().tituloFila(), QStringLiteral("Notas Fiscais Saída ZFM / ALC"));
}

TEST_F(NotasZFM, AGroupsInvoicesInDateOrderWithItsSubtotal)
{
    linhaInterestadual(nro, QStringLiteral("6.110"), QStringLiteral("AM"));
    linhaInterestadual(nro, QStringLiteral("6.110"), QStringLiteral("AP"));
    // The invoice of 15 March goes in before that of 2 March, so the order of entry cannot pass
    // for the date order.
    nota(nro, QStringLiteral("6.110"), QStringLiteral("AP"), QDate(2013, 3, 15), QStringLiteral("000002"),
         QStringLiteral("20301"), Currency::fromCents(123450), QStringLiteral("11222333000181"));
    nota(nro, QStringLiteral("6.110"), QStringLiteral("AM"), QDate(2013, 3, 2), QStringLiteral("000001"),
         QStringLiteral("13005"), Currency::fromCents(5050));
    constroi();
    ASSERT_EQ(relatorio.documento().quantidadePaginas(), 1);
    // The pattern has .* on both sides because the list search matches a line as a whole. The
    // index then goes back one line, so the golden text begins with the element drawn just before
    // the CFOP caption.
    QStringList linhas = Pradlin::test::descreverPagina(pagina(1));
    // The header is the frame's own, checked with the frame.
    const auto inicio = linhas.indexOf(QRegularExpression(QStringLiteral(".*\"CFOP\".*"))) - 1;
    EXPECT_TRUE(confereGolden(linhas.mid(inicio), QStringLiteral("zfm_duas_notas.txt")));
}

TEST_F(NotasZFM, TwentyNineInvoicesPushTheSubtotalToASecondPage)
{
    notas(QStringLiteral("6.110"), 29);
    constroi();
    ASSERT_EQ(relatorio.documento().quantidadePaginas(), 2);
    // The first row is at 7.4, below the group's bar and headings, so the 29th is at 7.4 + 28 ×
    // 0.6 = 24.2. Nothing more fits under it.
    EXPECT_DOUBLE_EQ(linhaDaNota(1, QStringLiteral("29")), 24.2);
    EXPECT_EQ(com(2, QStringLiteral("Subtotal")), QStringList{barra(QStringLiteral("Subtotal"), 5.9)});
    EXPECT_EQ(com(2, QStringLiteral("Total")), QStringList{barra(QStringLiteral("Total"), 7.0)});
    // 29 invoices of 100,00 give 2.900,00, once in the subtotal and once in the total.
    EXPECT_EQ(com(2, QStringLiteral("2.900,00")).size(), 2);
    // A continued group shows neither its bar nor its headings again.
    EXPECT_TRUE(com(2, QStringLiteral("CFOP")).isEmpty());
    confereMolduras();
}

TEST_F(NotasZFM, TheThirtiethInvoiceOpensTheSecondPage)
{
    notas(QStringLiteral("6.110"), 30);
    constroi();
    ASSERT_EQ(relatorio.documento().quantidadePaginas(), 2);
    EXPECT_DOUBLE_EQ(linhaDaNota(1, QStringLiteral("29")), 24.2);
    // On a continued page the row takes the place of the bar at 5.9 instead of 7.4. The subtotal
    // follows one row lower, and the total 1.1 below that.
    EXPECT_DOUBLE_EQ(linhaDaNota(2, QStringLiteral("30")), 5.9);
    EXPECT_EQ(com(2, QStringLiteral("Subtotal")), QStringList{barra(QStringLiteral("Subtotal"), 6.5)});
    EXPECT_EQ(com(2, QStringLiteral("Total")), QStringList{barra(QStringLiteral("Total"), 7.6)});
    confereMolduras();
}

TEST_F(NotasZFM, ASecondGroupThatNoLongerFitsStartsAPageWithItsBar)
{
    notas(QStringLiteral("6.107"), 26);
    linhaInterestadual(nro, QStringLiteral("6.110"), QStringLiteral("AM"));
    nota(nro, QStringLiteral("6.110"), QStringLiteral("AM"), QDate(2013, 3, 30), QStringLiteral("900"),
         QStringLiteral("13005"), Currency::fromCents(100));
    constroi();
    ASSERT_EQ(relatorio.documento().quantidadePaginas(), 2);
    // The 26th row is at 7.4 + 25 × 0.6 = 22.4 and the subtotal at 23.0. What remains of the page
    // is too short for a second group's bar, headings and first invoice.
    EXPECT_EQ(com(1, QStringLiteral("Subtotal")), QStringList{barra(QStringLiteral("Subtotal"), 23.0)});
    EXPECT_EQ(com(2, QStringLiteral("CFOP")), QStringList{barra(QStringLiteral("CFOP"), 5.9)});
    EXPECT_EQ(com(2, QStringLiteral("6.110")).size(), 1);
    // The dump writes the line break inside the heading as visible escape characters, hence the
    // doubled backslashes.
    EXPECT_EQ(com(2, QStringLiteral("Data de Emissão\\r\\nda Nota Fiscal")).size(), 1);
    EXPECT_DOUBLE_EQ(linhaDaNota(2, QStringLiteral("900")), 7.4);
    // The grand total runs over both groups: 26 × 100,00 + 1,00.
    EXPECT_EQ(com(2, QStringLiteral("2.601,00")).size(), 1);
    confereMolduras();
}

TEST_F(NotasZFM, NullDateAndValueShowTheirZeros)
{
    linhaInterestadual(nro, QStringLiteral("6.110"), QStringLiteral("AM"));
    nota(nro, QStringLiteral("6.110"), QStringLiteral("AM"), Value::null(), QStringLiteral("7"),
         QStringLiteral("13005"), Value::null());
    nota(nro, QStringLiteral("6.110"), QStringLiteral("AM"), QDate(2013, 3, 5), QStringLiteral("8"),
         QStringLiteral("13005"), Currency::fromCents(250));
    constroi();
    const QStringList textos = RelatorioFixture::textos(pagina(1));
    // A Null date is shown as day zero of the OLE date count.
    EXPECT_TRUE(textos.contains(QStringLiteral("30/12/1899")));
    EXPECT_EQ(textos.count(QStringLiteral("0,00")), 1);
    EXPECT_EQ(textos.count(QStringLiteral("2,50")), 3); // the invoice, the subtotal and the total
    // The Null date sorts first.
    EXPECT_LT(linhaDaNota(1, QStringLiteral("7")), linhaDaNota(1, QStringLiteral("8")));
}

TEST_F(NotasZFM, OnlyExitCfopsAndFreeZoneMunicipalitiesAreListed)
{
    linhaInterestadual(nro, QStringLiteral("6.110"), QStringLiteral("AM"));
    nota(nro, QStringLiteral("6.110"), QStringLiteral("AM"), QDate(2013, 3, 5), QStringLiteral("1"),
         QStringLiteral("13005"), Currency::fromCents(1000));
    nota(nro, QStringLiteral("6.110"), QStringLiteral("AM"), QDate(2013, 3, 6), QStringLiteral("2"),
         QStringLiteral("99999"), Currency::fromCents(50000));
    linhaInterestadual(nro, QStringLiteral("2.101"), QStringLiteral("AM"));
    nota(nro, QStringLiteral("2.101"), QStringLiteral("AM"), QDate(2013, 3, 7), QStringLiteral("3"),
         QStringLiteral("13005"), Currency::fromCents(70000));
    // A line of the exit group without any invoice.
    linhaInterestadual(nro, QStringLiteral("6.101"), QStringLiteral("AM"));
    constroi();

    // Three things must stay out: invoice 2 for its municipality code, invoice 3 for its entry
    // CFOP, and 6.101 for having no invoice. Only one group is left.
    const QStringList textos = RelatorioFixture::textos(pagina(1));
    EXPECT_EQ(textos.count(QStringLiteral("CFOP")), 1);
    EXPECT_TRUE(textos.contains(QStringLiteral("6.110")));
    EXPECT_FALSE(textos.contains(QStringLiteral("6.101")));
    EXPECT_FALSE(textos.contains(QStringLiteral("2.101")));
    EXPECT_TRUE(textos.contains(QStringLiteral("Manaus/AM")));
    EXPECT_LT(linhaDaNota(1, QStringLiteral("2")), 0);
    EXPECT_LT(linhaDaNota(1, QStringLiteral("3")), 0);
    // Invoice, subtotal and total all read 10,00, so the 500,00 and 700,00 of the left-out
    // invoices have not reached the sums either.
    EXPECT_EQ(textos.count(QStringLiteral("10,00")), 3);
}

TEST_F(NotasZFM, ARebuildStartsFromEmptySums)
{
    notas(QStringLiteral("6.110"), 2);
    constroi();
    // The same object builds twice. Sums kept from the first run would turn the total into 400,00,
    // and pages kept would make more than one.
    constroi();
    ASSERT_EQ(relatorio.documento().quantidadePaginas(), 1);
    EXPECT_EQ(com(1, QStringLiteral("200,00")).size(), 2);
}

TEST_F(NotasZFM, SavedAsPdfItHasItsPagesAndTitle)
{
    notas(QStringLiteral("6.110"), 29);
    constroi();
    const QString pdf = ambiente.path(QStringLiteral("zfm.pdf"));
    relatorio.documento().SalvarComoPdf(pdf);
    EXPECT_EQ(paginasDoPdf(pdf), 2);
    const QString texto = textoDoPdf(pdf);
    // The heading printed on the page says "Relação", while the document's own title says
    // "Relatório", so the two have to be checked apart.
    EXPECT_TRUE(texto.contains(QStringLiteral("Relação de Notas Fiscais de Saída para ZFM / ALC")))
        << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("Página 2 de 2"))) << texto.toStdString();
}

} // namespace
} // namespace Pelmar
