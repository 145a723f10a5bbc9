/*
 * Stores declarations whose sub-items and detail rows break chosen rules, and compares the lines
 * of text that the checks return. A case starts with mes(), which creates a declaration for a
 * month and has the context read it; detail rows are added after that and the checks still see
 * them. Most checks are also called through their explanation, which must produce the same lines
 * again. Many rules depend on whether the month lies before 01/2002, so cases are placed on both
 * sides of it. The last test needs no database and covers month and invoice number parsing.
 */
#include "checks/core/RegrasDetalhamento.h"
#include "checks/core/tests/RegrasTeste.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

using namespace Hulvane;
using Hulvane::test::reais;
using platform::Value;

// The two registrations differ in the last digit only, so a check that looked just at length or at
// digits would accept both.
const QString Valida = QStringLiteral("123456785119");
const QString Invalida = QStringLiteral("123456785110");

// Builds the expected text in the form the checks use: each line, the last included, ends with a
// line break, and an empty list gives an empty string, which stands for no finding.
QString linhas(const QStringList& textos)
{
    QString texto;
    for (const QString& linha : textos) {
        texto += linha + QStringLiteral("\r\n");
    }
    return texto;
}

class SubItemChecks : public Hulvane::test::RegrasTeste {
protected:
    // Number of the declaration of the current case. The lambdas in the case tables capture this
    // object and read the number when they run, so they get the value mes() has just set and not
    // the one from when the table was built.
    std::int32_t numero = 0;

    void mes(QDate ref1)
    {
        numero = declaracao(ref1);
        // Makes the context take over the new declaration; checks such as VerificaEstrutura
        // receive no number and depend on it.
        contexto().leBanco();
    }
};

