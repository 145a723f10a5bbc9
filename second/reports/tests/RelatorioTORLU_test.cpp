/*
 * Checks the three municipal-share reports through their finished documents: where each text
 * stands, what each row says and where pages break. `lugaresDe` finds a text by its content and
 * gives its positions, while `linhaEm` goes the other way and reads the cells at a given height.
 * Codes 1 and 2 share a table of 0.6 cm lines starting at 8.2, and code 3 prints taller entries of
 * 2.3 cm from the same top. Each test stores its values before calling Construir, since the
 * document holds what the last build made of them.
 */
#include "reports/RelatorioTORLU.h"
#include "reports/engine/testing/Conferencia.h"
#include "second/reports/tests/RelatorioQvFixture.h"

#include <cmath>

namespace Jostra {
namespace {

using platform::Value;

// Every place a text stands: its page (1-based) and the top of its line inside the margins, the text's own
// top less `recuo` (how far below its line's top the text's box starts).
struct Posicao {
    // The page is compared exactly, but the height within a tolerance, because heights reached by
    // adding steps such as 0.6 are not exact in binary.
    int pagina;
    double y;
    bool operator==(const Posicao& outro) const
    {
        return pagina == outro.pagina && std::abs(y - outro.y) < 1e-6;
    }
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// Posicao; a failed comparison then prints the page and height.
void PrintTo(const Posicao& lugar, std::ostream* saida)
{
    *saida << "page " << lugar.pagina << " at " << lugar.y;
}

// Positions come in page order and, within a page, in the order the elements were added. The whole
// text must be equal, so a search for "8,00" does not also find "28,00".
std::vector<Posicao> lugaresDe(const Pradlin::Documento& documento, const QString& texto, double recuo = 0)
{
    std::vector<Posicao> lugares;
    for (int p = 0; p < documento.quantidadePaginas(); ++p) {
        const auto& pagina = documento.paginas()[static_cast<std::size_t>(p)];
        for (const Pradlin::Elemento& elemento : pagina.elementos()) {
            // Both kinds of text are read through their common CamposTexto part; any other element
            // leaves the pointer null and is passed over.
            const Pradlin::CamposTexto* t = std::get_if<Pradlin::Texto>(&elemento);
            if (t == nullptr) {
                t = std::get_if<Pradlin::TextoMultiLinhas>(&elemento);
            }
            if (t != nullptr && t->strTexto == texto) {
                // An example: a text 0.05 below the top of the first table line stands at 8.25
                // inside the margin, and with a `recuo` of 0.05 it gives 8.2.
                lugares.push_back({p + 1, t->dblY - pagina.formato().MargemSuperior - recuo});
            }
        }
    }
    return lugares;
}

// GoogleTest makes a new fixture for each test, so the reports start unbuilt there; within a
// test's loop the same report is built again and must drop its previous pages.
class TORLU : public test::RelatorioQvFixture {
protected:
    RelatorioTORLUCodigo1 codigo1;
    RelatorioTORLUCodigo2 codigo2;
    RelatorioTORLUCodigo3 codigo3;
};

TEST_F(TORLU, WithoutValuesEachCodeGivesOnePageWithItsZeroTotal)
{
    const auto numero = declaracao();
    const struct {
        RelatorioTORLU* relatorio;
        const char16_t* titulo;
        const char16_t* cabecalho;
    } casos[] = {{&codigo1, u"TORLU - Código 1", u"Código 1"},
                 {&codigo2, u"TORLU - Código 2", u"Código 2 - Vendas"},
                 {&codigo3, u"TORLU - Código 3", u"Código 3"}};
    for (const auto& caso : casos) {
        caso.relatorio->Construir(banco, numero);
        const auto& documento = caso.relatorio->documento();
        ASSERT_EQ(documento.quantidadePaginas(), 1) << QString::fromUtf16(caso.titulo).toStdString();
        // Without values the total takes the very first table line, and no subtotal is printed
        // because no municipality was opened.
        EXPECT_EQ(lugaresDe(documento, QStringLiteral("Total"), 0.05), (std::vector<Posicao>{{1, 8.2}}));
        EXPECT_TRUE(lugaresDe(documento, QStringLiteral("Subtotal"), 0.05).empty());
        EXPECT_EQ(lugaresDe(documento, QString::fromUtf16(caso.titulo)), (std::vector<Posicao>{{1, 2.9}}));
        // The group's heading loses its final point.
        EXPECT_EQ(lugaresDe(documento, QString::fromUtf16(caso.cabecalho)), (std::vector<Posicao>{{1, 3.8}}));
        EXPECT_EQ(lugaresDe(documento, QStringLiteral("Contribuinte")), (std::vector<Posicao>{{1, 5.9}}));
        // `linhaEm` takes the top of the text itself, so the line at 8.2 is read at 8.2 + 0.05;
        // cell 0 is the label and cell 1 the amount.
        EXPECT_EQ(linhaEm(documento.paginas()[0], 8.25).value(1), QStringLiteral("0,00"));
    }
    EXPECT_EQ(codigo3.documento().titulo(),
              QStringLiteral("Relatório de Informações para a TORLU - Código 3"));
    EXPECT_EQ(codigo1.documento().tituloFila(), QStringLiteral("Informações p/ TORLU - Cód. 1"));
}

// A page takes 28 lines, the last at 8.2 + 27 * 0.6 = 24.4, and subtotals and the total each use
// one of them.
TEST_F(TORLU, SubtotalsAndTotalBreakPagesAtTheTwentyEighthLine)
{
    const struct {
        int primeiro; // rows of the first municipality by name, "Águas Claras"
        int segundo;  // rows of the second, "Ariquemes"
        std::vector<Posicao> subtotais;
        Posicao total;
    } casos[] = {
        {1, 0, {{1, 8.8}}, {1, 9.4}},
        {27, 0, {{1, 24.4}}, {2, 8.2}},
        {1, 26, {{1, 8.8}, {2, 8.2}}, {2, 8.8}},
    };
    for (const auto& caso : casos) {
        // The cases share one database, so each begins by removing the declaration of the one
        // before.
        exec(QStringLiteral(R"(DELETE FROM "tblDeclaração")"));
        const auto numero = declaracao();
        for (int i = 0; i < caso.primeiro; ++i) {
            torlu(numero, QStringLiteral("1.1"), QStringLiteral("11002"), reais(100));
        }
        for (int i = 0; i < caso.segundo; ++i) {
            torlu(numero, QStringLiteral("1.2"), QStringLiteral("11004"), reais(100));
        }
        codigo1.Construir(banco, numero);
        const auto& documento = codigo1.documento();
        EXPECT_EQ(lugaresDe(documento, QStringLiteral("Subtotal"), 0.05), caso.subtotais) << caso.primeiro;
        EXPECT_EQ(lugaresDe(documento, QStringLiteral("Total"), 0.05), std::vector<Posicao>{caso.total})
            << caso.primeiro;
        EXPECT_EQ(documento.quantidadePaginas(), caso.total.pagina) << caso.primeiro;
        const auto& ultima = documento.paginas().back();
        // Each value is 1,00, so the total in whole units is the number of rows: 27,00 for both
        // longer cases. A row lost or repeated at the page break would change it.
        EXPECT_EQ(linhaEm(ultima, caso.total.y + 0.05).value(1),
                  QStringLiteral("%1,00").arg(caso.primeiro + caso.segundo));
        // Every page has the full header.
        EXPECT_EQ(lugaresDe(documento, QStringLiteral("Contribuinte")).size(),
                  static_cast<std::size_t>(documento.quantidadePaginas()));
    }
}

TEST_F(TORLU, MunicipalitiesGroupByNameAndCodesByValueWithoutUnknownRows)
{
    const auto numero = declaracao();
    // 11005 and 11001 are both named "Cacoal", so they form one group with one subtotal, 3,00 -
    // 1,00 = 2,00.
    torlu(numero, QStringLiteral("1.1"), QStringLiteral("11005"), reais(300));
    torlu(numero, QStringLiteral("1.2"), QStringLiteral("11001"), reais(-100));
    // The leading zero does not matter: "03550" is found as municipality 3550, "Pequena".
    torlu(numero, QStringLiteral("1.1"), QStringLiteral("03550"), reais(50));
    // An unknown municipality, an unknown code and another group stay out of lines and sums.
    torlu(numero, QStringLiteral("1.1"), QStringLiteral("99999"), reais(100000));
    torlu(numero, QStringLiteral("1.9"), QStringLiteral("11001"), reais(100000));
    torlu(numero, QStringLiteral("2.1"), QStringLiteral("11001"), reais(100000));
    codigo1.Construir(banco, numero);
    const auto& pagina = codigo1.documento().paginas().at(0);
    const auto linha = [&](int k) {
        return linhaEm(pagina, 8.25 + 0.6 * k);
    };
    EXPECT_EQ(linha(0), Marsolt::test::texts({u"Cacoal", u"1.1", u"", u"3,00"}));
    EXPECT_EQ(linha(1), Marsolt::test::texts({u"Cacoal", u"1.2", u"", u"-1,00"}));
    EXPECT_EQ(linha(2), Marsolt::test::texts({u"Subtotal", u"2,00"}));
    EXPECT_EQ(linha(3), Marsolt::test::texts({u"Pequena", u"1.1", u"", u"0,50"}));
    EXPECT_EQ(linha(4), Marsolt::test::texts({u"Subtotal", u"0,50"}));
    EXPECT_EQ(linha(5), Marsolt::test::texts({u"Total", u"2,50"}));
}

// Seven entries of 2.3 cm end at 8.2 + 7 * 2.3 = 24.3, where the total still fits; an eighth entry
// opens page 2 and puts the total at 8.2 + 2.3 = 10.5.
TEST_F(TORLU, CodeThreeEntriesInStoredOrderSevenToAPage)
{
    const struct {
        int entradas;
        std::vector<Posicao> oitava;
        Posicao total;
    } casos[] = {
        {7, {}, {1, 24.3}},
        {8, {{2, 8.2}}, {2, 10.5}},
    };
    for (const auto& caso : casos) {
        exec(QStringLiteral(R"(DELETE FROM "tblDeclaração")"));
        const auto numero = declaracao();
        for (int i = 1; i <= caso.entradas; ++i) {
            // The codes alternate beginning with 3.7, so sorting by code would bring 3.1 to the
            // front and move the 1,00 away from the first place.
            torlu(numero, i % 2 == 0 ? QStringLiteral("3.1") : QStringLiteral("3.7"), QStringLiteral("11001"),
                  reais(100 * i));
        }
        // Code 3.9 is not in the table of codes; it must neither take a place on the page nor
        // enter the sum.
        torlu(numero, QStringLiteral("3.9"), QStringLiteral("11001"), reais(100000));
        codigo3.Construir(banco, numero);
        const auto& documento = codigo3.documento();
        ASSERT_EQ(documento.quantidadePaginas(), caso.total.pagina) << caso.entradas;
        EXPECT_EQ(lugaresDe(documento, QStringLiteral("Total"), 0.05), std::vector<Posicao>{caso.total})
            << caso.entradas;
        EXPECT_EQ(lugaresDe(documento, QStringLiteral("8,00"), 0.4), caso.oitava) << caso.entradas;
        // Stored order: the first entry, of 1,00 under 3.7, stands first.
        EXPECT_EQ(lugaresDe(documento, QStringLiteral("1,00"), 0.4), (std::vector<Posicao>{{1, 8.2}}))
            << caso.entradas;
        // Entry i is worth i,00, so the total is n(n + 1) / 2: 28,00 for seven entries and 36,00
        // for eight.
        const int soma = caso.entradas * (caso.entradas + 1) / 2;
        EXPECT_EQ(lugaresDe(documento, QStringLiteral("%1,00").arg(soma), 0.05),
                  std::vector<Posicao>{caso.total})
            << caso.entradas;
        // QStringLiteral does no formatting, so the doubled percent signs are looked for as they
        // stand: the page texts keep their placeholders.
        EXPECT_EQ(lugaresDe(documento, QStringLiteral("Página %%p de %%P")).size(),
                  static_cast<std::size_t>(documento.quantidadePaginas()));
    }
}

TEST_F(TORLU, EveryTextOfEachCodeDrawsWholeInItsBox)
{
    const auto numero = declaracao();
    torlu(numero, QStringLiteral("1.1"), QStringLiteral("11002"), reais(123456));
    torlu(numero, QStringLiteral("2.1"), QStringLiteral("11002"), reais(123456));
    torlu(numero, QStringLiteral("3.1"), QStringLiteral("11001"), reais(123456));
    // The list's type is written out because the three addresses have different types, from which
    // it could not be deduced.
    for (RelatorioTORLU* relatorio : std::initializer_list<RelatorioTORLU*>{&codigo1, &codigo2, &codigo3}) {
        relatorio->Construir(banco, numero);
        EXPECT_TRUE(Pradlin::test::confereTextosInteiros(relatorio->documento()))
            << relatorio->documento().titulo().toStdString();
    }
}

TEST_F(TORLU, AnUnknownDeclarationGivesNoPage)
{
    const auto numero = declaracao();
    torlu(numero, QStringLiteral("1.1"), QStringLiteral("11001"), reais(100));
    codigo1.Construir(banco, numero);
    // The first build leaves a page behind, so the zero shows that an unknown declaration also
    // clears the earlier document.
    codigo1.Construir(banco, numero + 1);
    EXPECT_EQ(codigo1.documento().quantidadePaginas(), 0);
}

} // namespace
} // namespace Jostra
