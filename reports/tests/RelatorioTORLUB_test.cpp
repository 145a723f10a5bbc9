/*
 * Builds the reports of codes 1, 2 and 3 over rows of tblTORLU and checks their pages by text and
 * position, by the text of saved PDFs and by a stored image. The fixture's constructor inserts one
 * declaration, and each test adds its amounts with valor() before it calls Construir on the same
 * database. The pages of codes 1 and 2 are read through linhas(), which turns pairs of
 * neighbouring texts into lines of height, label and amount. Code 3 is laid out in blocks, so its
 * tests look up single texts by position instead.
 */
#include "platform/Money.h"
#include "platform/db/Database.h"
#include "reports/RelatorioTORLU.h"
#include "reports/tests/RelatorioFixture.h"

#include <cmath>

namespace Pelmar {
namespace {

using platform::Currency;
using platform::Value;

// Municipalities 0008 Alvorada do Sul and 0012 Águas Claras; group-3 codes 3.1 to 3.9 described
// "Descrição 3.n".
void tabelasTORLU(test::RelatorioFixture::TabelasFixas& tabelas)
{
    // Each entry is one table row with its columns parted by tabs. The tests use 0999 and 3.99 as
    // unknown codes, so neither may be added to these lists.
    test::RelatorioFixture::linhasDe(tabelas, u"tblMunicípios")
        << QStringLiteral("0008\tAlvorada do Sul") << QStringLiteral("0012\tÁguas Claras");
    QStringList& codigos = test::RelatorioFixture::linhasDe(tabelas, u"tblCódigosTORLU");
    for (int n = 1; n <= 9; ++n) {
        // A single arg() fills both places of %1, so n = 4 gives code 3.4 with the description
        // "Descrição 3.4".
        codigos << QStringLiteral("3.%1\tDescrição 3.%1\tCódigo 3 - Outros.").arg(n);
    }
}

class TORLUB : public test::RelatorioFixture {
protected:
    // declaracao() works on the database of the base fixture, which C++ constructs before this
    // initialiser runs.
    TORLUB()
        : RelatorioFixture(tabelasTORLU)
        , nro(declaracao(std::int32_t{1}, QStringLiteral("01"), QDate(2013, 3, 20), Value::null(), true,
                         Autenticacao))
    {}

    // Both codes are stored as given, with no check against the lookup tables, which is how the
    // tests insert unknown ones. The amount may be Null.
    void valor(const QString& codigo, const QString& municipio, const Value& valor)
    {
        banco->execute(
            QStringLiteral(
                R"(INSERT INTO "tblTORLU" ("NroQOR", "CódTORLU", "Município", "Valor") VALUES (?, ?, ?, ?))"),
            {nro, codigo, municipio, valor});
    }

    // Pages are numbered from 1 here and from 0 in the list, so numero must lie between 1 and
    // quantidadePaginas().
    static const Pradlin::Pagina& pagina(const RelatorioImprimivel& relatorio, int numero)
    {
        return relatorio.documento().paginas()[static_cast<std::size_t>(numero - 1)];
    }

    // The lines of a page from 8,2 on: the left and the right texts of each right half, top by top.
    static QStringList linhas(const RelatorioImprimivel& relatorio, int numero)
    {
        QStringList todas;
        const Pradlin::Pagina& essa = pagina(relatorio, numero);
        const auto& elementos = essa.elementos();
        // Every element is tried together with its successor. Writing the bound as i + 1 < size()
        // also covers an empty page, where an unsigned size() - 1 would wrap round.
        for (std::size_t i = 0; i + 1 < elementos.size(); ++i) {
            // get_if gives null for an element that is not a text. The fallback zeros below then
            // only avoid reading through that null; the pair is dropped by the condition.
            const auto* esquerda = std::get_if<Pradlin::Texto>(&elementos[i]);
            const auto* direita = std::get_if<Pradlin::Texto>(&elementos[i + 1]);
            // Taking off the margins turns sheet positions into positions within the printed area.
            // The 0.05 is the gap between the top of a line and its text, so a text at 8.25
            // belongs to the line at 8.2.
            const double x = esquerda ? esquerda->dblX - essa.formato().MargemEsquerda : 0;
            const double y = esquerda ? esquerda->dblY - essa.formato().MargemSuperior - 0.05 : 0;
            // Only pairs whose left text starts at 8.6 count. The tolerance is needed because
            // subtracting the margin leaves a rounding error, and y > 8.1 drops whatever stands
            // above the first line.
            if (esquerda && direita && std::abs(x - 8.6) < 1e-9 && y > 8.1) {
                // Rounding removes the same kind of error from the height, and a whole number
                // prints without decimals: 10.0 becomes "10". A line without a label shows as two
                // spaces in a row, as in "8.2  5,00".
                todas << QStringLiteral("%1 %2 %3")
                             .arg(std::round(y * 10) / 10)
                             .arg(esquerda->strTexto, direita->strTexto);
            }
        }
        return todas;
    }

