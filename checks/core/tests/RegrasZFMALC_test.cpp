/*
 * Checks two rules, ConsisteZFMALC and ConsisteRegistrosExportacao, by inserting rows into the
 * fixture's database, running the rule and reading what it left in the shared run context: the
 * item store, the movement flags and the permissions. In the free-zone tests mes() must come
 * first, because it creates the declaration whose number estado() and nota() write under.
 * Explanations are then asked for with the same key, text, parent and path that a tree node would
 * supply. Both fixtures end by pointing the database setting at another path, to pin down what the
 * rules and queries give without an open file.
 */
#include "checks/core/GruposRegras.h"
#include "checks/core/RegrasExportacao.h"
#include "checks/core/RegrasZFMALC.h"
#include "checks/core/tests/RegrasTeste.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

using namespace Hulvane;
using Hulvane::test::reais;
using platform::Value;

// Serves both as the tab name in the expected items and as the first part of the path handed to
// explicaNo.
const QString AbaZFMALC = QStringLiteral("ZFM/ALC");
const QString Cnpj = QStringLiteral("11.222.333/0001-81");
const QString SemBeneficio =
    QStringLiteral("Caso se refira a operação não sujeita ao regime de  benefícios da ZFM/ALC, "
                   "dê duplo clique sobre a sigla do Estado para prosseguir.");

// Builds one declaration with its CFOP lines, state details and invoices. The number kept in
// numero ties the rows together, so rows of an earlier table case stay in the database under their
// own number.
class FreeZoneRules : public Hulvane::test::RegrasTeste {
protected:
    std::int32_t numero = 0;
    // Only the month matters to the invoice checks below: 5 March 2013 passes against this 20
    // March, while 28 February and 1 April fail.
    const QDate marco = QDate(2013, 3, 20);

    // A declaration of March 2013 with the exit line `cfop` of exempt values `isentas`.
    void mes(const QString& cfop = QStringLiteral("6.102"), const char* isentas = "100")
    {
        // Must run before estado() or nota(); until then numero is 0 and their rows would belong
        // to no declaration.
        numero = declaracao(marco);
        fixture.linhaCFOP(numero, cfop, {{QStringLiteral("IsentasNãoTrib"), reais(isentas)}});
    }
    void estado(const QString& cfop, const QString& uf, const char* contribuinte)
    {
        // This is the amount the invoices are measured against: with "100" here and invoices of
        // 60, the explanation reports R$40,00 lacking.
        fixture.detalheUF(numero, cfop, uf, {{QStringLiteral("ValorContábil_1"), reais(contribuinte)}});
    }
    void nota(const QString& cfop, const QString& uf, const Value& nf, const Value& data, const Value& valor,
              const Value& cnpj = Cnpj)
    {
        // The date, amount and CNPJ arrive as Value rather than as typed arguments, so a test can
        // store a null in any of them.
        fixture.banco->execute(
            QStringLiteral(R"(INSERT INTO "tblZFM_ALC" ("NroQOR", "CFOP", "UF", "NF", "Data",
                                                 "Valor", "CNPJDest") VALUES (?, ?, ?, ?, ?, ?, ?))"),
            {numero, cfop, uf, nf, data, valor, cnpj});
    }
};

