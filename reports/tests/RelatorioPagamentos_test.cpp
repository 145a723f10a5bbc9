/*
 * Enters payments of a declaration, builds the payments report and checks where its texts stand,
 * what its totals say and where its pages break. A payment's flag puts it in the section of own
 * operations or in that of tax substitution, and each section that has payments runs as heading,
 * column titles, payments by due date and total, in steps of 0.6. The tests insert rows directly
 * with SQL, call Construir and then look up texts by page and position. The last two tests check
 * the saved PDF and the drawn image instead.
 */
#include "platform/db/Database.h"
#include "reports/RelatorioPagamentos.h"
#include "reports/tests/RelatorioFixture.h"

namespace Pelmar {
namespace {

using platform::Currency;
using platform::Value;

class Pagamentos : public test::RelatorioFixture {
protected:
    Pagamentos()
        : nro(declaracao(std::int32_t{1}, QStringLiteral("01"), QDate(2004, 2, 20), Value::null(), true,
                         Autenticacao))
    {}

    // The due date goes in as day/month/year text, so the report cannot simply sort the column as
    // it is. The flag and the amount are Values so that a test can store Null in either.
    void pagamento(const Value& proprias, const QString& data, const Value& valor)
    {
        banco->execute(
            QStringLiteral(
                R"(INSERT INTO "tblPagamento" ("NroQOR", "OpPróprias", "Data", "Valor") VALUES (?, ?, ?, ?))"),
            {nro, proprias, data, valor});
    }

    // `quantas` payments of 1,00 of that kind, on the days of January 2004.
    void pagamentos(bool proprias, int quantas)
    {
        for (int n = 1; n <= quantas; ++n) {
            // The day is padded to two digits, so n = 5 gives 05/01/2004. As the days are all in
            // January, the count must not go above 31.
            pagamento(proprias, QStringLiteral("%1/01/2004").arg(n, 2, 10, QChar(u'0')),
                      Currency::fromCents(100));
        }
    }

    const Pradlin::Pagina& pagina(int numero) const
    {
        // Callers count pages from 1, the container from 0. The number must be one of a page that
        // exists.
        return relatorio.documento().paginas()[static_cast<std::size_t>(numero - 1)];
    }

    // The tops of the texts reading `texto` on a page.
    QList<double> topos(int numero, const QString& texto) const
    {
        // An empty list means that the text is not on the page, which the tests use to show that a
        // section was left out.
        QList<double> todos;
        for (const QPointF& onde : posicoes(pagina(numero), texto)) {
            todos << onde.y();
        }
        return todos;
    }

