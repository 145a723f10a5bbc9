/*
 * Builds the assessments of own operations and of tax substitution and checks the rows each leaves
 * in its work table. The input is a declaration with stored amounts, CFOP lines with their taxes,
 * and occurrences flagged as own operations or not; all of it must be inserted before Construir
 * runs. linhas() reads a work table back as text, one string for each row, and valor() picks from
 * these the amount of a numbered field. Amounts are compared as printed texts, because the fields
 * from 051 to 067 are partly calculated from one another and rounding shows.
 */
#include "platform/Error.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "reports/RelatorioApuracaoOpProp.h"
#include "reports/RelatorioApuracaoSubTrib.h"
#include "reports/tests/RelatorioFixture.h"

#include <QRegularExpression>
#include <span>

namespace Pelmar {
namespace {

using platform::Currency;
using platform::Value;

// Construir fills these tables and linhas() reads them back. The names carry accents, so they
// enter SQL through quoted().
const QString TabelaOpProp = QStringLiteral("tblApuraçãoOperaçõesPróprias");
const QString TabelaSubTrib = QStringLiteral("tblApuraçãoSubstituiçãoTributária");

// A Null column reads "~", so that a Null is told from a blank.
constexpr char16_t Nulo[] = u"~";

// One row of a work table, its five columns joined by "|".
QString linha(const char16_t* campo, const char16_t* rotulo, const char16_t* subitem, const char16_t* total,
              const char16_t* valor)
{
    // Uses the column order and the separator of Apuracao::linhas(), so that both results compare
    // directly. The third column also carries the amount of a single occurrence, while totals
    // stand in the fifth.
    return QStringList{QString::fromUtf16(campo), QString::fromUtf16(rotulo), QString::fromUtf16(subitem),
                       QString::fromUtf16(total), QString::fromUtf16(valor)}
        .join(u'|');
}

class Apuracao : public test::RelatorioFixture {
protected:
    // A declaration of that regime and its amounts (column, value).
    std::int32_t declaracaoCom(const QString& regime, const QList<std::pair<QString, Value>>& valores = {})
    {
        // The amounts are added by one UPDATE for each column. A column name cannot be bound as a
        // parameter, so it is quoted into the statement, while the value is bound and may be Null.
        const std::int32_t nro = declaracao(std::int32_t{1}, regime, QDate(2013, 3, 20));
        for (const auto& [coluna, valor] : valores) {
            banco->execute(QStringLiteral(R"(UPDATE "tblQOR" SET %1 = ? WHERE "NroQOR" = ?)")
                               .arg(platform::db::quoted(coluna)),
                           {valor, nro});
        }
        return nro;
    }

    // The CFOP line with that tax (and 0,00 in the other amounts but the withheld tax).
    void imposto(std::int32_t nro, const QString& cfop, const Value& valor)
    {
        // The seven amounts go by position: the tax is the third, and the two withheld taxes come
        // last. They are Null here, not zero.
        linhaCFOP(nro, cfop,
                  {Currency(), Currency(), valor, Currency(), Currency(), Value::null(), Value::null()});
    }

    // The CFOP line with the withheld tax of the substituted and of the substitute.
    void retido(std::int32_t nro, const QString& cfop, const Value& substituido, const Value& substituto)
    {
        // The tax in third place is zero here, so only the last two amounts can contribute.
        linhaCFOP(nro, cfop,
                  {Currency(), Currency(), Currency(), Currency(), Currency(), substituido, substituto});
    }

    // Takes cents: 15000 stands for 150,00.
    static Value reais(std::int64_t centavos) { return Currency::fromCents(centavos); }

    // The table's rows in NroLinha order.
    QStringList linhas(const QString& tabela) const
    {
        // Without the ORDER BY the database may return the rows in any order, and the tests
        // compare the whole sequence.
        auto todas = platform::db::Recordset::snapshot(
            banco,
            QStringLiteral(R"(SELECT "NroQOR", "Campo", "Linha", "CódigoSubitem", "Total", "Valor" FROM %1
                              ORDER BY "NroLinha")")
                .arg(platform::db::quoted(tabela)));
        QStringList lidas;
        for (; !todas.eof(); todas.moveNext()) {
            QStringList colunas;
            // Column 0, the declaration number, is left out; declaracoes() looks at it separately.
            for (int c = 1; c <= 5; ++c) {
                const Value valor = todas.field(c);
                // An empty text stays empty and only a Null becomes "~".
                colunas << (valor.isNull() ? QString::fromUtf16(Nulo) : valor.toText());
            }
            lidas << colunas.join(u'|');
        }
        return lidas;
    }