TEST_F(FreeZoneRules, StateLines)
{
    const QString c = QStringLiteral("6.102");
    const Value dia = QDate(2013, 3, 5);
    // The header entry has two shapes. It has two parts, the second ending in a space, when the
    // first failing state line has invoices, and three parts ending in " 1" when that line has
    // none.
    const QStringList cabecalho{AbaZFMALC, AbaZFMALC + u' '};
    const QStringList curto{AbaZFMALC, AbaZFMALC, QStringLiteral(" 1")};
    struct Case {
        const char* caso;
        // Stored here and run later in the loop, after mes(), so the rows it inserts go under the
        // number of its own case.
        std::function<void()> monta;
        QList<QStringList> itens;
        bool movimento;
        QString explicacao; // of the first line item
        // The acceptance permission expected once the first line item has been explained; cases
        // that raise no item do not check it.
        bool permissao;
    };
    // ValidaNotasZFMALC ends its message with two line breaks, as QueriesAndTheirEdges shows, and
    // the full explanation adds two more, which makes four.
    const QString quatro = QStringLiteral("\r\n\r\n\r\n\r\n");
    const Case cases[] = {
        {"no invoices",
         [&] { estado(c, QStringLiteral("03"), "100"); },
         {curto, {AbaZFMALC, QStringLiteral("B:6.10203"), c, QStringLiteral("AP")}},
         true,
         QStringLiteral("Não foi realizado qualquer detalhamento ZFM/ALC!\r\n\r\n") + SemBeneficio +
             QStringLiteral("\r\n\r\n"),
         true},
        {"no invoices and no value", [&] { estado(c, QStringLiteral("03"), "0"); }, {}, true, {}, false},
        {"an invoice of value 0",
         [&] {
             // The invoice exists, so this is not the missing-detail case: its zero value is
             // reported first, and the item may not be accepted.
             estado(c, QStringLiteral("23"), "100");
             nota(c, QStringLiteral("23"), QStringLiteral("1"), dia, reais("0"));
         },
         {cabecalho, {AbaZFMALC, QStringLiteral("B:6.10223"), c, QStringLiteral("RR")}},
         true,
         QStringLiteral("Valor deve ser diferente de zero!") + quatro,
         false},
        {"one NF under two states raises both",
         [&] {
             // Each state's single invoice covers its 50 exactly and has a good date and CNPJ, so
             // the shared number 7 is the only finding. It counts 2 entries across the CFOP and
             // raises an item for each state.
             estado(c, QStringLiteral("01"), "50");
             estado(c, QStringLiteral("24"), "50");
             nota(c, QStringLiteral("01"), QStringLiteral("7"), dia, reais("50"));
             nota(c, QStringLiteral("24"), QStringLiteral("7"), dia, reais("50"));
         },
         {cabecalho,
          {AbaZFMALC, QStringLiteral("B:6.10201"), c, QStringLiteral("AC")},
          {AbaZFMALC, QStringLiteral("B:6.10224"), c, QStringLiteral("RO")}},
         true,
         QStringLiteral(
             "Existem 2 lançamentos ZFM/ALC com número da NF iguais. Caso esta situação esteja correta, "
             "dê duplo clique.\r\n\r\n"),
         true},
        {"an exact, valid total",
         [&] {
             // 60 + 40 equals the state's 100, and nothing else is wrong, so the line passes
             // without an item although the movement flag is set.
             estado(c, QStringLiteral("04"), "100");
             nota(c, QStringLiteral("04"), QStringLiteral("1"), dia, reais("60"));
             nota(c, QStringLiteral("04"), QStringLiteral("2"), dia, reais("40"));
         },
         {},
         true,
         {},
         false},
        {"another month and a short total",
         [&] {
             // Two findings in one explanation: the February date comes first, then the shortfall
             // of 100 - 60 = 40.
             estado(c, QStringLiteral("04"), "100");
             nota(c, QStringLiteral("04"), QStringLiteral("1"), Value(QDate(2013, 2, 28)), reais("60"));
         },
         {cabecalho, {AbaZFMALC, QStringLiteral("B:6.10204"), c, QStringLiteral("AM")}},
         true,
         QStringLiteral(
             "Data de emissão deve ser igual à referência da QOR!\r\n\r\n\r\n\r\nPode estar faltando "
             "(R$40,00) nos lançamentos de ZFM/ALC. \r\n\r\n"),
         false},
        {"more than the state's value",
         [&] {
             // One cent over is enough: 10,01 against 10 gives the excess message instead of the
             // shortfall one.
             estado(c, QStringLiteral("04"), "10");
             nota(c, QStringLiteral("04"), QStringLiteral("1"), dia, reais("10,01"));
         },
         {cabecalho, {AbaZFMALC, QStringLiteral("B:6.10204"), c, QStringLiteral("AM")}},
         true,
         QStringLiteral(
             "A soma das Notas Fiscais detalhadas para a UF, não pode ser maior que o valor lançado na "
             "coluna Contribuinte, correspondente ao Valor Contábil da UF detalhada em Saídas "
             "Interestaduais!\r\n\r\n"),
         false},
        {"an invalid CNPJ",
         [&] {
             // Only the last check digit differs from the valid number, 82 instead of 81; the date
             // and the total are right, so the CNPJ alone causes the item.
             estado(c, QStringLiteral("04"), "10");
             nota(c, QStringLiteral("04"), QStringLiteral("1"), dia, reais("10"),
                  QStringLiteral("11.222.333/0001-82"));
         },
         {cabecalho, {AbaZFMALC, QStringLiteral("B:6.10204"), c, QStringLiteral("AM")}},
         true,
         QStringLiteral("CNPJ inválido!") + quatro,
         false},
        {"a state outside the five", [&] { estado(c, QStringLiteral("25"), "100"); }, {}, false, {}, false},
    };
    // The loop clears nothing itself; what separates one case from the next is the new declaration
    // that mes() creates.
    for (const Case& k : cases) {
        SCOPED_TRACE(k.caso);
        mes();
        k.monta();
        // Starts the permission at the opposite of the expected value, so the check at the end
        // passes only if the run or the explanation really wrote it.
        contexto().permissoes.zfmAlc = !k.permissao;
        ConsisteZFMALC();
        EXPECT_EQ(contexto().itens.partes(), k.itens);
        EXPECT_EQ(contexto().movimento.zfmAlc, k.movimento);
        // Entry 0 is the header and entry 1 the first state line, so a passing case, which has no
        // entries, has nothing to explain.
        if (k.itens.size() > 1) {
            const QString chave = k.itens[1][1];
            // Hands over what a click on the node would: key, state text, parent CFOP and the full
            // path. For the first case the path is "ZFM/ALC\6.102\AP".
            EXPECT_EQ(
                explicaNo({chave, k.itens[1][3], c, AbaZFMALC + u'\\' + c + u'\\' + k.itens[1][3]}).toStdString(),
                k.explicacao.toStdString());
            EXPECT_EQ(contexto().permissoes.zfmAlc, k.permissao);
        }
    }
}

