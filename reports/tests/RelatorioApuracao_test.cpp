/*
 * Tests the two assessment statements, own operations and tax substitution, from the stored
 * declaration to the pages, the preview, the PDF and the drawn image. The fixture holds one report
 * of each kind, and its helpers store declarations with known amounts and find the statement rows
 * on a page by the box of their item-number cell. Most tests call Construir and then inspect
 * documento(). The catalogue test instead goes through Relatorios::Executar and its modal dialog,
 * and also makes a build fail on purpose.
 */
#include "platform/Error.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/testing/Windows.h"
#include "reports/RelatorioApuracaoOpProp.h"
#include "reports/RelatorioApuracaoSubTrib.h"
#include "reports/Relatorios.h"
#include "reports/engine/frmVisualizacao.h"
#include "reports/engine/testing/ElementDump.h"
#include "reports/frmImpressaoRelatorios.h"
#include "reports/tests/RelatorioFixture.h"

#include <QPushButton>
#include <QRegularExpression>
#include <cmath>

namespace Pelmar {
namespace {

using platform::Currency;
using platform::Value;

class Demonstrativo : public test::RelatorioFixture {
protected:
    // The default makes the header show the authentication text; passing false makes it show "QOR
    // Não Consistida" instead.
    std::int32_t declaracaoDe(const Value& consistente = true)
    {
        return declaracao(std::int32_t{1}, QStringLiteral("01"), QDate(2013, 3, 20), Value::null(),
                          consistente, Autenticacao);
    }

    // A declaration with a line of each statement and an occurrence of each kind: own operations 051
    // 1.234,56 and 052 50,00; tax substitution 051 75,00 and 053 1.234,50.
    std::int32_t declaracaoImpressa()
    {
        const std::int32_t nro = declaracaoDe();
        // The third amount feeds item 051 of own operations and the sixth item 051 of tax
        // substitution, so a single CFOP line serves both statements.
        linhaCFOP(nro, QStringLiteral("5102"),
                  {Currency(), Currency(), Currency::fromCents(123456), Currency(), Currency(),
                   Currency::fromCents(7500), Value::null()});
        // The last argument decides the statement an occurrence belongs to: true for own
        // operations, false for tax substitution.
        ocorrencia(nro, QStringLiteral("002.01"), Currency::fromCents(5000), true);
        ocorrencia(nro, QStringLiteral("003.01"), Currency::fromCents(123450), false);
        return nro;
    }

    // `quantas` occurrences of group 002, 002.01 on, of 1,00 to 1,0n.
    void outrosDebitos(std::int32_t nro, int quantas, bool opProprias)
    {
        for (int n = 1; n <= quantas; ++n) {
            // The number is padded to two digits, so n = 9 gives 002.09 and n = 10 gives 002.10.
            // The amounts differ from one sub-item to the next.
            ocorrencia(nro, QStringLiteral("002.%1").arg(n, 2, 10, QChar(u'0')), Currency::fromCents(100 + n),
                       opProprias);
        }
    }

    static const Pradlin::Pagina& pagina(const RelatorioApuracao& relatorio, int numero)
    {
        // Pages are numbered from 1 but stored from 0, so numero must lie between 1 and the page
        // count.
        return relatorio.documento().paginas()[static_cast<std::size_t>(numero - 1)];
    }

    // The tops of a page's statement rows: the boxes of the item-number cell, 0,9 wide.
    static QList<double> topos(const RelatorioApuracao& relatorio, int numero)
    {
        QList<double> todos;
        const Pradlin::Pagina& essa = pagina(relatorio, numero);
        for (const Pradlin::Elemento& elemento : essa.elementos()) {
            // The width alone identifies the cell, so a change to the column widths must be
            // repeated here. The tolerance absorbs rounding in the stored double.
            if (const auto* caixa = std::get_if<Pradlin::CaixaArredondada>(&elemento);
                caixa && std::abs(caixa->dblLargura - 0.9) < 1e-9) {
                // Tops are measured from the upper margin and rounded to four decimals, so that
                // values reached by adding 0,6 repeatedly compare equal to literals such as 5,9.
                todos << std::round((caixa->dblY - essa.formato().MargemSuperior) * 10000) / 10000;
            }
        }
        return todos;
    }

    // The dump lines of page 1 from the first row on, `quantas`.
    static QStringList linhasDaPagina(const RelatorioApuracao& relatorio, int quantas)
    {
        const QStringList linhas = Pradlin::test::descreverPagina(pagina(relatorio, 1));
        // The first row is recognised by its number cell: left 0, top 5,9, width 0,9, height 0,6.
        // If it is not found the list is empty, and a comparison with a golden file that has
        // content fails.
        const auto inicio =
            linhas.indexOf(QRegularExpression(QStringLiteral("^CaixaArredondada 0 5\\.9 0\\.9 0\\.6 .*")));
        return inicio < 0 ? QStringList() : linhas.mid(inicio, quantas);
    }