TEST_F(SubItemChecks, Structure)
{
    const QDate jan2013(2013, 1, 20);
    const QDate dez2001(2001, 12, 20);
    const QString detalhe = QStringLiteral("Deve existir detalhamento para o código de subitem: ");
    struct Case {
        const char* caso;
        QDate ref1;
        // Deferred, because the declaration that the rows belong to does not exist until the loop
        // calls mes().
        std::function<void()> monta;
        QStringList esperadas;
    };
    // Sub-item 002.10 without detail is reported in 2013 but not in 12/2001, while 007.05 without
    // detail is reported in both. The spacing is part of the comparison: the lines for 002.10 and
    // 002.19 end with a blank, those for 007.05 and 007.01 do not.
    const Case cases[] = {
        {"002.18 with two senders and 002.19 with one",
         jan2013,
         [this] {
             // Two senders where exactly one is required give the "um detalhamento" line. Because
             // 002.19 is present as well, each of the two codes then adds its own exclusion line,
             // three lines in all.
             const auto a = ocorrencia(numero, QStringLiteral("002.18"), true);
             remetente(a, Valida);
             remetente(a, QStringLiteral("100000020117"));
             remetente(ocorrencia(numero, QStringLiteral("002.19"), true), Valida);
         },
         {QStringLiteral("Deve existir um detalhamento para o código de subitem: 002.18 "),
          QStringLiteral("Se houve subitem 002.18, não pode haver subitem: 002.19, 007.29 ou 007.30 "),
          QStringLiteral("Se houve subitem 002.19, não pode haver subitem: 002.18 ou 007.29 ")}},
        {"a 002.19 without senders",
         jan2013,
         [this] {
             // One sender satisfies 002.18, so its detail line is absent here and only 002.19 is
             // reported for lacking one.
             remetente(ocorrencia(numero, QStringLiteral("002.18"), true), Valida);
             ocorrencia(numero, QStringLiteral("002.19"), true);
         },
         {QStringLiteral("Se houve subitem 002.18, não pode haver subitem: 002.19, 007.29 ou 007.30 "),
          detalhe + QStringLiteral("002.19 "),
          QStringLiteral("Se houve subitem 002.19, não pode haver subitem: 002.18 ou 007.29 ")}},
        {"ST 002.19 takes no part in the exclusions",
         jan2013,
         [this] {
             remetente(ocorrencia(numero, QStringLiteral("002.18"), true), Valida);
             // The false argument makes this an ST occurrence. It neither excludes 002.18 nor is
             // asked for a sender, so nothing is reported.
             ocorrencia(numero, QStringLiteral("002.19"), false);
         },
         {}},
        {"002.26 and 007.48",
         jan2013,
         [this] {
             // The exclusion is told from both sides, and the line for 007.48 comes before the one
             // for 002.26, against the order of the codes.
             ocorrencia(numero, QStringLiteral("002.26"), true);
             ocorrencia(numero, QStringLiteral("007.48"), true);
         },
         {QStringLiteral("Se houve subitem 007.48, não pode haver subitem 002.26 "),
          QStringLiteral("Se houve subitem 002.26, não pode haver subitem 007.48 ")}},
        {"002.10 without substitutes",
         jan2013,
         [this] { ocorrencia(numero, QStringLiteral("002.10"), true); },
         {detalhe + QStringLiteral("002.10 ")}},
        {"the same before 01/2002",
         dez2001,
         [this] { ocorrencia(numero, QStringLiteral("002.10"), true); },
         {}},
        {"007.05 without senders, from 01/2002",
         jan2013,
         [this] { ocorrencia(numero, QStringLiteral("007.05"), true); },
         {detalhe + QStringLiteral("007.05")}},
        {"and before",
         dez2001,
         [this] { ocorrencia(numero, QStringLiteral("007.05"), true); },
         {detalhe + QStringLiteral("007.05")}},
        {"ST 007.01 without substituted taxpayers",
         jan2013,
         [this] { ocorrencia(numero, QStringLiteral("007.01"), false); },
         {detalhe + QStringLiteral("007.01")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caso);
        // Must come before monta(), which attaches its rows to the declaration created here.
        mes(c.ref1);
        c.monta();
        EXPECT_EQ(VerificaEstrutura(), linhas(c.esperadas));
        // The key "T:Filhos" carries no detail of the finding, so the explanation has to return
        // the complete set of lines.
        EXPECT_EQ(explica(QStringLiteral("Apuração"), QStringLiteral("T:Filhos")), linhas(c.esperadas));
    }
}

TEST_F(SubItemChecks, SenderDetail)
{
    const QString invalida = QStringLiteral("Existe IE inválida para o código de Subitem: 002.19.");
    const QString zeros = QStringLiteral("Existe valor com zeros para o código de Subitem: 002.19.");
    // Registrations are unique within an occurrence: two of each kind.
    const QString invalida2 = QStringLiteral("123456785111");
    const QString valida2 = QStringLiteral("100000020117");
    struct Remetente {
        QString ie;
        const char* valor;
    };
    struct Case {
        const char* caso;
        QDate ref1;
        const char16_t* codigo;
        QList<Remetente> remetentes;
        QStringList esperadas;
    };
    const QDate jan2002(2002, 1, 20);
    // Each kind of finding appears once per code, however many rows have it. In the second case
    // the first row uses up the invalid registration line, and the second row, also invalid, still
    // adds the line for its zero value. Code 002.10 gets nothing from this check even with an
    // invalid registration and a zero, and neither does 002.19 in 12/2001.
    const Case cases[] = {
        {"two invalid IEs", jan2002, u"002.19", {{Invalida, "1"}, {invalida2, "1"}}, {invalida}},
        {"the second also zero", jan2002, u"002.19", {{Invalida, "1"}, {invalida2, "0"}}, {invalida, zeros}},
        {"valid and zero, twice", jan2002, u"002.19", {{Valida, "0"}, {valida2, "0"}}, {zeros}},
        {"a code outside the list", jan2002, u"002.10", {{Invalida, "0"}}, {}},
        {"empty before 01/2002", QDate(2001, 12, 20), u"002.19", {{Invalida, "0"}}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caso);
        mes(c.ref1);
        const auto codigo = ocorrencia(numero, QString::fromUtf16(c.codigo), true);
        for (const Remetente& r : c.remetentes) {
            remetente(codigo, r.ie, reais(r.valor));
        }
        EXPECT_EQ(VerificaDetalhamento(), linhas(c.esperadas));
        EXPECT_EQ(ExplicaDetalhamento(), linhas(c.esperadas));
    }
}

TEST_F(SubItemChecks, Substitutes)
{
    // The reference month of these cases is 01/2013, so a February date lies outside it and a
    // January date inside.
    const Value fevereiro = QDate(2013, 2, 5);
    const Value janeiro = QDate(2013, 1, 5);
    const QString nf =
        QStringLiteral("Existe número de nota fiscal inválida para o seguinte código de Subitem: 002.10.");
    const QString periodo = QStringLiteral("Período ou Data inválido para o código de Subitem: 002.10.");
    const QString zeros = QStringLiteral("Existe valor com zeros para o código de Subitem: 002.10.");
    // The invoice is part of the row's key: an empty one is a blank.
    const Value semNF = QStringLiteral(" ");
    struct Substituto {
        QString ie;
        Value nf;
        Value inicio;
        Value fim;
        const char* valor;
    };
    struct Case {
        const char* caso;
        const char16_t* codigo;
        QList<Substituto> linhas;
        QStringList esperadas;
    };
    // A row stops at its first finding: with a blank invoice and a zero value only the invoice
    // line appears. Zero values are told per row for 002.10, so two rows give two lines, but once
    // for 002.11. An invalid registration is told once; in the last case the second row is invalid
    // too, yet it moves on and is reported for invoice "0" instead.
    const Case cases[] = {
        {"an empty invoice and value 0: the invoice line only",
         u"002.10",
         {{Valida, semNF, janeiro, janeiro, "0"}},
         {nf}},
        {"DataFim in the next month",
         u"002.10",
         {{Valida, QStringLiteral("12"), janeiro, fevereiro, "1"}},
         {periodo}},
        {"a missing date",
         u"002.10",
         {{Valida, QStringLiteral("12"), Value::null(), janeiro, "1"}},
         {periodo}},
        {"every zero row of 002.10",
         u"002.10",
         {{Valida, QStringLiteral("12"), janeiro, janeiro, "0"},
          {Valida, QStringLiteral("13"), janeiro, janeiro, "0"}},
         {zeros, zeros}},
        {"the taxpayer itself",
         u"002.10",
         {{QStringLiteral("100000020117"), QStringLiteral("12"), janeiro, janeiro, "1"}},
         {QStringLiteral("IE deve ser diferente da atual para o código de Subitem:002.10.")}},
        {"002.11: no invoice check, one zero line",
         u"002.11",
         {{Valida, semNF, janeiro, janeiro, "0"}, {Valida, QStringLiteral("13"), janeiro, janeiro, "0"}},
         {QStringLiteral("Existe valor com zeros para o código de Subitem: 002.11.")}},
        {"an invalid IE once, then the next check",
         u"002.10",
         {{Invalida, QStringLiteral("12"), janeiro, janeiro, "1"},
          {QStringLiteral("123456785111"), QStringLiteral("0"), janeiro, janeiro, "1"}},
         {QStringLiteral("Existe IE inválida para o código de Subitem: 002.10."), nf}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caso);
        // A new declaration for each case, so the rows of one case are not counted in the next.
        mes(QDate(2013, 1, 20));
        const auto codigo = ocorrencia(numero, QString::fromUtf16(c.codigo), true);
        for (const Substituto& s : c.linhas) {
            substituto(codigo, s.ie, s.nf, s.inicio, s.fim, reais(s.valor));
        }
        // Compared as std::string, which googletest prints as readable text on a mismatch.
        EXPECT_EQ(VerificaSubstitutos(numero).toStdString(), linhas(c.esperadas).toStdString());
        // Takes no number: it must find the same declaration through the context.
        EXPECT_EQ(ExplicaSubstitutos(), linhas(c.esperadas));
    }

    // Substituted taxpayers of ST, in the order of their registrations.
    mes(QDate(2013, 1, 20));
    // The rows are stored as 119, 127 and 117 by their last digits, but the expected lines follow
    // 100000020117, 123456785119, 123456785127: own registration, zero value, blank invoice. Each
    // row fails a different check, so the order of the lines shows the order of reading.
    const auto st = ocorrencia(numero, QStringLiteral("007.01"), false);
    substituido(st, Valida, QStringLiteral("1"), reais("0"));
    substituido(st, QStringLiteral("123456785127"), semNF, reais("1"));
    substituido(st, QStringLiteral("100000020117"), QStringLiteral("2"), reais("1"));
    EXPECT_EQ(
        VerificaSubstitutos(numero).toStdString(),
        linhas({QStringLiteral("IE deve ser diferente da atual para o código de Subitem:007.01 (ST-11)."),
                QStringLiteral("Existe valor com zeros para o código de Subitem: 007.01 (ST-11)."),
                QStringLiteral(
                    "Existe número de nota fiscal inválida para o código de Subitem: 007.01 (ST-11).")})
            .toStdString());

    // Nothing before 01/2002.
    mes(QDate(2001, 12, 20));
    // This row has an invalid registration, a blank invoice, dates outside the month and a zero
    // value, so silence can only come from the month.
    substituto(ocorrencia(numero, QStringLiteral("002.10"), true), Invalida, semNF, janeiro, fevereiro,
               reais("0"));
    EXPECT_EQ(VerificaSubstitutos(numero), QString());
}

TEST_F(SubItemChecks, DataAReferenceBefore2002CannotHold)
{
    const QString preambulo = QStringLiteral(
        "Impossível Consistir. Existe grande possibilidade de que o banco de dados tenha sido "
        "corrompido. Remova esta referência e refaça a digitação.Caso esta referência de QOR tenha "
        "sido importada de um arquivo pré-formatado entre em contato com o fornecedor do sistema de "
        "informação contábil que gerou o arquivo pré-formatado e informe o seguinte erro: \r\n\r\n");
    // Run twice, for 12/2001 and for 01/2002, so that the same rows are judged in two months and
    // only the month can change the outcome.
    const auto monta = [this] {
        fixture.banco->execute(
            QStringLiteral(R"(INSERT INTO "tblRegistroExportação" ("NroQOR", "RE") VALUES (?, ?))"),
            {numero, QStringLiteral("123456789012")});
        // Two lines carry the same column, yet one message is expected: findings are told per
        // column, not per line.
        lanca(numero, {{u"5.10", {{QStringLiteral("ImpRetSubstitutoST"), reais("5")}}},
                       {u"5.61", {{QStringLiteral("ImpRetSubstitutoST"), reais("7")}}}});
        remetente(ocorrencia(numero, QStringLiteral("002.19"), true), Valida);
        // Senders under 007.05 are no violation before 01/2002, which agrees with the structure
        // check that demands them there too; only 002.19 is listed.
        remetente(ocorrencia(numero, QStringLiteral("007.05"), true), Valida);
        // The sender and the substituted taxpayer under this ST occurrence are separate findings,
        // one line for each.
        const auto st = ocorrencia(numero, QStringLiteral("007.01"), false);
        remetente(st, Valida);
        substituido(st, Valida, QStringLiteral("1"), reais("1"));
        fixture.linhaCFOP(numero, QStringLiteral("6.10"),
                          {{QStringLiteral("ImpRetSubstituido"), reais("1")}});
        fixture.detalheUF(numero, QStringLiteral("6.10"), QStringLiteral("25"),
                          {{QStringLiteral("Imposto"), reais("2")}});
    };
    mes(QDate(2001, 12, 20));
    monta();
    // The lines follow the order of the checks: sub-item details, ST registrations, export
    // records, state details, then the CFOP lines.
    const QString esperado = linhas({
        QStringLiteral("Existe detalhamento de subitem inválido: 002.19."),
        QStringLiteral("Existe registro IEs inválido vinculado ao subitem: 007.01."),
        QStringLiteral("Existe registro IESubstituídos inválido vinculado ao subitem: 007.01."),
        QStringLiteral("Existe registro de exportação inválido vinculado à esta referência."),
        QStringLiteral("Existe campo Imposto em Interestaduais diferente de zero."),
        QStringLiteral("Existe campo ImpRetSubstitutoST em Detalhes CFOPs diferente de zero."),
        QStringLiteral("Existe campo ImpRetSubstituido em Detalhes CFOPs diferente de zero."),
    });
    EXPECT_EQ(VerificaViolacaoBanco(numero), esperado);
    // The explanation puts the fixed introduction before the list; the check itself returns the
    // list alone.
    EXPECT_EQ(explica(QStringLiteral("Apuração"), QStringLiteral("P:Violacão do Banco")),
              preambulo + esperado);

    // The first month in which the same rows are all allowed.
    mes(QDate(2002, 1, 20));
    monta();
    EXPECT_EQ(VerificaViolacaoBanco(numero), QString());
}

TEST_F(SubItemChecks, StopFlagAndNoDatabase)
{
    mes(QDate(2013, 1, 20));
    // Without substitutes this occurrence would give a line in 2013, so the empty result below is
    // due to the stop flag.
    ocorrencia(numero, QStringLiteral("002.10"), true);
    contexto().parar = true;
    EXPECT_EQ(VerificaEstrutura(), QString());
    contexto().parar = false;
    // The flag is lowered first, leaving the file that was never created as the only cause of the
    // empty results.
    platform::Settings::write(platform::context::DbAtual, fixture.path(QStringLiteral("fechado.mdb")));
    EXPECT_EQ(VerificaEstrutura(), QString());
    EXPECT_EQ(VerificaSubstitutos(numero), QString());
}

TEST(SubItemValues, MonthsAndInvoiceNumbers)
{
    const QDate referencia(2013, 3, 20);
    struct Mes {
        Value mes;
        bool valido;
        // Expected from both the start and the end check: the month must parse and must not be
        // later than the reference.
        bool ateReferencia;
    };
    // With a reference of 03/2013, that month itself and 12/2012 are accepted. 04/2013 is a real
    // month but too late, and 13/2013, a bare year, empty text and null are no months at all.
    const Mes meses[] = {
        {QStringLiteral("03/2013"), true, true}, {QStringLiteral("04/2013"), true, false},
        {QStringLiteral("12/2012"), true, true}, {QStringLiteral("13/2013"), false, false},
        {QStringLiteral(""), false, false},      {Value::null(), false, false},
        {QStringLiteral("2013"), false, false},
    };
    for (const Mes& m : meses) {
        SCOPED_TRACE(m.mes.textOrEmpty().toStdString());
        EXPECT_EQ(MesValido(m.mes), m.valido);
        EXPECT_EQ(ValidaMesInicio(m.mes.textOrEmpty(), referencia), m.ateReferencia);
        EXPECT_EQ(ValidaMesFim(m.mes.textOrEmpty(), referencia), m.ateReferencia);
    }
    struct Nota {
        Value nf;
        const char16_t* texto;
    };
    // Leading zeros are dropped, so "00123" becomes "123". Null, negative and partly numeric
    // values all become "0", the number that the substitutes test expects to be reported as an
    // invalid invoice.
    const Nota notas[] = {{Value::null(), u"0"},         {QStringLiteral("00123"), u"123"},
                          {QStringLiteral("0"), u"0"},   {QStringLiteral("-5"), u"0"},
                          {QStringLiteral("12A"), u"0"}, {std::int32_t(7), u"7"}};
    for (const Nota& n : notas) {
        EXPECT_EQ(FormataNF(n.nf), QString::fromUtf16(n.texto)) << n.nf.textOrEmpty().toStdString();
    }
}

} // namespace