// Both cases hold a state line of 100 without invoices, which StateLines shows would raise an item
// if the line were examined. An empty store and an unset movement flag therefore mean that the
// CFOP line was passed over.
TEST_F(FreeZoneRules, LinesNeverExamined)
{
    struct Case {
        const char* caso;
        const char16_t* cfop;
        const char* isentas;
    };
    // Each case breaks one condition and keeps the other: 6.102 leaves the state but has no exempt
    // value, and 5.102 has an exempt value but stays within the state.
    const Case cases[] = {{"no exempt values", u"6.102", "0"}, {"an exit within the state", u"5.102", "100"}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.caso);
        mes(QString::fromUtf16(k.cfop), k.isentas);
        estado(QString::fromUtf16(k.cfop), QStringLiteral("03"), "100");
        ConsisteZFMALC();
        EXPECT_EQ(contexto().itens.Count(), 0);
        EXPECT_FALSE(contexto().movimento.zfmAlc);
    }
}

// Two CFOP lines fail for different reasons. The header is written once, in the shape the first of
// them calls for, and the second adds only its own entry.
TEST_F(FreeZoneRules, HeaderOfTheFirstFailingLine)
{
    mes();
    // Adds a second exit line to the declaration mes() made, without creating another declaration.
    fixture.linhaCFOP(numero, QStringLiteral("6.351"), {{QStringLiteral("IsentasNãoTrib"), reais("1")}});
    estado(QStringLiteral("6.102"), QStringLiteral("03"), "100");
    estado(QStringLiteral("6.351"), QStringLiteral("03"), "100");
    // 1 April lies outside the March declaration, so 6.351 fails with an invoice present; on its
    // own it would bring the two-part header.
    nota(QStringLiteral("6.351"), QStringLiteral("03"), QStringLiteral("1"), Value(QDate(2013, 4, 1)),
         reais("100"));
    ConsisteZFMALC();
    EXPECT_EQ(contexto().itens.partes(),
              (QList<QStringList>{
                  {AbaZFMALC, AbaZFMALC, QStringLiteral(" 1")},
                  {AbaZFMALC, QStringLiteral("B:6.10203"), QStringLiteral("6.102"), QStringLiteral("AP")},
                  {AbaZFMALC, QStringLiteral("B:6.35103"), QStringLiteral("6.351"), QStringLiteral("AP")}}));
}