    std::int32_t nro;
    RelatorioPagamentos relatorio;
};

TEST_F(Pagamentos, EachKindHasItsSectionByDueDateAndItsTotal)
{
    // The own payments are entered with the later date first, so the expected rows at 7.1 and 7.7
    // need a sort by the report.
    pagamento(true, QStringLiteral("10/02/2004"), Currency::fromCents(10000));
    pagamento(false, QStringLiteral("01/01/2004"), Currency::fromCents(123450));
    pagamento(true, QStringLiteral("05/02/2004"), Currency::fromCents(5050));
    relatorio.Construir(banco, Ie, nro);
    ASSERT_EQ(relatorio.documento().quantidadePaginas(), 1);
    EXPECT_EQ(relatorio.documento().titulo(), QStringLiteral("Relatório de Pagamentos"));
    EXPECT_EQ(relatorio.documento().tituloFila(), QStringLiteral("Relatório de Pagamentos"));
    struct Caso {
        const char16_t* texto;
        // All places of the text on the page. The comparison is with the full list, so one
        // occurrence too many fails as well as one missing.
        QList<QPointF> onde;
    };
    // The own section takes 5.9 to 8.3: heading, column titles, two payments and the total 50,50 +
    // 100,00 = 150,50. The next section starts at 8.9 and holds a single payment, so 1.234,50
    // appears twice, as payment and as total.
    const Caso casos[] = {
        {u"Datas de Pagamento", {{0.1, 2.9}}},
        {u"Operações Próprias", {{0, 5.9}}},
        {u"Data de Vencimento", {{0.2, 6.5}, {0.2, 9.5}}},
        {u"Valor", {{12.2, 6.5}, {12.2, 9.5}}},
        {u"05/02/2004", {{0.2, 7.1}}},
        {u"10/02/2004", {{0.2, 7.7}}},
        {u"50,50", {{12.2, 7.1}}},
        {u"Total", {{0.2, 8.3}, {0.2, 10.7}}},
        {u"150,50", {{12.2, 8.3}}},
        {u"Substituição Tributária", {{0, 8.9}}},
        {u"01/01/2004", {{0.2, 10.1}}},
        {u"1.234,50", {{12.2, 10.1}, {12.2, 10.7}}},
    };
    for (const Caso& caso : casos) {
        EXPECT_EQ(posicoes(pagina(1), QString::fromUtf16(caso.texto)), caso.onde)
            << QString::fromUtf16(caso.texto).toStdString();
    }
}

TEST_F(Pagamentos, DueDatesSortByYearMonthAndDayAndAMissingAmountAddsNothing)
{
    // As plain text 05/03/2004 would come before 10/02/2004. The positions below show February at
    // 7.1 and March at 7.7.
    pagamento(true, QStringLiteral("05/03/2004"), Value::null());
    pagamento(true, QStringLiteral("10/02/2004"), Currency::fromCents(10000));
    // A Null flag is tax substitution.
    pagamento(Value::null(), QStringLiteral("01/01/2004"), Currency::fromCents(700));
    relatorio.Construir(banco, Ie, nro);
    EXPECT_EQ(topos(1, QStringLiteral("10/02/2004")), QList<double>{7.1});
    EXPECT_EQ(topos(1, QStringLiteral("05/03/2004")), QList<double>{7.7});
    // The missing amount is shown as 0,00 in its row, and the section's total at 8.3 stays 100,00.
    EXPECT_EQ(topos(1, QStringLiteral("0,00")), QList<double>{7.7});
    // The outer parentheses keep the comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ(topos(1, QStringLiteral("100,00")), (QList<double>{7.1, 8.3}));
    EXPECT_EQ(topos(1, QStringLiteral("Substituição Tributária")), QList<double>{8.9});
    EXPECT_EQ(topos(1, QStringLiteral("7,00")), (QList<double>{10.1, 10.7}));
}

TEST_F(Pagamentos, WithoutPaymentsOnlyAZeroTotal)
{
    relatorio.Construir(banco, Ie, nro);
    ASSERT_EQ(relatorio.documento().quantidadePaginas(), 1);
    // With no section above it, the total moves up to 5.9, the first row position of the page.
    EXPECT_EQ(topos(1, QStringLiteral("Total")), QList<double>{5.9});
    EXPECT_EQ(topos(1, QStringLiteral("0,00")), QList<double>{5.9});
    EXPECT_TRUE(topos(1, QStringLiteral("Operações Próprias")).isEmpty());
    EXPECT_TRUE(topos(1, QStringLiteral("Substituição Tributária")).isEmpty());
}

// Nothing reaches into the footer at 25: a row that would end below it opens the next page, and a
// heading goes there with its first payment.
TEST_F(Pagamentos, RowsThatWouldReachTheFooterOpenTheNextPage)
{
    struct Caso {
        int proprias;
        int st;
        const char16_t* naSegunda; // the first text of page 2, at 5.9
        double ultimaLinhaDaPrimeira;
    };
    // Payments start at 7.1, so the 29th is at 7.1 + 28 × 0.6 = 23.9 and one more row would run
    // from 24.5 to 25.1, past the limit of 25. With 28 payments it is the section's total that
    // stands at 23.9.
    const Caso casos[] = {
        {29, 0, u"Total", 23.9},                   // the final total
        {28, 1, u"Substituição Tributária", 23.9}, // a section's heading and first payment, after its total
        {30, 0, u"30/01/2004", 23.9},              // a payment continues without heading
    };
    for (const Caso& caso : casos) {
        // The cases share one declaration and one report object, so the payments of the case
        // before have to go first. Otherwise the counts would add up.
        banco->execute(QStringLiteral(R"(DELETE FROM "tblPagamento")"));
        pagamentos(true, caso.proprias);
        pagamentos(false, caso.st);
        relatorio.Construir(banco, Ie, nro);
        const std::string nome = QString::fromUtf16(caso.naSegunda).toStdString();
        ASSERT_EQ(relatorio.documento().quantidadePaginas(), 2) << nome;
        // value(0) gives 0 when the list is empty, so a missing text fails the comparison instead
        // of reading past the end.
        EXPECT_EQ(topos(2, QString::fromUtf16(caso.naSegunda)).value(0), 5.9) << nome;
        // No row of page 1 starts below 24.4.
        double maisBaixa = 0;
        for (const Pradlin::Elemento& elemento : pagina(1).elementos()) {
            if (const auto* caixa = std::get_if<Pradlin::CaixaArredondada>(&elemento)) {
                // Rows are recognised by their rounded boxes, and the lowest one on page 1 shows
                // how far the page was filled.
                maisBaixa = std::max(maisBaixa, caixa->dblY - pagina(1).formato().MargemSuperior);
            }
        }
        // The row tops are computed in floating point, so a tiny tolerance is allowed.
        EXPECT_NEAR(maisBaixa, caso.ultimaLinhaDaPrimeira, 1e-9) << nome;
        EXPECT_EQ(textos(pagina(2)).count(QStringLiteral("Página %%p de %%P")), 1) << nome;
    }
}

TEST_F(Pagamentos, SavedAsPdfThePaymentsReadBack)
{
    pagamento(true, QStringLiteral("10/02/2004"), Currency::fromCents(123450));
    pagamento(false, QStringLiteral("01/01/2004"), Currency::fromCents(700));
    relatorio.Construir(banco, Ie, nro);
    const QString pdf = ambiente.path(QStringLiteral("pagamentos.pdf"));
    relatorio.documento().SalvarComoPdf(pdf);
    const QString texto = textoDoPdf(pdf);
    for (const QString& esperado :
         {QStringLiteral("Datas de Pagamento"), QStringLiteral("Operações Próprias"),
          QStringLiteral("Substituição Tributária"), QStringLiteral("Data de Vencimento"),
          QStringLiteral("10/02/2004"), QStringLiteral("1.234,50"), QStringLiteral("7,00")}) {
        // On failure the message carries the missing text and all the text read from the PDF,
        // since the file alone would be hard to compare.
        EXPECT_TRUE(texto.contains(esperado)) << esperado.toStdString() << "\n" << texto.toStdString();
    }
}

TEST_F(Pagamentos, ThePageDrawsAsItsCheckedInImage)
{
    pagamento(true, QStringLiteral("10/02/2004"), Currency::fromCents(10000));
    pagamento(true, QStringLiteral("05/02/2004"), Currency::fromCents(5050));
    pagamento(false, QStringLiteral("01/01/2004"), Currency::fromCents(123450));
    relatorio.Construir(banco, Ie, nro);
    // The same three payments as in the first test, here compared as a picture. This covers what
    // positions and texts do not show, such as lines and fonts.
    EXPECT_TRUE(confereImagem(imagemDaPagina(relatorio.documento(), 1), QStringLiteral("pagamentos.png")));
}

} // namespace
} // namespace Pelmar
