/*
 * Tests the family of reports that list a declaration's occurrences with their detail rows, a
 * value line for each occurrence and mostly a grand total. The fixture seeds the catalogue texts
 * before the declaration is stored; the tests then add occurrences and detail rows, call Construir
 * and measure where the texts stand. The layout follows fixed steps: the first block starts at
 * 6,6, its rows start 1,8 lower and are 0,6 apart, and the next block or the total comes 1,2 below
 * a value line. The page-break tests count on these steps to reach each threshold exactly.
 */
#include "platform/db/Database.h"
#include "reports/RelatorioDetalheOcorrencias.h"
#include "reports/tests/RelatorioFixture.h"

#include <cmath>
#include <functional>
#include <memory>
#include <vector>

namespace Pelmar {
namespace {

using platform::Currency;
using platform::Value;

// The catalogue's texts of the sub-items the reports list: "Texto <code>" and "Lei <code>".
void quadroOcorrencias(test::RelatorioFixture::TabelasFixas& tabelas)
{
    // The key is the code together with the flag, so 002.10 appears twice, once for own operations
    // and once for tax substitution.
    const std::pair<const char16_t*, bool> itens[] = {
        {u"002.10", true},  {u"002.11", true},  {u"002.20", true},  {u"007.04", true},
        {u"007.01", false}, {u"007.02", false}, {u"002.10", false}, {u"002.18", true},
    };
    QStringList& quadro = test::RelatorioFixture::linhasDe(tabelas, u"tblQuadroOcorrências");
    for (const auto& [codigo, proprias] : itens) {
        // The fields are separated by tabs, and the flag is written as -1 for true and 0 for
        // false. Passing both arguments in one arg call fills each %1 in a single pass.
        quadro << QStringLiteral("%1\t%2\tTexto %1\tLei %1")
                      .arg(QString::fromUtf16(codigo), proprias ? u"-1" : u"0");
    }
}

class Detalhes : public test::RelatorioFixture {
protected:
    // The base is constructed first, with the catalogue callback, so the database is ready when
    // the initialiser of nro stores the declaration.
    Detalhes()
        : RelatorioFixture(quadroOcorrencias)
        , nro(declaracao(std::int32_t{1}, QStringLiteral("01"), QDate(2013, 3, 20), Value::null(), true,
                         Autenticacao))
    {}

    // The start date and the amount are Values so that a test can leave them Null; the end date is
    // fixed at 28 February 2013.
    void substituto(std::int32_t codigo, const QString& ie, const QString& nf, const Value& inicio,
                    const Value& valor)
    {
        banco->execute(
            QStringLiteral(R"(INSERT INTO "tblIESubstituto" ("Código", "IESubstituto", "NF", "DataInicio",
                                         "DataFim", "Valor") VALUES (?, ?, ?, ?, ?, ?))"),
            {codigo, ie, nf, inicio, QDate(2013, 2, 28), valor});
    }

    void remetentes(std::int32_t codigo, int quantos)
    {
        for (int n = 1; n <= quantos; ++n) {
            // Registrations are padded to twelve digits, 000000000001 onwards, so sorting them as
            // text keeps the order of insertion and the last row of a page can be found by its
            // number. Each row is worth 1,00, which keeps the rows' sum apart from the
            // occurrence's stored value.
            banco->execute(
                QStringLiteral(R"(INSERT INTO "tblIEsRemetente" ("Código", "IERemetente", "Valor")
                                             VALUES (?, ?, ?))"),
                {codigo, QStringLiteral("%1").arg(n, 12, 10, QChar(u'0')), Currency::fromCents(100)});
        }
    }

    static const Pradlin::Pagina& pagina(const RelatorioImprimivel& relatorio, int numero)
    {
        // numero counts from 1, the stored pages from 0.
        return relatorio.documento().paginas()[static_cast<std::size_t>(numero - 1)];
    }