TEST_F(FreeZoneRules, QueriesAndTheirEdges)
{
    mes();
    estado(QStringLiteral("6.102"), QStringLiteral("03"), "100");
    // The first invoice has a date within the month but no value; the second has neither. Together
    // they feed the sum, date and value checks below.
    nota(QStringLiteral("6.102"), QStringLiteral("03"), QStringLiteral("1"), Value(QDate(2013, 3, 1)),
         Value::null());
    nota(QStringLiteral("6.102"), QStringLiteral("03"), QStringLiteral("2"), Value::null(), Value::null());
    // Invoices without any value sum to 0; a code without a row has no abbreviation.
    EXPECT_EQ(SomaZFMALC(QStringLiteral("6.102"), QStringLiteral("03")), platform::Currency());
    EXPECT_EQ(ObtemSiglaUF(QStringLiteral("99")), QString());
    EXPECT_EQ(ObtemSiglaUF(QStringLiteral("24")), QStringLiteral("RO"));
    // The null date of the second invoice makes the answer false, although the first invoice is
    // dated within March.
    EXPECT_FALSE(DatasNaReferencia(QStringLiteral("6.102"), QStringLiteral("03")));
    // State 04 has no invoices, so no date can be wrong and the answer is true.
    EXPECT_TRUE(DatasNaReferencia(QStringLiteral("6.102"), QStringLiteral("04")));
    // Two invoices without a value still give the message once.
    EXPECT_EQ(ValidaNotasZFMALC(QStringLiteral("6.102"), QStringLiteral("03")),
              QStringLiteral("Valor deve ser diferente de zero!\r\n\r\n"));

    struct Data {
        Value valor;
        bool valida;
    };
    // Text is read as day/month/year and must name a real day, so 31/02/2013 fails and 28/02/2013
    // passes. The January date passes too, because the declaration's month is not judged here, and
    // a plain number is not accepted as a date.
    const Data datas[] = {{Value::null(), false},
                          {Value(), false},
                          {QStringLiteral(""), false},
                          {QStringLiteral("31/02/2013"), false},
                          {QStringLiteral("28/02/2013"), true},
                          {Value(QDate(2013, 1, 1)), true},
                          {std::int32_t(5), false}};
    for (const Data& d : datas) {
        EXPECT_EQ(DataValida(d.valor), d.valida) << d.valor.textOrEmpty().toStdString();
    }

    // From here the queries find no open file. Each gives its neutral result instead of raising an
    // error, and the rule adds no item.
    platform::Settings::write(platform::context::DbAtual, fixture.path(QStringLiteral("fechado.mdb")));
    ConsisteZFMALC();
    EXPECT_EQ(contexto().itens.Count(), 0);
    // Without a file the answer is false, unlike the true given for a state without invoices, so
    // an unread table does not pass as one with good dates.
    EXPECT_FALSE(DatasNaReferencia(QStringLiteral("6.102"), QStringLiteral("03")));
    EXPECT_EQ(ContaNFRepetida(QStringLiteral("6.102")), 0);
    EXPECT_EQ(SomaZFMALC(QStringLiteral("6.102"), QStringLiteral("03")), platform::Currency());
    EXPECT_EQ(ObtemSiglaUF(QStringLiteral("03")), QString());
    EXPECT_EQ(ExplicaZFMALC(QStringLiteral("6.102"), QStringLiteral("03")), QString());
}

