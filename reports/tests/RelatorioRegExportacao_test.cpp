/*
 * Enters export registrations under a declaration and checks how the report lays them out: down a
 * column, then on to the next of five columns, then on to a new page. The helper registros inserts
 * the numbers and returns them in the order in which the report is expected to show them, so a
 * test can look up the n-th entry by its position. Further tests cover an empty declaration, an
 * unknown declaration or taxpayer, and the saved PDF.
 */
#include "platform/db/Database.h"
#include "reports/RelatorioRegExportacao.h"
#include "reports/tests/RelatorioFixture.h"

#include <algorithm>

namespace Pelmar {
namespace {

using platform::Value;

class RegExportacao : public test::RelatorioFixture {
protected:
    RegExportacao()
        : nro(declaracao(std::int32_t{1}, QStringLiteral("01"), QDate(2013, 3, 20), Value::null(), true,
                         Autenticacao))
    {}

    // Registrations "1" to `quantas`, entered from the last; gives them in text order.
    QStringList registros(int quantas)
    {
        QStringList todos;
        // Counting down makes the order of entry differ from the text order, so a report that did
        // not sort would fail.
        for (int n = quantas; n >= 1; --n) {
            todos << QString::number(n);
            banco->execute(
                QStringLiteral(R"(INSERT INTO "tblRegistroExportação" ("NroQOR", "RE") VALUES (?, ?))"),
                {nro, todos.last()});
        }
        // Text order, not number order: 1, 10, 100, 101 and so on.
        std::sort(todos.begin(), todos.end());
        return todos;
    }

    const Pradlin::Pagina& pagina(int numero) const
    {
        // The number counts from 1 and must be that of a page that exists.
        return relatorio.documento().paginas()[static_cast<std::size_t>(numero - 1)];
    }

    std::int32_t nro;
    RelatorioRegExportacao relatorio;
};

TEST_F(RegExportacao, RegistrationsRunDownFiveColumnsInTextOrder)
{
    // A column holds 30 registrations, from 6.5 to 6.5 + 29 × 0.6 = 23.9, and the columns are 3.4
    // apart. Five columns take 150, so 151 is the smallest count that needs a second page.
    const QStringList todos = registros(151);
    relatorio.Construir(banco, Ie, nro);
    ASSERT_EQ(relatorio.documento().quantidadePaginas(), 2);
    EXPECT_EQ(relatorio.documento().titulo(), QStringLiteral("Relatório de Registros de Exportação"));
    EXPECT_EQ(relatorio.documento().tituloFila(), QStringLiteral("Registros de Exportação"));
    struct Caso {
        int ordem; // 1-based, in text order
        int pagina;
        QPointF onde;
    };
    // The cases are the ends of columns and pages: 30 closes the first column, 31 opens the
    // second, 150 closes the page and 151 opens the next at the top left.
    const Caso casos[] = {
        {1, 1, {0, 6.5}},     {30, 1, {0, 23.9}},     {31, 1, {3.4, 6.5}},
        {60, 1, {3.4, 23.9}}, {150, 1, {13.6, 23.9}}, {151, 2, {0, 6.5}},
    };
    for (const Caso& caso : casos) {
        EXPECT_EQ(posicoes(pagina(caso.pagina), todos[caso.ordem - 1]), QList<QPointF>{caso.onde})
            << caso.ordem;
    }
    // "10" sorts before "2".
    EXPECT_EQ(todos[2], QStringLiteral("100"));
    for (int numero = 1; numero <= 2; ++numero) {
        EXPECT_EQ(posicoes(pagina(numero), QStringLiteral("Registro de Exportação")),
                  QList<QPointF>{QPointF(0.1, 5.95)});
        EXPECT_EQ(textos(pagina(numero)).count(QStringLiteral("Página %%p de %%P")), 1);
    }
    // Page 1 has 150 registrations and page 2 has one. The difference of 149 means that the pages
    // carry the same number of other texts.
    EXPECT_EQ(textos(pagina(2)).size(), textos(pagina(1)).size() - 149);
}

TEST_F(RegExportacao, WithoutRegistrationsTheColumnTitleOnly)
{
    relatorio.Construir(banco, Ie, nro);
    ASSERT_EQ(relatorio.documento().quantidadePaginas(), 1);
    const QStringList todos = textos(pagina(1));
    const auto titulo = todos.indexOf(QStringLiteral("Registro de Exportação"));
    // Without this stop a missing title would give -1, and the comparison below would run over the
    // whole page.
    ASSERT_GE(titulo, 0);
    // Then only the footer.
    EXPECT_EQ(todos.mid(titulo + 1), (QStringList{QStringLiteral("%%D"), QStringLiteral("%%H"),
                                                  QStringLiteral("Página %%p de %%P")}));
}

TEST_F(RegExportacao, AnUnknownDeclarationOrTaxpayerGivesNoPage)
{
    registros(3);
    relatorio.Construir(banco, Ie, 999);
    EXPECT_EQ(relatorio.documento().quantidadePaginas(), 0);
    // The declaration exists this time and has registrations, but the taxpayer does not. Both have
    // to be found for a page to come out.
    relatorio.Construir(banco, QStringLiteral("999999999999"), nro);
    EXPECT_EQ(relatorio.documento().quantidadePaginas(), 0);
}

TEST_F(RegExportacao, SavedAsPdfTheRegistrationsReadBack)
{
    // One more than a column holds, so the second column is used and the page count stays at one.
    // In text order "31" is the 25th and "9" the last.
    registros(31);
    relatorio.Construir(banco, Ie, nro);
    const QString pdf = ambiente.path(QStringLiteral("re.pdf"));
    relatorio.documento().SalvarComoPdf(pdf);
    EXPECT_EQ(paginasDoPdf(pdf), 1);
    const QString texto = textoDoPdf(pdf);
    for (const QString& esperado :
         {QStringLiteral("Registros de Exportação"), QStringLiteral("Registro de Exportação"),
          QStringLiteral("31"), QStringLiteral("Página 1 de 1")}) {
        EXPECT_TRUE(texto.contains(esperado)) << esperado.toStdString() << "\n" << texto.toStdString();
    }
}

} // namespace
} // namespace Pelmar