    // The tops of the texts reading `texto`, less the offset of their boxes.
    static QList<double> topos(const RelatorioImprimivel& relatorio, int numero, const QString& texto,
                               double deslocamento = 0)
    {
        QList<double> todos;
        for (const QPointF& onde : posicoes(pagina(relatorio, numero), texto)) {
            // Rounding to four decimals removes the noise of repeated additions, so the lists can
            // be compared with literals. A text that occurs several times gives one entry for
            // each, and a text that is absent gives an empty list.
            todos << std::round((onde.y() - deslocamento) * 10000) / 10000;
        }
        return todos;
    }

    // The lefts of the detail cells whose caption reads `rotulo` (captions stand 0,1 right of the box).
    static QList<double> esquerdas(const RelatorioImprimivel& relatorio, const QString& rotulo)
    {
        QList<double> todas;
        // Looks at page 1 only. The captions repeat in each detail row, so the list has one entry
        // for each row that has the cell.
        for (const QPointF& onde : posicoes(pagina(relatorio, 1), rotulo)) {
            todas << std::round((onde.x() - 0.1) * 10000) / 10000;
        }
        return todas;
    }

    std::int32_t nro;
};

TEST_F(Detalhes, TheRefundListsEachOccurrenceWithItsRowsValueAndTheTotal)
{
    const std::int32_t dez = ocorrencia(nro, QStringLiteral("002.10"), Currency::fromCents(10000), true);
    const std::int32_t onze = ocorrencia(nro, QStringLiteral("002.11"), Value::null(), true);
    // Same code but of the other kind: it must not be listed, which the absence of 999,00 confirms
    // further down.
    ocorrencia(nro, QStringLiteral("002.10"), Currency::fromCents(99900), false); // tax substitution
    // Stored in reverse order of registration, so that the expected tops show the report sorting
    // the rows. Their sum is 70,00, different from the 100,00 of the occurrence.
    substituto(dez, QStringLiteral("222222222222"), QStringLiteral("2"), QDate(2013, 1, 1),
               Currency::fromCents(6000));
    substituto(dez, QStringLiteral("111111111111"), QStringLiteral("1"), QDate(2013, 1, 1),
               Currency::fromCents(1000));
    substituto(onze, QStringLiteral("333333333333"), QStringLiteral("3"), Value::null(), Value::null());
    RelatorioDetResSubstitui relatorio;
    relatorio.Construir(banco, Ie, nro);
    ASSERT_EQ(relatorio.documento().quantidadePaginas(), 1);
    EXPECT_EQ(relatorio.documento().tituloFila(), QStringLiteral("Ressarc ICMS Ret. ST - Op. Pr."));

    // Blocks: the code bar's value stands 0,05 below its top.
    EXPECT_EQ(topos(relatorio, 1, QStringLiteral("002.10"), 0.05), QList<double>{6.6});
    EXPECT_EQ(topos(relatorio, 1, QStringLiteral("002.11"), 0.05), QList<double>{10.8});
    EXPECT_EQ(topos(relatorio, 1, QStringLiteral("Texto 002.10"), 0.3), QList<double>{7.3});
    EXPECT_EQ(topos(relatorio, 1, QStringLiteral("Lei 002.11"), 0.3), QList<double>{11.5});
    // Rows by registration, the values standing at the rows' tops.
    EXPECT_EQ(topos(relatorio, 1, QStringLiteral("111111111111")), QList<double>{8.4});
    EXPECT_EQ(topos(relatorio, 1, QStringLiteral("222222222222")), QList<double>{9.0});
    EXPECT_EQ(topos(relatorio, 1, QStringLiteral("333333333333")), QList<double>{12.6});
    // The stored values, not the rows' sums.
    EXPECT_EQ(topos(relatorio, 1, QStringLiteral("Subtotal"), 0.05), (QList<double>{9.6, 13.2}));
    // 100,00 appears for 002.10 and again as the grand total, to which the Null value of 002.11
    // adds nothing.
    EXPECT_EQ(topos(relatorio, 1, QStringLiteral("100,00"), 0.05), (QList<double>{9.6, 14.4}));
    // The Null value of 002.11's row at its top, the Null value of the occurrence on its line.
    EXPECT_EQ(topos(relatorio, 1, QStringLiteral("0,00"), 0.05), (QList<double>{12.55, 13.2}));
    EXPECT_EQ(topos(relatorio, 1, QStringLiteral("Total"), 0.05), QList<double>{14.4});
    // Five cells from 0 for 002.10, four from 17/6 for 002.11.
    EXPECT_EQ(esquerdas(relatorio, QStringLiteral("Inscrição Estadual do Substituto")),
              (QList<double>{0, 0, std::round(17.0 / 6 * 10000) / 10000}));
    // Two entries for the two rows of 002.10 and none for 002.11, which has no invoice cell.
    EXPECT_EQ(esquerdas(relatorio, QStringLiteral("Nota Fiscal")), (QList<double>{4.25, 4.25}));
    EXPECT_EQ(esquerdas(relatorio, QStringLiteral("Final do Período")),
              (QList<double>{9.9167, 9.9167, 9.9167}));
    EXPECT_EQ(esquerdas(relatorio, QStringLiteral("Valor do Ressarcimento")),
              (QList<double>{12.75, 12.75, 12.75}));
    const QStringList textos = RelatorioFixture::textos(pagina(relatorio, 1));
    // The Null start date of 002.11's row prints as the zero date, December 1899; it is not left
    // blank.
    EXPECT_TRUE(textos.contains(QStringLiteral("12/1899")));
    EXPECT_TRUE(textos.contains(QStringLiteral("01/2013")));
    EXPECT_TRUE(textos.contains(QStringLiteral("Ressarcimento do ICMS Retido por ST\r\n"
                                               "(Subitens 002.10 e 002.11) - Operações Próprias")));
    EXPECT_FALSE(textos.contains(QStringLiteral("999,00")));
    // The caption of the taxpayer block 0,05 lower in the refund reports.
    EXPECT_EQ(topos(relatorio, 1, QStringLiteral("Contribuinte")), QList<double>{4.35});
}

TEST_F(Detalhes, TheSTElevenRefundChoosesItsCellsByTheSubitem)
{
    const std::int32_t um = ocorrencia(nro, QStringLiteral("007.01"), Currency::fromCents(100), false);
    const std::int32_t dois = ocorrencia(nro, QStringLiteral("007.02"), Currency::fromCents(200), false);
    // Both occurrences get an identical row, so any difference in the cells comes from the
    // sub-item alone.
    for (const std::int32_t codigo : {um, dois}) {
        banco->execute(
            QStringLiteral(R"(INSERT INTO "tblIESubstituido" ("Código", "IESubstituido", "NF", "Valor")
                                         VALUES (?, '444444444444', '9', 1))"),
            {codigo});
    }
    RelatorioDetResSubstitut relatorio;
    relatorio.Construir(banco, Ie, nro);
    // Both layouts end at the right edge, 17. For 007.01 the registration starts at 17/3, is 4,25
    // wide and is followed by the invoice at 9,9167; for 007.02 there is no invoice, so the
    // registration starts 17/6 further right, at 8,5.
    EXPECT_EQ(esquerdas(relatorio, QStringLiteral("Inscrição Estadual do Substituído")),
              (QList<double>{std::round(17.0 / 3 * 10000) / 10000, 8.5}));
    EXPECT_EQ(esquerdas(relatorio, QStringLiteral("Nota Fiscal")), QList<double>{9.9167});
    // Two blocks of one row each: 6,6 + 1,8 + 0,6 puts the first value line at 9,0, the second
    // block starts at 10,2 with its value line at 12,6, and the total follows 1,2 lower. It adds
    // the stored 1,00 and 2,00 of the occurrences.
    EXPECT_EQ(topos(relatorio, 1, QStringLiteral("Total"), 0.05), QList<double>{13.8});
    EXPECT_EQ(topos(relatorio, 1, QStringLiteral("3,00"), 0.05), QList<double>{13.8});
}

TEST_F(Detalhes, WithoutOccurrencesABlankBlockAndNoTotalInTheVisaReport)
{
    // total holds the texts expected between the blank block and the footer: none for the visa
    // report, a total of zero for the other.
    struct Caso {
        std::unique_ptr<RelatorioDetalheOcorrencias> relatorio;
        QStringList total;
    };
    Caso casos[2];
    casos[0] = {std::make_unique<RelatorioDetRecCredAcVE>(), {}};
    casos[1] = {std::make_unique<RelatorioDetRecCredAcum>(),
                {QStringLiteral("Total"), QStringLiteral("0,00")}};
    for (Caso& caso : casos) {
        caso.relatorio->Construir(banco, Ie, nro);
        ASSERT_EQ(caso.relatorio->documento().quantidadePaginas(), 1);
        const QStringList textos = RelatorioFixture::textos(pagina(*caso.relatorio, 1));
        const auto bloco = textos.indexOf(QStringLiteral("Código do Subitem"));
        ASSERT_GE(bloco, 0);
        // The blank block keeps its three captions, each followed by a single space as its value.
        QStringList esperados{QStringLiteral("Código do Subitem"),   QStringLiteral(" "),
                              QStringLiteral("Ocorrência"),          QStringLiteral(" "),
                              QStringLiteral("Fundamentação Legal"), QStringLiteral(" ")};
        esperados << caso.total << QStringLiteral("%%D") << QStringLiteral("%%H")
                  << QStringLiteral("Página %%p de %%P");
        // Comparing everything from the block to the end of the page also rules out a value line
        // or a further block.
        EXPECT_EQ(textos.mid(bloco), esperados);
    }
}

TEST_F(Detalhes, EveryTextOfEachReportDrawsWholeInItsBox)
{
    remetentes(ocorrencia(nro, QStringLiteral("002.20"), Currency::fromCents(123450), true), 1);
    // All five members are built on the same declaration. Those that do not list sub-item 002.20
    // still have their titles, captions and blank block measured.
    std::unique_ptr<RelatorioDetalheOcorrencias> relatorios[] = {
        std::make_unique<RelatorioDetRecCredAcum>(),  std::make_unique<RelatorioDetRecCredAcVE>(),
        std::make_unique<RelatorioDetCentrRecImp>(),  std::make_unique<RelatorioDetResSubstitui>(),
        std::make_unique<RelatorioDetResSubstitut>(),
    };
    for (const auto& relatorio : relatorios) {
        relatorio->Construir(banco, Ie, nro);
        EXPECT_TRUE(Pradlin::test::confereTextosInteiros(relatorio->documento()))
            << relatorio->documento().titulo().toStdString();
    }
}

TEST_F(Detalhes, AValueLineAtItsThresholdStaysAndOneRowMorePushesItOn)
{
    struct Caso {
        int linhas;
        int paginas;
        double subtotal; // its top on the last page
        double total;
    };
    // The 26th row stands at 8,4 + 25 × 0,6 = 23,4, so the value line at 24,0 still fits, but the
    // total at 25,2 opens page 2 at 6,6. With 27 rows the value line would stand at 24,6; it moves
    // to 6,6 on page 2 and the total follows at 7,8.
    for (const Caso caso : {Caso{26, 2, 24.0, 6.6}, Caso{27, 2, 6.6, 7.8}}) {
        // Both cases use the same declaration, so the previous case's occurrence and rows must go
        // before new ones are counted.
        banco->execute(QStringLiteral(R"(DELETE FROM "tblOcorrências")"));
        banco->execute(QStringLiteral(R"(DELETE FROM "tblIEsRemetente")"));
        remetentes(ocorrencia(nro, QStringLiteral("007.04"), Currency::fromCents(500), true), caso.linhas);
        RelatorioDetRecCredAcum relatorio;
        relatorio.Construir(banco, Ie, nro);
        ASSERT_EQ(relatorio.documento().quantidadePaginas(), caso.paginas) << caso.linhas;
        // The value is a copy of the literal 24.0 from the case list, so comparing doubles exactly
        // is reliable here.
        const int naSubtotal = caso.subtotal == 24.0 ? 1 : 2;
        EXPECT_EQ(topos(relatorio, naSubtotal, QStringLiteral("Subtotal"), 0.05),
                  QList<double>{caso.subtotal});
        EXPECT_EQ(topos(relatorio, 2, QStringLiteral("Total"), 0.05), QList<double>{caso.total});
        // The rows that continue on a page go on under the header without their block.
        EXPECT_TRUE(topos(relatorio, 2, QStringLiteral("007.04"), 0.05).isEmpty());
        EXPECT_EQ(RelatorioFixture::textos(pagina(relatorio, 2)).count(QStringLiteral("Página %%p de %%P")),
                  1);
    }
}

// A block that would start below 22,6001 and a row below 24,4001 open the next page; every top is
// 6,6 plus a multiple of 0,6, so the nearest tops on either side of each threshold are compared.
TEST_F(Detalhes, ABlockOrARowBelowItsThresholdGoesToTheNextPage)
{
    struct Caso {
        int linhas;      // rows of the first occurrence; a second one without rows follows
        int paginaBloco; // where the second block stands
        double topoBloco;
        double topoSubtotal; // the second occurrence's value line, on the block's page
    };
    // 21 rows put the second block at 22,2, 22 rows at 22,8.
    for (const Caso caso : {Caso{21, 1, 22.2, 24.0}, Caso{22, 2, 6.6, 8.4}}) {
        banco->execute(QStringLiteral(R"(DELETE FROM "tblOcorrências")"));
        banco->execute(QStringLiteral(R"(DELETE FROM "tblIEsRemetente")"));
        remetentes(ocorrencia(nro, QStringLiteral("007.04"), Currency::fromCents(500), true), caso.linhas);
        ocorrencia(nro, QStringLiteral("007.04"), Currency::fromCents(700), true);
        RelatorioDetRecCredAcum relatorio;
        relatorio.Construir(banco, Ie, nro);
        ASSERT_EQ(relatorio.documento().quantidadePaginas(), 2) << caso.linhas;
        // When the second block stays on page 1, both blocks carry 007.04 there and the list is
        // 6,6 and 22,2, so the last entry is the one to compare.
        const QList<double> blocos = topos(relatorio, caso.paginaBloco, QStringLiteral("007.04"), 0.05);
        ASSERT_FALSE(blocos.isEmpty()) << caso.linhas;
        EXPECT_EQ(blocos.last(), caso.topoBloco) << caso.linhas;
        // Without detail rows the value line takes the place of the first row, 1,8 below the
        // block: 22,2 + 1,8 = 24,0 or 6,6 + 1,8 = 8,4. The amount 7,00 is unique, since the first
        // occurrence has 5,00 and the total is 12,00.
        EXPECT_EQ(topos(relatorio, caso.paginaBloco, QStringLiteral("7,00"), 0.05),
                  QList<double>{caso.topoSubtotal})
            << caso.linhas;
    }

    // 27 rows end at 24,0, so the 28th, at 24,6, opens page 2 without its block.
    banco->execute(QStringLiteral(R"(DELETE FROM "tblOcorrências")"));
    banco->execute(QStringLiteral(R"(DELETE FROM "tblIEsRemetente")"));
    remetentes(ocorrencia(nro, QStringLiteral("007.04"), Currency::fromCents(500), true), 28);
    RelatorioDetRecCredAcum relatorio;
    relatorio.Construir(banco, Ie, nro);
    ASSERT_EQ(relatorio.documento().quantidadePaginas(), 2);
    EXPECT_EQ(topos(relatorio, 1, QStringLiteral("000000000027")), QList<double>{24.0});
    EXPECT_EQ(topos(relatorio, 2, QStringLiteral("000000000028")), QList<double>{6.6});
    EXPECT_TRUE(topos(relatorio, 2, QStringLiteral("007.04"), 0.05).isEmpty());
    // The single row on page 2 stands at 6,6, so the value line follows at 7,2 and the total 1,2
    // below that.
    EXPECT_EQ(topos(relatorio, 2, QStringLiteral("Subtotal"), 0.05), QList<double>{7.2});
    EXPECT_EQ(topos(relatorio, 2, QStringLiteral("Total"), 0.05), QList<double>{8.4});
}

// Each member's titles, its rows' captions and the amounts, as the PDF reads them back.
TEST_F(Detalhes, EveryMemberSavedAsPdfReadsBackItsTitleCaptionsAndAmounts)
{
    struct Caso {
        // A factory instead of a report, because the cases are const and each one needs a new
        // object of its own class.
        std::function<std::unique_ptr<RelatorioDetalheOcorrencias>()> criar;
        const char16_t* codigo;
        bool opProprias;
        const char16_t* detalhe; // the insertion of one detail row: the occurrence, then its Valor
        const char16_t* titulo;
        const char16_t* fila;
        std::vector<const char16_t*> textos;
    };
    // The page heading breaks the line before the sub-items, so the expected texts hold only its
    // first part, whereas the document title is compared whole.
    const Caso casos[] = {
        {[] { return std::make_unique<RelatorioDetRecCredAcVE>(); },
         u"002.20",
         true,
         uR"(INSERT INTO "tblRecibosCredito" ("Código", "CodAutorização", "Valor")
             VALUES (?, 'AB12CD34EF56GH78', ?))",
         u"Relatório de Crédito Acumulado com Visto Eletrônico (Subitens 002.20, 002.21, 007.40 e 007.41) - "
         u"Operações Próprias",
         u"Rec Créd Acum Oper Próprias",
         {u"Crédito Acumulado com Visto Eletrônico", u"Visto Eletrônico", u"AB12CD34EF56GH78", u"Total"}},
        {[] { return std::make_unique<RelatorioDetCentrRecImp>(); },
         u"002.18",
         true,
         uR"(INSERT INTO "tblIEsRemetente" ("Código", "IERemetente", "Valor") VALUES (?, '555555555555', ?))",
         u"Relatório de Centralização do Imposto (Subitens 002.18, 002.19, 007.29 e 007.30) - Operações "
         u"Próprias",
         u"Centr. Imposto Oper. Próprias",
         {u"Centralização do Imposto", u"Inscrição Estadual", u"Valor da Transferência", u"555555555555",
          u"Subtotal", u"Total"}},
        {[] { return std::make_unique<RelatorioDetResSubstitui>(); },
         u"002.10",
         true,
         uR"(INSERT INTO "tblIESubstituto" ("Código", "IESubstituto", "NF", "DataInicio", "DataFim", "Valor")
             VALUES (?, '666666666666', '123', '2013-01-01 00:00:00', '2013-02-28 00:00:00', ?))",
         u"Relatório de Ressarcimento do ICMS Retido por ST (Subitens 002.10 e 002.11) - Operações Próprias",
         u"Ressarc ICMS Ret. ST - Op. Pr.",
         {u"Ressarcimento do ICMS Retido por ST", u"Inscrição Estadual do Substituto", u"Nota Fiscal",
          u"Início do Período", u"Final do Período", u"Valor do Ressarcimento", u"666666666666", u"01/2013",
          u"02/2013"}},
        {[] { return std::make_unique<RelatorioDetResSubstitut>(); },
         u"007.01",
         false,
         uR"(INSERT INTO "tblIESubstituido" ("Código", "IESubstituido", "NF", "Valor")
             VALUES (?, '777777777777', '456', ?))",
         u"Ressarcimento do ICMS Retido por ST (Subitens 007.01 e 007.02) - ST-11",
         u"Ressarc. ICMS Ret. ST - ST-11",
         {u"Ressarcimento do ICMS Retido por ST", u"Inscrição Estadual do Substituído", u"Nota Fiscal",
          u"777777777777", u"456"}},
    };
    for (const Caso& caso : casos) {
        // Only the occurrences are cleared, because each case writes its detail row to a different
        // table.
        banco->execute(QStringLiteral(R"(DELETE FROM "tblOcorrências")"));
        const std::int32_t codigo =
            ocorrencia(nro, QString::fromUtf16(caso.codigo), Currency::fromCents(123456), caso.opProprias);
        // The row's 987,65 differs from the occurrence's 1.234,56, so finding both in the PDF
        // shows that the detail cell and the value line each print their own amount.
        banco->execute(QString::fromUtf16(caso.detalhe), {codigo, Currency::fromCents(98765)});
        const auto relatorio = caso.criar();
        relatorio->Construir(banco, Ie, nro);
        const std::string nome = QString::fromUtf16(caso.titulo).toStdString();
        EXPECT_EQ(relatorio->documento().titulo(), QString::fromUtf16(caso.titulo)) << nome;
        EXPECT_EQ(relatorio->documento().tituloFila(), QString::fromUtf16(caso.fila)) << nome;
        const QString pdf = ambiente.path(QStringLiteral("membro.pdf"));
        relatorio->documento().SalvarComoPdf(pdf);
        const QString texto = textoDoPdf(pdf);
        // The catalogue text is built from the code exactly as quadroOcorrencias seeds it, so a
        // case with a new code needs an entry there as well.
        QStringList esperados{QString::fromUtf16(caso.codigo),
                              QStringLiteral("Texto ") + QString::fromUtf16(caso.codigo),
                              QStringLiteral("987,65"), QStringLiteral("1.234,56")};
        for (const char16_t* cada : caso.textos) {
            esperados << QString::fromUtf16(cada);
        }
        for (const QString& esperado : esperados) {
            EXPECT_TRUE(texto.contains(esperado)) << nome << ": " << esperado.toStdString() << "\n"
                                                  << texto.toStdString();
        }
    }
}