class ExportRegistrationRule : public Hulvane::test::RegrasTeste {};

// A registration fails when its last ten characters are zeros. However many fail, the declaration
// gets one item, and the rule applies only from January 2002 on.
TEST_F(ExportRegistrationRule, AllZeroRegistrations)
{
    const QString aba = QStringLiteral("Regs. Exportação");
    // One header and one item. The key is compared letter by letter and also looks up the
    // explanation further down, so its spelling has to match the rule's.
    const QList<QStringList> item{{aba, aba + u' '},
                                  {aba, QStringLiteral("U:Risgistro"), QStringLiteral("Inconsistente")}};
    struct Case {
        const char* caso;
        QDate ref1;
        QStringList registros;
        QList<QStringList> itens;
        bool movimento;
    };
    // This is the first month the rule covers, and it also decides below how the movement flag
    // starts.
    const QDate jan2002(2002, 1, 20);
    // "120000000000" is 12 followed by ten zeros and fails. Ten zeros alone also fail, while nine
    // do not reach the required length.
    const Case cases[] = {
        {"one all-zero among others",
         jan2002,
         {QStringLiteral("120000000000"), QStringLiteral("123456789012")},
         item,
         true},
        {"two all-zero, one item",
         jan2002,
         {QStringLiteral("120000000000"), QStringLiteral("130000000000")},
         item,
         true},
        {"exactly ten zeros", jan2002, {QStringLiteral("0000000000")}, item, true},
        {"nine zeros", jan2002, {QStringLiteral("000000000")}, {}, true},
        {"all pass", jan2002, {QStringLiteral("123456789012")}, {}, true},
        {"none", jan2002, {}, {}, false},
        {"before 01/2002", QDate(2001, 12, 20), {QStringLiteral("120000000000")}, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caso);
        const std::int32_t numero = declaracao(c.ref1);
        for (const QString& re : c.registros) {
            fixture.banco->execute(
                QStringLiteral(R"(INSERT INTO "tblRegistroExportação" ("NroQOR", "RE") VALUES (?, ?))"),
                {numero, re});
        }
        // The rule sets the flag either way; a skipped rule leaves the run's cleared flag.
        contexto().movimento.registrosExportacao = c.ref1 < jan2002 ? false : !c.movimento;
        // In the "none" case the flag starts true, so the rule must actively set it to false when
        // the declaration has no registrations.
        ConsisteRegistrosExportacao();
        EXPECT_EQ(contexto().itens.partes(), c.itens);
        EXPECT_EQ(contexto().movimento.registrosExportacao, c.movimento);
    }
    EXPECT_EQ(explica(aba, QStringLiteral("U:Risgistro")),
              QStringLiteral("Existe registros com as últimas dez posições preenchidas com zeros."));

    // The run gates the rule by the declaration's own month, not by the month selected on screen (01/1999
    // here), so a batch run judges each declaration by its own.
    std::array<GrupoRegras, 8> soExportacao{};
    // Gives a rule to this entry alone, so the items counted below can come only from the export
    // registrations.
    soExportacao[7].consiste = &ConsisteRegistrosExportacao;
    const std::int32_t depois = declaracao(jan2002);
    fixture.banco->execute(
        QStringLiteral(R"(INSERT INTO "tblRegistroExportação" ("NroQOR", "RE") VALUES (?, ?))"),
        {depois, QStringLiteral("120000000000")});
    // The returned count includes the header entry: one finding gives 2, the size of the whole
    // expected list.
    EXPECT_EQ(executaRegras(soExportacao), item.size());
    EXPECT_EQ(contexto().itens.partes(), item);

    // Without an open file the rule skips, as the others do.
    platform::Settings::write(platform::context::DbAtual, fixture.path(QStringLiteral("fechado.mdb")));
    // The run above left two entries in the store; emptying it first lets the count of 0 speak for
    // this call alone.
    contexto().itens.esvazia();
    EXPECT_NO_THROW(ConsisteRegistrosExportacao());
    EXPECT_EQ(contexto().itens.Count(), 0);
}

} // namespace