    // The declarations the table's rows belong to, each once.
    QList<std::int32_t> declaracoes(const QString& tabela) const
    {
        // DISTINCT promises no order, so the result suits only a comparison with a single
        // declaration, as the tests make it.
        auto todas = platform::db::Recordset::snapshot(
            banco, QStringLiteral(R"(SELECT DISTINCT "NroQOR" FROM %1)").arg(platform::db::quoted(tabela)));
        QList<std::int32_t> numeros;
        for (; !todas.eof(); todas.moveNext()) {
            numeros << todas.field(0).toLong();
        }
        return numeros;
    }

    // The amount of the row that carries field `total`.
    static QString valor(const QStringList& linhas, const QString& total)
    {
        // Compares the fourth column, the number of the field. A missing row gives a text that
        // names the field, so the failed comparison says which one was absent.
        for (const QString& cada : linhas) {
            const QStringList colunas = cada.split(u'|');
            if (colunas[3] == total) {
                return colunas[4];
            }
        }
        return QStringLiteral("(no row %1)").arg(total);
    }

    // A field and the amount its row should carry.
    using Campo = std::pair<const char16_t*, const char16_t*>;
    static void confereCampos(const QStringList& lidas, std::span<const Campo> campos)
    {
        for (const auto& [campo, esperado] : campos) {
            // Checks every field even after a mismatch, and names the field in the message because
            // the amounts alone would not tell them apart.
            EXPECT_EQ(valor(lidas, QString::fromUtf16(campo)), QString::fromUtf16(esperado))
                << QString::fromUtf16(campo).toStdString();
        }
    }

