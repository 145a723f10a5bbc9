/*
 * Checks the summary table of CFOP codes that Gerar builds for one declaration, along with the
 * code formatting and the label catalogues. Each fixture test inserts code rows under a
 * declaration, runs Gerar through a report's tabela() and reads the stored table back as text rows
 * to compare. The current reference, a setting kept outside the fixture, selects the catalogue and
 * the code form, so it has to be written before Gerar runs. The last two tests work without the
 * fixture.
 */
#include "platform/ContextKeys.h"
#include "platform/Error.h"
#include "platform/Settings.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "reports/RelatorioResumoCFOPs.h"
#include "reports/tests/RelatorioFixture.h"

namespace Pelmar {
namespace {

using platform::Currency;
using platform::Value;

// Amounts in cents, Null where a test needs it.
Value centavos(std::int64_t valor)
{
    return Currency::fromCents(valor);
}

class TabelaResumo : public test::RelatorioFixture {
protected:
    TabelaResumo()
        : nro(declaracao(std::int32_t{1}, QStringLiteral("01"), QDate(2003, 1, 20)))
    {
        // Written anew for each test, because the setting lives outside the fixture and another
        // test may have left an older reference in it.
        referencia(QStringLiteral("01/2003"));
    }

    static void referencia(const QString& mes)
    {
        platform::Settings::write(platform::context::RefAtual, mes);
    }

    // Amounts left out at the end of the list come out as 1,00, which is why detalhe defaults to
    // nine of them.
    void cfop(std::int32_t numero, const QString& codigo, QList<Value> valores = {})
    {
        linhaCFOP(numero, codigo, std::move(valores));
    }

    // The table's rows in print order, one text each: Linha, CFOP and the nine amounts between bars,
    // "-" for Null.
    QStringList linhas(const RelatorioResumoCFOPs& relatorio, std::int32_t numero = 0) const
    {
        const QString& tabela = relatorio.tabela().tabela();
        // Zero means no filter, so rows left over from another declaration would show up too. The
        // table name goes in as a quoted identifier because only values can be bound. Without the
        // ORDER BY the rows would have no guaranteed order to compare.
        auto rs = numero == 0
                      ? platform::db::Recordset::snapshot(
                            banco, QStringLiteral(R"(SELECT * FROM "%1" ORDER BY "NroLinha")").arg(tabela))
                      : platform::db::Recordset::snapshot(
                            banco,
                            QStringLiteral(R"(SELECT * FROM "%1" WHERE "NroQOR" = ? ORDER BY "NroLinha")")
                                .arg(tabela),
                            {numero});
        QStringList todas;
        for (; !rs.eof(); rs.moveNext()) {
            QStringList celulas;
            for (const QString& coluna : QStringList{QStringLiteral("Linha"), QStringLiteral("CFOP")} +
                                             QStringList(std::begin(TabelaResumoCFOPs::Colunas),
                                                         std::end(TabelaResumoCFOPs::Colunas))) {
                const Value valor = rs.field(coluna);
                celulas << (valor.isNull() ? QStringLiteral("-") : valor.textOrEmpty());
            }
            todas << celulas.join(u'|');
        }
        return todas;
    }

    // A label row of the codes from 2003: padded to 26.
    static QString rotulo(const QString& texto)
    {
        // The leading space counts towards the 26, so 25 characters remain for the text. A longer
        // text would not be cut and the comparison would fail. The ten dashes are the CFOP and the
        // nine amounts, Null in a label row.
        return (u' ' + texto).leftJustified(26) + QStringLiteral("|-|-|-|-|-|-|-|-|-|-");
    }
    static QString secao(const QString& texto) { return texto + QStringLiteral("|-|-|-|-|-|-|-|-|-|-"); }
    static QString
    detalhe(const QString& codigo,
            const QString& valores = QStringLiteral("1,00|1,00|1,00|1,00|1,00|1,00|1,00|1,00|1,00"))
    {
        // The reverse of a label row: Linha is Null and the CFOP column is filled.
        return QStringLiteral("-|") + codigo + u'|' + valores;
    }