    // Every page has the header, with the declaration's mark, and the footer once.
    static void confereMolduras(const RelatorioApuracao& relatorio, const QString& titulo,
                                const QString& marca)
    {
        for (const Pradlin::Pagina& cada : relatorio.documento().paginas()) {
            const QStringList textos = RelatorioFixture::textos(cada);
            EXPECT_EQ(textos.count(titulo), 1) << cada.numero();
            EXPECT_EQ(textos.count(marca), 1) << cada.numero();
            // The stored elements still hold the placeholders, which are replaced only when a page
            // is drawn, so the same text is expected on each page.
            EXPECT_EQ(textos.count(QStringLiteral("Página %%p de %%P")), 1) << cada.numero();
        }
    }

    // Both may be built several times within a test; the assertions after a build see only the
    // pages of that build.
    RelatorioApuracaoOpProp opProp;
    RelatorioApuracaoSubTrib subTrib;
};

// These are the headings printed on the page. The document's own title and its print-queue title
// are different texts.
const QString TituloOpProp = QStringLiteral("Apuração do ICMS - Operações Próprias");
const QString TituloSubTrib = QStringLiteral("Apuração do ICMS - Substituição Tributária");

TEST_F(Demonstrativo, EachRowIsFiveCellsAcrossTheWidth)
{
    const std::int32_t nro = declaracaoDe();
    linhaCFOP(nro, QStringLiteral("5102"), {Currency(), Currency(), Currency::fromCents(123456)});
    ocorrencia(nro, QStringLiteral("002.01"), Currency::fromCents(5000), true);
    opProp.Construir(banco, Ie, nro);
    ASSERT_EQ(opProp.documento().quantidadePaginas(), 1);
    EXPECT_EQ(opProp.documento().titulo(),
              QStringLiteral("Relatório de Apuração do ICMS sobre Operações Próprias"));
    EXPECT_EQ(opProp.documento().tituloFila(), QStringLiteral("Apuração ICMS Oper. Próprias"));
    // A heading, an item with its field, an item heading a list, a sub-item and the list's total.
    EXPECT_TRUE(confereGolden(linhasDaPagina(opProp, 50), QStringLiteral("apuracao_linhas.txt")));
    confereMolduras(opProp, TituloOpProp, Autenticacao);

    subTrib.Construir(banco, Ie, nro);
    EXPECT_EQ(subTrib.documento().titulo(),
              QStringLiteral("Relatório de Apuração do ICMS por Substituição Tributária"));
    EXPECT_EQ(subTrib.documento().tituloFila(), QStringLiteral("Apuração ICMS Sub. Tribut."));
    confereMolduras(subTrib, TituloSubTrib, Autenticacao);
}

TEST_F(Demonstrativo, ThirtyOneRowsFillAPageAndTheThirtySecondOpensTheNext)
{
    // The 31 rows stand 0,6 apart from 5,9, so the last is at 5,9 + 30 × 0,6 = 23,9. With 9
    // sub-items the page is exactly full, which leaves 22 rows that come from the rest of the
    // statement. A tenth sub-item makes 32 rows, and that one row starts page 2 at 5,9 again.
    struct Caso {
        RelatorioApuracao* relatorio;
        bool opProprias;
        int subitens;
        int paginas;
        const QString& titulo;
    };
    const Caso casos[] = {
        {&opProp, true, 9, 1, TituloOpProp},
        {&opProp, true, 10, 2, TituloOpProp},
        {&subTrib, false, 10, 2, TituloSubTrib},
    };
    for (const Caso& caso : casos) {
        // A new declaration for each case keeps the occurrences of the earlier ones out of its
        // count.
        const std::int32_t nro = declaracaoDe(false);
        outrosDebitos(nro, caso.subitens, caso.opProprias);
        caso.relatorio->Construir(banco, Ie, nro);
        const std::string nome = caso.titulo.toStdString() + ' ' + std::to_string(caso.subitens);
        ASSERT_EQ(caso.relatorio->documento().quantidadePaginas(), caso.paginas) << nome;
        const QList<double> primeira = topos(*caso.relatorio, 1);
        ASSERT_EQ(primeira.size(), 31) << nome;
        EXPECT_DOUBLE_EQ(primeira.first(), 5.9) << nome;
        EXPECT_DOUBLE_EQ(primeira.last(), 23.9) << nome;
        if (caso.paginas == 2) {
            EXPECT_EQ(topos(*caso.relatorio, 2), QList<double>{5.9}) << nome;
        }
        confereMolduras(*caso.relatorio, caso.titulo, QStringLiteral("QOR Não Consistida"));
    }
}

TEST_F(Demonstrativo, AnUnknownTaxpayerGivesNoPageButTheTableIsRebuilt)
{
    const std::int32_t nro = declaracaoDe();
    struct Caso {
        RelatorioApuracao* relatorio;
        const char16_t* tabela;
    };
    for (const Caso& caso : {Caso{&opProp, u"tblApuraçãoOperaçõesPróprias"},
                             Caso{&subTrib, u"tblApuraçãoSubstituiçãoTributária"}}) {
        // Only the taxpayer is unknown; the declaration exists. The statement's table is therefore
        // filled for its number, 22 rows without any occurrence, although no page follows.
        caso.relatorio->Construir(banco, QStringLiteral("999999999999"), nro);
        EXPECT_EQ(caso.relatorio->documento().quantidadePaginas(), 0);
        const Value linhas = banco->scalar(QStringLiteral(R"(SELECT count(*) FROM %1 WHERE "NroQOR" = ?)")
                                               .arg(platform::db::quoted(QString::fromUtf16(caso.tabela))),
                                           {nro}, platform::db::FieldType::Long);
        EXPECT_EQ(linhas.toLong(), 22);
    }
}

TEST_F(Demonstrativo, BothStatementsPreviewFromTheCatalogue)
{
    const std::int32_t nro = declaracaoDe();
    Relatorios programa;
    // The reaction has to be registered before Executar, which shows the dialog modally and does
    // not return until it is closed.
    platform::test::whenModalShown<frmImpressaoRelatorios>(
        [](frmImpressaoRelatorios& janela) { janela.cmdVisualizar().click(); });
    // Each bit selects the report of the same position in the catalogue, so bits 9 and 14 are
    // asked for by those numbers below.
    programa.Executar(banco, Ie, nro, (1 << 9) | (1 << 14));
    for (const int linha : {9, 14}) {
        // The cast to a reference throws if the catalogue holds another kind of report at this
        // position.
        const auto& relatorio = dynamic_cast<const RelatorioApuracao&>(*programa.relatorio(linha));
        EXPECT_NE(relatorio.documento().visualizacao(), nullptr) << linha;
        EXPECT_EQ(relatorio.documento().quantidadePaginas(), 1) << linha;
    }
    EXPECT_NE(dynamic_cast<const RelatorioApuracaoSubTrib*>(programa.relatorio(14)), nullptr);

    // A failed build reaches the catalogue's caller.
    banco->execute(
        QStringLiteral(R"(CREATE TEMP TRIGGER "falha" BEFORE INSERT ON "tblApuraçãoOperaçõesPróprias"
                                     BEGIN SELECT RAISE(ABORT, 'falha'); END)"));
    platform::test::whenModalShown<frmImpressaoRelatorios>(
        [](frmImpressaoRelatorios& janela) { janela.cmdVisualizar().click(); });
    EXPECT_THROW(programa.Executar(banco, Ie, nro, 1 << 9), platform::Error);
    // Dropped so that the table accepts insertions again.
    banco->execute(QStringLiteral(R"(DROP TRIGGER "falha")"));
}

TEST_F(Demonstrativo, SavedAsPdfTheStatementsReadBack)
{
    const std::int32_t nro = declaracaoImpressa();
    struct Caso {
        RelatorioApuracao* relatorio;
        QStringList textos;
    };
    // The totals show that both sources are added: 1.234,56 + 50,00 = 1.284,56 for own operations,
    // and 75,00 + 1.234,50 = 1.309,50 for tax substitution.
    const Caso casos[] = {
        {&opProp,
         {TituloOpProp, QStringLiteral("Por saídas com débito do imposto"), QStringLiteral("002.01"),
          QStringLiteral("50,00"), QStringLiteral("1.234,56"), QStringLiteral("1.284,56"),
          QStringLiteral("APURAÇÃO DOS SALDOS (RPA)"),
          QStringLiteral("Saldo credor a transportar (062-055)")}},
        {&subTrib,
         {TituloSubTrib, QStringLiteral("Estorno de créditos"), QStringLiteral("003.01"),
          QStringLiteral("1.234,50"), QStringLiteral("75,00"), QStringLiteral("1.309,50"),
          QStringLiteral("APURAÇÃO DOS SALDOS (ST)"), QStringLiteral("Imposto a recolher (063-064)")}},
    };
    for (const Caso& caso : casos) {
        caso.relatorio->Construir(banco, Ie, nro);
        // Both cases write to the same path, so each PDF has to be read before the next is saved.
        const QString pdf = ambiente.path(QStringLiteral("apuracao.pdf"));
        caso.relatorio->documento().SalvarComoPdf(pdf);
        EXPECT_EQ(paginasDoPdf(pdf), 1);
        const QString texto = textoDoPdf(pdf);
        for (const QString& esperado : caso.textos) {
            EXPECT_TRUE(texto.contains(esperado)) << esperado.toStdString() << "\n" << texto.toStdString();
        }
    }
}

TEST_F(Demonstrativo, ThePagesDrawAsTheirCheckedInImages)
{
    const std::int32_t nro = declaracaoImpressa();
    opProp.Construir(banco, Ie, nro);
    // Compares drawn pixels, so it also covers what the element dump leaves out, such as how the
    // surface renders the text.
    EXPECT_TRUE(confereImagem(imagemDaPagina(opProp.documento(), 1), QStringLiteral("apuracao_op_prop.png")));
    subTrib.Construir(banco, Ie, nro);
    EXPECT_TRUE(
        confereImagem(imagemDaPagina(subTrib.documento(), 1), QStringLiteral("apuracao_sub_trib.png")));
}

} // namespace
} // namespace Pelmar