    RelatorioApuracaoOpProp opProp;
    RelatorioApuracaoSubTrib subTrib;
};

TEST_F(Apuracao, AnRpaDeclarationWithoutLinesOrOccurrencesGivesTheTwentyTwoRows)
{
    // Only the previous balance, 150,00, and the deductions, 20,00, are stored. 062 is 0,00 +
    // 150,00. 063 and 065 would be negative and stop at 0,00, and the surplus appears in 066 as
    // 150,00 - 0,00.
    const std::int32_t nro =
        declaracaoCom(QStringLiteral("01"), {{QStringLiteral("SaldoCredAntDig"), reais(15000)},
                                             {QStringLiteral("DeduçõesRPA"), reais(2000)}});
    opProp.Construir(banco, Ie, nro);
    // A list such as 002 has its heading on one row and its total on a later one whose label is a
    // single blank. Occurrences go between the two; here there are none.
    const QStringList esperadas{
        linha(Nulo, u"DÉBITO DO IMPOSTO", Nulo, Nulo, Nulo),
        linha(u"001", u"Por saídas com débito do imposto", Nulo, u"051", u"0,00"),
        linha(u"002", u"Outros débitos", Nulo, Nulo, Nulo),
        linha(Nulo, u" ", Nulo, u"052", u"0,00"),
        linha(u"003", u"Estorno de créditos", Nulo, Nulo, Nulo),
        linha(Nulo, u" ", Nulo, u"053", u"0,00"),
        linha(u"005", u"SUBTOTAL (051+052+053)", Nulo, u"055", u"0,00"),
        linha(Nulo, u"CRÉDITO DO IMPOSTO", Nulo, Nulo, Nulo),
        linha(u"006", u"Por entradas com crédito do imposto", Nulo, u"056", u"0,00"),
        linha(u"007", u"Outros créditos", Nulo, Nulo, Nulo),
        linha(Nulo, u" ", Nulo, u"057", u"0,00"),
        linha(u"008", u"Estorno de débitos", Nulo, Nulo, Nulo),
        linha(Nulo, u" ", Nulo, u"058", u"0,00"),
        linha(u"010", u"SUBTOTAL (056+057+058)", Nulo, u"060", u"0,00"),
        linha(u"011", u"Saldo credor do período anterior", Nulo, u"061", u"150,00"),
        linha(u"012", u"TOTAL (060+061)", Nulo, u"062", u"150,00"),
        linha(Nulo, u"APURAÇÃO DOS SALDOS (RPA)", Nulo, Nulo, Nulo),
        linha(u"013", u"Saldo devedor (055-062)", Nulo, u"063", u"0,00"),
        linha(u"014", u"Deduções", Nulo, Nulo, Nulo),
        linha(Nulo, u" ", Nulo, u"064", u"20,00"),
        linha(u"015", u"Imposto a recolher (063-064)", Nulo, u"065", u"0,00"),
        linha(u"016", u"Saldo credor a transportar (062-055)", Nulo, u"066", u"150,00"),
    };
    EXPECT_EQ(linhas(TabelaOpProp), esperadas);
    EXPECT_EQ(declaracoes(TabelaOpProp), QList<std::int32_t>{nro});
}

TEST_F(Apuracao, OwnOperationsSumTheirLinesAndListTheirOccurrencesInCodeOrder)
{
    const std::int32_t nro =
        declaracaoCom(QStringLiteral("01"), {{QStringLiteral("DeduçõesRPA"), reais(10000)}});
    // Codes that begin with 5 or 6 add up in 051: 1.000,00 + 234,56 = 1.234,56. Those that begin
    // with 1 or 2 add up in 056: 300,00 + 100,00 = 400,00.
    imposto(nro, QStringLiteral("5102"), reais(100000));
    imposto(nro, QStringLiteral("6102"), reais(23456));
    imposto(nro, QStringLiteral("1102"), reais(30000));
    imposto(nro, QStringLiteral("2102"), reais(10000));
    // The last argument marks an occurrence of own operations. 007.02 is entered before 007.01, so
    // that order of entry and order of code differ.
    ocorrencia(nro, QStringLiteral("002.01"), reais(5000), true);
    ocorrencia(nro, QStringLiteral("003.01"), reais(1000), true);
    ocorrencia(nro, QStringLiteral("007.02"), reais(2000), true);
    ocorrencia(nro, QStringLiteral("007.01"), reais(500), true);
    // Tax substitution: neither listed nor summed.
    ocorrencia(nro, QStringLiteral("002.05"), reais(99900), false);
    opProp.Construir(banco, Ie, nro);

    const QStringList lidas = linhas(TabelaOpProp);
    // The 22 fixed rows and one for each of the four occurrences of own operations.
    ASSERT_EQ(lidas.size(), 26);
    // 055 is 1.234,56 + 50,00 + 10,00 = 1.294,56 and 060 is 400,00 + 25,00 = 425,00. Their
    // difference, 869,56, goes to 063, and less the deductions of 100,00 it leaves 769,56 in 065.
    const Campo campos[] = {
        {u"051", u"1.234,56"}, {u"052", u"50,00"},  {u"053", u"10,00"},  {u"055", u"1.294,56"},
        {u"056", u"400,00"},   {u"057", u"25,00"},  {u"058", u"0,00"},   {u"060", u"425,00"},
        {u"061", u"0,00"},     {u"062", u"425,00"}, {u"063", u"869,56"}, {u"064", u"100,00"},
        {u"065", u"769,56"},   {u"066", u"0,00"},
    };
    confereCampos(lidas, campos);
    const auto outrosCreditos = lidas.indexOf(linha(u"007", u"Outros créditos", Nulo, Nulo, Nulo));
    // A heading that was not found would give -1, and the slice below would then start at the top
    // of the table and mislead.
    ASSERT_GE(outrosCreditos, 0);
    EXPECT_EQ(lidas.mid(outrosCreditos + 1, 3),
              (QStringList{linha(Nulo, u"            007.01", u"5,00", Nulo, Nulo),
                           linha(Nulo, u"            007.02", u"20,00", Nulo, Nulo),
                           linha(Nulo, u" ", Nulo, u"057", u"25,00")}));
    EXPECT_FALSE(lidas.join(u'\n').contains(QStringLiteral("002.05")));
}

TEST_F(Apuracao, TheRegimeChoosesTheClosingLines)
{
    struct Caso {
        const char16_t* regime;
        Value fixado;
        int linhas;
        // A null pointer here or in c067 means that the table must not have the row at all, which
        // is different from a row with 0,00.
        const char16_t* c064;
        const char16_t* c065;
        const char16_t* c067;
    };
    // 051 is 200,00 in every case; RES deducts the fixed tax and the other deductions (Null here).
    const Caso casos[] = {
        {u"02", reais(30000), 25, u"300,00", u"0,00", u"100,00"},
        {u"02", Value::null(), 25, u"0,00", u"200,00", u"0,00"},
        {u"03", reais(30000), 22, u"0,00", u"200,00", nullptr},
        {u"04", reais(30000), 19, nullptr, u"200,00", nullptr},
    };
    for (const Caso& caso : casos) {
        // Each case starts without the CFOP lines of the one before.
        banco->execute(QStringLiteral(R"(DELETE FROM "tblDetalhesCFOPs")"));
        const std::int32_t nro =
            declaracaoCom(QString::fromUtf16(caso.regime), {{QStringLiteral("ICMSFixPerRES"), caso.fixado}});
        imposto(nro, QStringLiteral("5102"), reais(20000));
        opProp.Construir(banco, Ie, nro);
        const QStringList lidas = linhas(TabelaOpProp);
        const std::string nome = QString::fromUtf16(caso.regime).toStdString();
        EXPECT_EQ(lidas.size(), caso.linhas) << nome;
        EXPECT_EQ(valor(lidas, QStringLiteral("063")), QStringLiteral("200,00")) << nome;
        EXPECT_EQ(valor(lidas, QStringLiteral("065")), QString::fromUtf16(caso.c065)) << nome;
        EXPECT_EQ(lidas.contains(linha(u"014", u"Deduções", Nulo, Nulo, Nulo)), caso.c064 != nullptr) << nome;
        if (caso.c064) {
            EXPECT_EQ(valor(lidas, QStringLiteral("064")), QString::fromUtf16(caso.c064)) << nome;
        }
        // The amount is part of the row looked for, so a wrong amount in 067 counts as a missing
        // row.
        const qsizetype maior = lidas.indexOf(
            linha(Nulo, u"Fixado a maior (064-063)", Nulo, u"067", caso.c067 ? caso.c067 : u""));
        EXPECT_EQ(maior >= 0, caso.c067 != nullptr) << nome;
    }
}

TEST_F(Apuracao, TheResDeductionsShowTheFixedTaxAndHeadTheOtherDeductions)
{
    // 064 is 300,00 + 10,50 = 310,50. The two occurrences below add up to 10,00 and not to the
    // stored 10,50, so the result shows which of the two was used.
    const std::int32_t nro =
        declaracaoCom(QStringLiteral("02"), {{QStringLiteral("ICMSFixPerRES"), reais(30000)},
                                             {QStringLiteral("OutrasRES"), reais(1050)}});
    // Entered against the order of their codes, and expected back in the order of entry.
    ocorrencia(nro, QStringLiteral("014.02"), reais(700), true);
    ocorrencia(nro, QStringLiteral("014.01"), reais(300), true);
    opProp.Construir(banco, Ie, nro);
    const QStringList lidas = linhas(TabelaOpProp);
    const auto deducoes = lidas.indexOf(linha(u"014", u"Deduções", Nulo, Nulo, Nulo));
    ASSERT_GE(deducoes, 0);
    // The deductions in the order they were entered; 064 is what the declaration stores, not their sum.
    EXPECT_EQ(lidas.mid(deducoes + 1, 5),
              (QStringList{linha(Nulo, u"      ICMS fixado para o período", u"300,00", Nulo, Nulo),
                           linha(Nulo, u"      Outras", Nulo, Nulo, Nulo),
                           linha(Nulo, u"            014.02", u"7,00", Nulo, Nulo),
                           linha(Nulo, u"            014.01", u"3,00", Nulo, Nulo),
                           linha(Nulo, u" ", Nulo, u"064", u"310,50")}));
}

TEST_F(Apuracao, SubtotalsAddTheRoundedTextsOfTheirSums)
{
    // Raw amounts have four decimals: 100050 is 10,0050 and prints as 10,01, and 50 is 0,0050 and
    // prints as 0,01. The exact sum would be 10,0100, hence 10,01, while adding the printed texts
    // gives 10,02, the expected 055.
    const std::int32_t nro = declaracaoCom(QStringLiteral("01"));
    imposto(nro, QStringLiteral("5102"), Currency::fromRaw(100050));
    ocorrencia(nro, QStringLiteral("002.01"), Currency::fromRaw(50), true);
    // Sums of Nulls only count as 0.
    imposto(nro, QStringLiteral("1102"), Value::null());
    ocorrencia(nro, QStringLiteral("007.01"), Value::null(), true);
    opProp.Construir(banco, Ie, nro);
    const QStringList lidas = linhas(TabelaOpProp);
    EXPECT_EQ(valor(lidas, QStringLiteral("051")), QStringLiteral("10,01"));
    EXPECT_EQ(valor(lidas, QStringLiteral("052")), QStringLiteral("0,01"));
    EXPECT_EQ(valor(lidas, QStringLiteral("055")), QStringLiteral("10,02"));
    EXPECT_EQ(valor(lidas, QStringLiteral("056")), QStringLiteral("0,00"));
    EXPECT_EQ(valor(lidas, QStringLiteral("057")), QStringLiteral("0,00"));
    // The occurrence without an amount is still listed, with 0,00.
    EXPECT_TRUE(lidas.contains(linha(Nulo, u"            007.01", u"0,00", Nulo, Nulo)));
}

TEST_F(Apuracao, TaxSubstitutionAddsBothWithheldTaxesOfTheStatesOwnCodes)
{
    const std::int32_t nro = declaracaoCom(QStringLiteral("01"));
    // 051 takes both withheld taxes of the codes that begin with 5: 100,00 + 50,00 + 25,00 =
    // 175,00, with the Null as nothing. The line of 6102 must not count, although it carries
    // 999,00 twice.
    retido(nro, QStringLiteral("5102"), reais(10000), Value::null());
    retido(nro, QStringLiteral("5405"), reais(5000), reais(2500));
    retido(nro, QStringLiteral("6102"), reais(99900), reais(99900));
    // The incoming side: this 30,00 is all there is in 056 and, with no balance brought forward,
    // in 062.
    retido(nro, QStringLiteral("1102"), reais(3000), Value::null());
    // The last argument is false for tax substitution. These two occurrences are the ones listed,
    // which makes 22 + 2 = 24 rows.
    ocorrencia(nro, QStringLiteral("002.01"), reais(123450), false);
    ocorrencia(nro, QStringLiteral("014.01"), reais(50000), false);
    // Own operations: neither listed nor summed.
    ocorrencia(nro, QStringLiteral("002.02"), reais(70000), true);
    subTrib.Construir(banco, Ie, nro);

    const QStringList lidas = linhas(TabelaSubTrib);
    ASSERT_EQ(lidas.size(), 24);
    // 055 is 175,00 + 1.234,50 = 1.409,50; less the 30,00 of 062 it gives 1.379,50 in 063. 064
    // stays at 0,00, so 065 repeats that amount.
    const Campo campos[] = {
        {u"051", u"175,00"}, {u"052", u"1.234,50"}, {u"055", u"1.409,50"}, {u"056", u"30,00"},
        {u"060", u"30,00"},  {u"061", u"0,00"},     {u"062", u"30,00"},    {u"063", u"1.379,50"},
        {u"064", u"0,00"},   {u"065", u"1.379,50"}, {u"066", u"0,00"},
    };
    confereCampos(lidas, campos);
    // Row 17, counted from 0, is where the closing part begins: one further than in a table
    // without occurrences, because of 002.01. The deduction of 500,00 is listed but does not enter
    // 064.
    EXPECT_EQ(lidas.mid(17, 5), (QStringList{
                                    linha(Nulo, u"APURAÇÃO DOS SALDOS (ST)", Nulo, Nulo, Nulo),
                                    linha(u"013", u"Saldo devedor (055-062)", Nulo, u"063", u"1.379,50"),
                                    linha(u"014", u"Deduções", Nulo, Nulo, Nulo),
                                    linha(Nulo, u"            014.01", u"500,00", Nulo, Nulo),
                                    linha(Nulo, Nulo, Nulo, u"064", u"0,00"),
                                }));
    // The pattern finds rows whose second column, the label, is Null. The total of the deductions
    // is the only one.
    EXPECT_EQ(lidas.filter(QRegularExpression(QStringLiteral("^[^|]*\\|~\\|"))).size(), 1);
    EXPECT_FALSE(lidas.join(u'\n').contains(QStringLiteral("002.02")));
}

TEST_F(Apuracao, TaxSubstitutionTakesTheStoredBalanceAndDeductions)
{
    // 061 comes from SaldoCredAntDigST and 064 from DeduçõesST, the columns that belong to tax
    // substitution. 066 is 250,00 - 100,00 = 150,00, and 065 stops at 0,00 instead of going below
    // it.
    const std::int32_t nro =
        declaracaoCom(QStringLiteral("02"), {{QStringLiteral("SaldoCredAntDigST"), reais(25000)},
                                             {QStringLiteral("DeduçõesST"), reais(10000)}});
    ocorrencia(nro, QStringLiteral("002.01"), reais(10000), false);
    subTrib.Construir(banco, Ie, nro);
    const QStringList lidas = linhas(TabelaSubTrib);
    // 055 100,00 against 062 250,00: the balance is carried over, and the deductions print as stored.
    EXPECT_EQ(valor(lidas, QStringLiteral("063")), QStringLiteral("0,00"));
    EXPECT_EQ(valor(lidas, QStringLiteral("064")), QStringLiteral("100,00"));
    EXPECT_EQ(valor(lidas, QStringLiteral("065")), QStringLiteral("0,00"));
    EXPECT_EQ(valor(lidas, QStringLiteral("066")), QStringLiteral("150,00"));
}

// A line with nothing but Nulls still sums to "0,00". A missing database gives an empty text
// instead, so the two situations can be told apart.
TEST_F(Apuracao, TheSumsOfTaxSubstitutionWithoutADatabaseAreEmpty)
{
    const std::int32_t nro = declaracaoCom(QStringLiteral("01"));
    retido(nro, QStringLiteral("1102"), Value::null(), Value::null());
    EXPECT_EQ(subTrib.Campo056st(banco, nro), QStringLiteral("0,00"));
    EXPECT_EQ(subTrib.Campo057st(banco, nro), QStringLiteral("0,00"));
    EXPECT_EQ(subTrib.Campo051st(nullptr, nro), QString());
    EXPECT_EQ(subTrib.Campo058st(nullptr, nro), QString());
}

// Each build leaves one declaration's rows; a failed build leaves the table as it was and raises.
TEST_F(Apuracao, ABuildReplacesTheTableOrLeavesItAsItWas)
{
    // Works through the common base class, so one loop puts both reports to the same test.
    struct Caso {
        RelatorioApuracao* relatorio;
        QString tabela;
    };
    const std::int32_t a = declaracaoCom(QStringLiteral("01"));
    const std::int32_t b = declaracaoCom(QStringLiteral("01"));
    for (const Caso& caso : {Caso{&opProp, TabelaOpProp}, Caso{&subTrib, TabelaSubTrib}}) {
        const std::string nome = caso.tabela.toStdString();
        caso.relatorio->Construir(banco, Ie, a);
        // The rows of a, kept to compare the table with after each failed build.
        const QStringList deA = linhas(caso.tabela);
        caso.relatorio->Construir(banco, Ie, b);
        EXPECT_EQ(declaracoes(caso.tabela), QList<std::int32_t>{b}) << nome;

        // Puts the rows of a back, because the table holds those of b at this point.
        caso.relatorio->Construir(banco, Ie, a);
        // 999 is the number of no declaration, so the build has to throw.
        EXPECT_THROW(caso.relatorio->Construir(banco, Ie, 999), platform::Error) << nome;
        EXPECT_EQ(linhas(caso.tabela), deA) << nome;

        // A failure half-way through the rows.
        banco->execute(
            QStringLiteral(R"(CREATE TEMP TRIGGER "falha" BEFORE INSERT ON %1 WHEN NEW."Total" = '062'
                                         BEGIN SELECT RAISE(ABORT, 'falha'); END)")
                .arg(platform::db::quoted(caso.tabela)));
        // The trigger lets the rows before 062 in and stops at that one. The rows of a can only
        // still be there afterwards if the whole build was undone.
        EXPECT_THROW(caso.relatorio->Construir(banco, Ie, b), platform::Error) << nome;
        EXPECT_EQ(linhas(caso.tabela), deA) << nome;
        // The next case creates a trigger of the same name on its own table, so this one has to go
        // first.
        banco->execute(QStringLiteral(R"(DROP TRIGGER "falha")"));
    }
}

} // namespace
} // namespace Pelmar