    // Number of the declaration that the constructor inserted; valor() ties every amount to it.
    std::int32_t nro;
};

// The rows go in out of order, so the sorting has to come from the report. Águas Claras gives 5,00
// + 10,00 = 15,00, Alvorada do Sul adds 0,00, and the total stays at 15,00.
TEST_F(TORLUB, CodeOneListsByMunicipalityAndCodeWithSubtotals)
{
    valor(QStringLiteral("1.2"), QStringLiteral("0012"), Currency::fromCents(1000));
    valor(QStringLiteral("1.1"), QStringLiteral("0012"), Currency::fromCents(500));
    // A Null amount still takes a line of its own, printed as 0,00.
    valor(QStringLiteral("1.1"), QStringLiteral("0008"), Value::null());
    // Belongs to group 2, so code 1 must leave it out; further down it is the only line of the
    // code 2 report built from the same table.
    valor(QStringLiteral("2.1"), QStringLiteral("0012"), Currency::fromCents(70000));
    // Had this row counted, the total would be 915,00 instead of 15,00.
    valor(QStringLiteral("1.1"), QStringLiteral("0999"), Currency::fromCents(90000)); // unknown municipality
    RelatorioTORLUBCodigo1 relatorio;
    relatorio.Construir(banco, Ie, nro);
    ASSERT_EQ(relatorio.documento().quantidadePaginas(), 1);
    EXPECT_EQ(relatorio.documento().titulo(),
              QStringLiteral("Relatório de Informações Adicionais para TORLU - Código 1"));
    EXPECT_EQ(relatorio.documento().tituloFila(), QStringLiteral("Informações p/ TORLU - Cód. 1"));
    // The accented name first, by the Portuguese order.
    EXPECT_EQ(linhas(relatorio, 1),
              (QStringList{QStringLiteral("8.2  5,00"), QStringLiteral("8.8  10,00"),
                           QStringLiteral("9.4 Subtotal 15,00"), QStringLiteral("10  0,00"),
                           QStringLiteral("10.6 Subtotal 0,00"), QStringLiteral("11.2 Total 15,00")}));
    // The municipality's name is repeated on each of its lines: one text 0.05 below 8.2 and one
    // 0.05 below 8.8.
    EXPECT_EQ(posicoes(pagina(relatorio, 1), QStringLiteral("Águas Claras")),
              (QList<QPointF>{{0.1, 8.25}, {0.1, 8.85}}));
    EXPECT_EQ(posicoes(pagina(relatorio, 1), QStringLiteral("1.2")), (QList<QPointF>{{0.1, 8.85}}));
    const QStringList textos = RelatorioFixture::textos(pagina(relatorio, 1));
    for (const char16_t* texto : {u"TORLU-B - Código 1", u"Código 1 - Compras de produtores"}) {
        EXPECT_TRUE(textos.contains(QString::fromUtf16(texto))) << QString::fromUtf16(texto).toStdString();
    }
    EXPECT_FALSE(textos.contains(QStringLiteral("2.1")));

    RelatorioTORLUBCodigo2 codigo2;
    codigo2.Construir(banco, Ie, nro);
    EXPECT_EQ(linhas(codigo2, 1),
              (QStringList{QStringLiteral("8.2  700,00"), QStringLiteral("8.8 Subtotal 700,00"),
                           QStringLiteral("9.4 Total 700,00")}));
    EXPECT_TRUE(RelatorioFixture::textos(pagina(codigo2, 1)).contains(QStringLiteral("TORLU-B - Código 2")));
}

// Lines are 0.6 apart from 8.2 on. The 27 amounts and their subtotal make 28 lines, the last at
// 8.2 + 27 × 0.6 = 24.4, which fills the page. The total is then alone on page two, at the height
// of a first line.
TEST_F(TORLUB, TheTwentyNinthLineOpensPageTwo)
{
    for (int n = 1; n <= 27; ++n) {
        // Padding to two digits gives 1.01 to 1.27, so that the order as text is also the order as
        // numbers.
        valor(QStringLiteral("1.%1").arg(n, 2, 10, QChar(u'0')), QStringLiteral("0008"),
              Currency::fromCents(100));
    }
    RelatorioTORLUBCodigo1 relatorio;
    relatorio.Construir(banco, Ie, nro);
    ASSERT_EQ(relatorio.documento().quantidadePaginas(), 2);
    EXPECT_EQ(linhas(relatorio, 1).last(), QStringLiteral("24.4 Subtotal 27,00"));
    EXPECT_EQ(linhas(relatorio, 2), QStringList{QStringLiteral("8.2 Total 27,00")});
    EXPECT_TRUE(
        RelatorioFixture::textos(pagina(relatorio, 2)).contains(QStringLiteral("TORLU-B - Código 1")));
}

// Blocks are 2.3 high from 8.2 on. The seventh begins at 8.2 + 6 × 2.3 = 22.0 and the total
// follows at 24.3. An eighth block starts page two at 8.2, with the total at 10.5.
TEST_F(TORLUB, CodeThreeHasSevenBlocksToAPageAndTheTotalAfterTheLast)
{
    struct Caso {
        int valores;
        int paginas;
        double topoUltimoBloco;
        double topoTotal;
    };
    for (const Caso caso : {Caso{7, 1, 22.0, 24.3}, Caso{8, 2, 8.2, 10.5}}) {
        // Both cases use the same declaration, so the seven rows of the first would otherwise
        // still be there for the second.
        banco->execute(QStringLiteral(R"(DELETE FROM "tblTORLU")"));
        for (int n = 1; n <= caso.valores; ++n) {
            valor(QStringLiteral("3.%1").arg(n), QStringLiteral("0008"), Currency::fromCents(100 * n));
        }
        // Counting it would add a block, which shifts every expected position, and raise the total
        // by 999,00.
        valor(QStringLiteral("3.99"), QStringLiteral("0008"), Currency::fromCents(99900)); // unknown code
        RelatorioTORLUBCodigo3 relatorio;
        relatorio.Construir(banco, Ie, nro);
        ASSERT_EQ(relatorio.documento().quantidadePaginas(), caso.paginas) << caso.valores;
        const Pradlin::Pagina& ultima = pagina(relatorio, caso.paginas);
        const QString codigo = QStringLiteral("3.%1").arg(caso.valores);
        // The code and its description share one height, 0.4 below the top of their block. QPointF
        // compares approximately, so these sums need not be exact to the last bit.
        EXPECT_EQ(posicoes(ultima, codigo), QList<QPointF>{QPointF(0.2, caso.topoUltimoBloco + 0.4)});
        EXPECT_EQ(posicoes(ultima, QStringLiteral("Descrição ") + codigo),
                  QList<QPointF>{QPointF(2.0, caso.topoUltimoBloco + 0.4)});
        // Row n holds n units, so the sum in cents is 100 × n(n + 1) / 2. Seven rows give 2800
        // cents, printed as 28,00, and eight give 36,00.
        const QString total =
            platform::formatMoney(Currency::fromCents(50 * caso.valores * (caso.valores + 1)));
        EXPECT_EQ(posicoes(ultima, QStringLiteral("Total")),
                  QList<QPointF>{QPointF(8.6, caso.topoTotal + 0.05)});
        EXPECT_EQ(posicoes(ultima, total), QList<QPointF>{QPointF(8.7, caso.topoTotal + 0.05)});
        // contains() on a string list compares whole texts, so the heading stands on the page
        // without the full stop it has in the lookup table.
        EXPECT_TRUE(RelatorioFixture::textos(ultima).contains(QStringLiteral("Código 3 - Outros")));
    }
}

TEST_F(TORLUB, EveryTextOfBothCodesDrawsWholeInItsBox)
{
    // One row for each report, with an amount large enough to print a thousands separator:
    // 1.234,56.
    valor(QStringLiteral("1.1"), QStringLiteral("0012"), Currency::fromCents(123456));
    valor(QStringLiteral("3.1"), QStringLiteral("0008"), Currency::fromCents(123456));
    RelatorioTORLUBCodigo1 codigo1;
    RelatorioTORLUBCodigo3 codigo3;
    codigo1.Construir(banco, Ie, nro);
    codigo3.Construir(banco, Ie, nro);
    EXPECT_TRUE(Pradlin::test::confereTextosInteiros(codigo1.documento()));
    EXPECT_TRUE(Pradlin::test::confereTextosInteiros(codigo3.documento()));
}

// A declaration without amounts still gets a page, with the total where the first line or block
// would be. A number that belongs to no declaration gets no page at all.
TEST_F(TORLUB, WithoutValuesOnlyAZeroTotal)
{
    RelatorioTORLUBCodigo1 codigo1;
    codigo1.Construir(banco, Ie, nro);
    EXPECT_EQ(linhas(codigo1, 1), QStringList{QStringLiteral("8.2 Total 0,00")});
    RelatorioTORLUBCodigo3 codigo3;
    codigo3.Construir(banco, Ie, nro);
    EXPECT_EQ(posicoes(pagina(codigo3, 1), QStringLiteral("Total")), QList<QPointF>{QPointF(8.6, 8.25)});
    // The object still holds the page of the build before, so a count of 0 also shows that
    // Construir discards earlier pages.
    codigo3.Construir(banco, Ie, 999);
    EXPECT_EQ(codigo3.documento().quantidadePaginas(), 0);
}

TEST_F(TORLUB, SavedAsPdfTheValuesReadBack)
{
    // 123450 cents must read back as 1.234,50, with both separators, next to a name that begins
    // with an accented capital.
    valor(QStringLiteral("1.1"), QStringLiteral("0012"), Currency::fromCents(123450));
    RelatorioTORLUBCodigo1 relatorio;
    relatorio.Construir(banco, Ie, nro);
    const QString pdf = ambiente.path(QStringLiteral("torlu.pdf"));
    relatorio.documento().SalvarComoPdf(pdf);
    const QString texto = textoDoPdf(pdf);
    for (const QString& esperado : {QStringLiteral("TORLU-B - Código 1"), QStringLiteral("Águas Claras"),
                                    QStringLiteral("Subtotal"), QStringLiteral("1.234,50")}) {
        EXPECT_TRUE(texto.contains(esperado)) << esperado.toStdString() << "\n" << texto.toStdString();
    }
}

TEST_F(TORLUB, SavedAsPdfCodesTwoAndThreeReadBackTheirTitlesCaptionsAndAmounts)
{
    valor(QStringLiteral("2.2"), QStringLiteral("0008"), Currency::fromCents(98765));
    valor(QStringLiteral("3.4"), QStringLiteral("0008"), Currency::fromCents(123450));
    RelatorioTORLUBCodigo2 codigo2;
    codigo2.Construir(banco, Ie, nro);
    RelatorioTORLUBCodigo3 codigo3;
    codigo3.Construir(banco, Ie, nro);
    struct Caso {
        // A reference into the report object, so codigo2 and codigo3 have to outlive the array of
        // cases.
        Pradlin::Relatorio& documento;
        QStringList textos;
    };
    const Caso casos[] = {
        {codigo2.documento(),
         {QStringLiteral("TORLU-B - Código 2"), QStringLiteral("Código 2 - Vendas fora do estabelecimento."),
          QStringLiteral("Alvorada do Sul"), QStringLiteral("2.2"), QStringLiteral("Subtotal"),
          QStringLiteral("Total"), QStringLiteral("987,65")}},
        {codigo3.documento(),
         {QStringLiteral("TORLU-B - Código 3"), QStringLiteral("Código 3 - Outros"),
          QStringLiteral("Descrição"), QStringLiteral("Descrição 3.4"), QStringLiteral("Valor"),
          QStringLiteral("Total"), QStringLiteral("1.234,50")}},
    };
    for (const Caso& caso : casos) {
        // Both cases save under one name, so each file has to be read back before the next one is
        // written.
        const QString pdf = ambiente.path(QStringLiteral("torlu.pdf"));
        caso.documento.SalvarComoPdf(pdf);
        EXPECT_EQ(paginasDoPdf(pdf), 1);
        const QString texto = textoDoPdf(pdf);
        for (const QString& esperado : caso.textos) {
            EXPECT_TRUE(texto.contains(esperado)) << esperado.toStdString() << "\n" << texto.toStdString();
        }
    }
}

// The stored picture belongs to exactly these three rows: two lines of one municipality and a Null
// amount of the other. Changing the rows or the layout calls for a new picture.
TEST_F(TORLUB, ThePageOfCodeOneDrawsAsItsCheckedInImage)
{
    valor(QStringLiteral("1.2"), QStringLiteral("0012"), Currency::fromCents(1000));
    valor(QStringLiteral("1.1"), QStringLiteral("0012"), Currency::fromCents(500));
    valor(QStringLiteral("1.1"), QStringLiteral("0008"), Value::null());
    RelatorioTORLUBCodigo1 relatorio;
    relatorio.Construir(banco, Ie, nro);
    EXPECT_TRUE(confereImagem(imagemDaPagina(relatorio.documento(), 1), QStringLiteral("torlu_codigo1.png")));
}

} // namespace
} // namespace Pelmar