TEST_F(Detalhes, SavedAsPdfTheOccurrencesReadBack)
{
    // The single row is worth 1,00, so 1.234,50 can only come from the value stored with the
    // occurrence.
    remetentes(ocorrencia(nro, QStringLiteral("007.04"), Currency::fromCents(123450), true), 1);
    RelatorioDetRecCredAcum relatorio;
    relatorio.Construir(banco, Ie, nro);
    const QString pdf = ambiente.path(QStringLiteral("detalhes.pdf"));
    relatorio.documento().SalvarComoPdf(pdf);
    const QString texto = textoDoPdf(pdf);
    for (const QString& esperado :
         {QStringLiteral("Recebimento de Crédito Acumulado"), QStringLiteral("Código do Subitem"),
          QStringLiteral("007.04"), QStringLiteral("Texto 007.04"),
          QStringLiteral("Inscrição Estadual do Remetente"), QStringLiteral("000000000001"),
          QStringLiteral("1.234,50")}) {
        EXPECT_TRUE(texto.contains(esperado)) << esperado.toStdString() << "\n" << texto.toStdString();
    }
}

TEST_F(Detalhes, ThePageDrawsAsItsCheckedInImage)
{
    // 002.10 is chosen because its rows have all five cells, the widest layout of this report.
    const std::int32_t dez = ocorrencia(nro, QStringLiteral("002.10"), Currency::fromCents(10000), true);
    substituto(dez, QStringLiteral("111111111111"), QStringLiteral("1"), QDate(2013, 1, 1),
               Currency::fromCents(1000));
    RelatorioDetResSubstitui relatorio;
    relatorio.Construir(banco, Ie, nro);
    EXPECT_TRUE(
        confereImagem(imagemDaPagina(relatorio.documento(), 1), QStringLiteral("detalhe_ressarcimento.png")));
}

} // namespace
} // namespace Pelmar