    std::int32_t nro;
    RelatorioResumoCFOPsSai saidas;
    RelatorioResumoCFOPsEnt entradas;
};

TEST_F(TabelaResumo, ExitsOf2003GiveTheirLinesSectionsAndTotalInOrder)
{
    // Inserted before 5.102 but expected after it, so the order must come from the catalogue and
    // not from insertion. Of the two Null amounts of 5.102, the fifth stays Null and the seventh
    // comes out as 0,00. Both add nothing to the total: the first column gives 1.234,50 + 1,00 =
    // 1.235,50, the fifth just 1,00.
    cfop(nro, QStringLiteral("5.949"));
    cfop(nro, QStringLiteral("5.102"),
         {centavos(123450), centavos(100000), centavos(18000), centavos(0), Value::null(), centavos(0),
          Value::null(), centavos(500), centavos(0)});
    saidas.tabela().Gerar(banco, nro);
    EXPECT_EQ(
        linhas(saidas),
        (QStringList{secao(QStringLiteral(" NO ESTADO")), rotulo(QStringLiteral("Vendas")),
                     detalhe(QStringLiteral("5.102"),
                             QStringLiteral("1.234,50|1.000,00|180,00|0,00|-|0,00|0,00|5,00|0,00")),
                     rotulo(QStringLiteral("Outr Saíd Merc/Prest Serv")), detalhe(QStringLiteral("5.949")),
                     secao(QStringLiteral(" DE OUTROS ESTADOS")), secao(QStringLiteral(" DO EXTERIOR")),
                     QStringLiteral(" Total|-|1.235,50|1.001,00|181,00|1,00|1,00|1,00|1,00|6,00|1,00")}));
}

// Section headings print even when empty, labels only with a detail below them, and the total of
// no rows is 0,00 rather than Null.
TEST_F(TabelaResumo, WithoutCodesOfTheDirectionOnlySectionsAndAZeroTotal)
{
    cfop(nro, QStringLiteral("1.102")); // an entry: not an exit's
    saidas.tabela().Gerar(banco, nro);
    EXPECT_EQ(linhas(saidas),
              (QStringList{secao(QStringLiteral(" NO ESTADO")), secao(QStringLiteral(" DE OUTROS ESTADOS")),
                           secao(QStringLiteral(" DO EXTERIOR")),
                           QStringLiteral(" Total|-|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00")}));
}

TEST_F(TabelaResumo, TheCurrentReferenceChoosesCatalogueAndForms)
{
    struct Caso {
        const char16_t* referencia;
        const char16_t* codigo;
        QStringList rotuloEDetalhe;
    };
    // The declaration stays the one dated January 2003 throughout, so only the setting can switch
    // the era. Text after the month and year, or a full date, is accepted as a reference too.
    const Caso casos[] = {
        {u"12/2002",
         u"5.11",
         {QStringLiteral(" Vendas          5.11/5.17|-|-|-|-|-|-|-|-|-|-"), detalhe(QStringLiteral("5.11"))}},
        {u"12/2002 (JUL/DEZ)",
         u"5.11",
         {QStringLiteral(" Vendas          5.11/5.17|-|-|-|-|-|-|-|-|-|-"), detalhe(QStringLiteral("5.11"))}},
        // The form follows the era, not the code: an old code of six characters has no form of 2003.
        {u"01/2003",
         u"5.99.9",
         {rotulo(QStringLiteral("Outr Saíd Merc/Prest Serv")), detalhe(QStringLiteral("-"))}},
        {u"01/2003", u"5.101", {rotulo(QStringLiteral("Vendas")), detalhe(QStringLiteral("5.101"))}},
        {u"20/01/2003", u"5.101", {rotulo(QStringLiteral("Vendas")), detalhe(QStringLiteral("5.101"))}},
    };
    for (const Caso& caso : casos) {
        // All cases share one declaration, so a code left from the previous case would add rows of
        // its own.
        banco->execute(QStringLiteral(R"(DELETE FROM "tblDetalhesCFOPs")"));
        cfop(nro, QString::fromUtf16(caso.codigo));
        referencia(QString::fromUtf16(caso.referencia));
        saidas.tabela().Gerar(banco, nro);
        // Row 0 is the first section's heading; the next two are the label and its detail.
        EXPECT_EQ(linhas(saidas).mid(1, 2), caso.rotuloEDetalhe)
            << QString::fromUtf16(caso.referencia).toStdString();
    }
}

// The line order is not numeric: 5.99.9 prints before 5.95. Although 5.99.1 lies within the range
// printed as 5.96/5.99.9, it gets a separate line.
TEST_F(TabelaResumo, OldCodesLandInTheirOwnLines)
{
    referencia(QStringLiteral("06/2002"));
    for (const char16_t* codigo : {u"5.99.1", u"5.99.9", u"5.95", u"5.81"}) {
        cfop(nro, QString::fromUtf16(codigo));
    }
    saidas.tabela().Gerar(banco, nro);
    const QStringList todas = linhas(saidas);
    EXPECT_EQ(
        todas.mid(0, 9),
        (QStringList{secao(QStringLiteral(" NO ESTADO")), secao(QStringLiteral(" Sist.Integração      5.81")),
                     detalhe(QStringLiteral("5.81")), secao(QStringLiteral(" Outras        5.96/5.99.9")),
                     detalhe(QStringLiteral("5.99.9")), secao(QStringLiteral(" Outras               5.95")),
                     detalhe(QStringLiteral("5.95")), secao(QStringLiteral(" Outras             5.99.1")),
                     detalhe(QStringLiteral("5.99.1"))}));
    // The nine rows above, two empty section headings and the total.
    EXPECT_EQ(todas.size(), 12);
}

TEST_F(TabelaResumo, ACodeOutsideEveryLineCountsOnlyInTheTotal)
{
    cfop(nro, QStringLiteral("5.560"), {centavos(700)});
    saidas.tabela().Gerar(banco, nro);
    const QStringList todas = linhas(saidas);
    // Three headings and the total: the code brings neither a label nor a detail, yet its 7,00
    // reaches the total.
    ASSERT_EQ(todas.size(), 4);
    EXPECT_TRUE(todas[3].startsWith(QStringLiteral(" Total|-|7,00|1,00|"))) << todas[3].toStdString();
}

TEST_F(TabelaResumo, EntriesAbroadListFuelsBeforeTransport)
{
    cfop(nro, QStringLiteral("3.352"));
    cfop(nro, QStringLiteral("3.652"));
    entradas.tabela().Gerar(banco, nro);
    // The first two sections are empty, so rows 0 to 2 are the three headings and the lines abroad
    // start at row 3.
    EXPECT_EQ(
        linhas(entradas).mid(3, 4),
        (QStringList{rotulo(QStringLiteral("Comb Deriv/Não Petr e Lub")), detalhe(QStringLiteral("3.652")),
                     rotulo(QStringLiteral("Aquis Serviços Transporte")), detalhe(QStringLiteral("3.352"))}));
}

TEST_F(TabelaResumo, BuildingBAfterALeavesNothingOfA)
{
    const std::int32_t outra = declaracao(std::int32_t{1}, QStringLiteral("01"), QDate(2003, 2, 20));
    cfop(nro, QStringLiteral("5.102"));
    cfop(outra, QStringLiteral("6.102"));
    saidas.tabela().Gerar(banco, nro);
    saidas.tabela().Gerar(banco, outra);
    const QStringList todas = linhas(saidas);
    // Three headings, one label, one detail and the total. Reading without a filter and reading by
    // the second number must agree, which shows that every row left carries the second
    // declaration's number.
    EXPECT_EQ(todas.size(), 6);
    EXPECT_EQ(linhas(saidas, outra), todas);
    EXPECT_EQ(todas[3], detalhe(QStringLiteral("6.102")));
}

TEST_F(TabelaResumo, AReferenceWithoutAMonthFailsAndLeavesTheTableAsItWas)
{
    cfop(nro, QStringLiteral("5.102"));
    saidas.tabela().Gerar(banco, nro);
    const QStringList antes = linhas(saidas);
    // Both the empty text and a month that is not a number must raise the same error, and the rows
    // of the earlier run must still be there afterwards.
    for (const char16_t* texto : {u"", u"xx/2003"}) {
        referencia(QString::fromUtf16(texto));
        try {
            saidas.tabela().Gerar(banco, nro);
            ADD_FAILURE() << "no error";
        } catch (const platform::Error& erro) {
            EXPECT_EQ(erro.number(), platform::errc::TypeMismatch);
        }
        EXPECT_EQ(linhas(saidas), antes);
    }
}

TEST(FormatarCFOP, LaysTheDigitsOutInTheEraForm)
{
    struct Caso {
        Value codigo;
        const char16_t* de2003;
        const char16_t* ate2002;
    };
    // Dots in the input matter as well as digits. In the old form 5.101 gives 51.01 but 5101 gives
    // 5.10.1; in the form of 2003, 5.11 is filled up to 0.511 while 511 gives an empty text. Null
    // and inputs that fit no form give an empty text, not an error.
    const Caso casos[] = {
        {Value::null(), u"", u""},   {u"5.101", u"5.101", u"51.01"}, {u"5101", u"5.101", u"5.10.1"},
        {u"510101", u"", u""},       {u"5.11", u"0.511", u"5.11"},   {u"511", u"", u"5.11"},
        {u"5.99.9", u"", u"5.99.9"}, {u"5999", u"5.999", u"5.99.9"}, {u"51", u"", u""},
    };
    for (const Caso& caso : casos) {
        EXPECT_EQ(TabelaResumoCFOPs::FormatarCFOP(caso.codigo), QString::fromUtf16(caso.de2003))
            << caso.codigo.textOrEmpty().toStdString();
        EXPECT_EQ(TabelaResumoCFOPs::FormatarCFOPAte2002(caso.codigo), QString::fromUtf16(caso.ate2002))
            << caso.codigo.textOrEmpty().toStdString();
    }
}

TEST(CatalogosResumoCFOPs, OldLabelsAreFinishedAndNewOnesFitTheirPadding)
{
    for (const CatalogoCFOPs* catalogo : {&CatalogoSaidasAte2002(), &CatalogoEntradasAte2002(),
                                          &CatalogoSaidas2003(), &CatalogoEntradas2003()}) {
        for (const auto& secao : catalogo->Secoes) {
            for (const LinhaCatalogo& linha : secao) {
                const QString rotulo = QString::fromUtf16(linha.Rotulo);
                // Finished labels already hold their full width of 26; the others get a leading
                // space before padding, which leaves 25.
                if (catalogo->RotulosProntos) {
                    EXPECT_EQ(rotulo.size(), 26) << rotulo.toStdString();
                } else {
                    EXPECT_LE(rotulo.size(), 25) << rotulo.toStdString();
                }
            }
        }
    }
}

} // namespace
} // namespace Pelmar
