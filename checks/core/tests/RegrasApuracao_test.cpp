/*
 * Runs the assessment rules on declarations built in a test database, then compares the items
 * raised, the payments left and the flags in the shared context. The usual path is to make a
 * declaration of some month and regime, add its CFOP lines, occurrences and payments, run the
 * rules and read the results back. A run may delete payments as well as report them, so it matters
 * whether a payment is written before or after it. The explanation texts come last, as some depend
 * on permissions that a run has raised.
 */
#include "checks/core/GruposRegras.h"
#include "checks/core/RegrasApuracao.h"
#include "checks/core/tests/RegrasTeste.h"
#include "data/objects/ICMS.h"
#include "platform/ContextKeys.h"
#include "platform/Error.h"
#include "platform/Settings.h"

#include <gtest/gtest.h>

namespace {

using namespace Hulvane;
using Hulvane::test::reais;
using platform::Value;

const QString AbaApuracao = QStringLiteral("Apuração");
const QString OutraIE = QStringLiteral("123456785119");

// An item of the tab: its key and its text.
struct Item {
    const char16_t* chave;
    const char16_t* texto;
};

// Builds the whole content expected of the store: the header, which is the tab's name and the same
// name with a trailing blank, then a row of three parts for each item. With no items there is no
// header either, because a group without findings leaves the store empty.
QList<QStringList> itens(const QList<Item>& esperados)
{
    QList<QStringList> lista;
    if (!esperados.isEmpty()) {
        lista.append({AbaApuracao, AbaApuracao + u' '});
    }
    for (const Item& item : esperados) {
        lista.append({AbaApuracao, QString::fromUtf16(item.chave), QString::fromUtf16(item.texto)});
    }
    return lista;
}

// Resets the ledger before and after each test, so that nothing it holds passes from one test to
// the next.
class AssessmentRules : public Hulvane::test::RegrasTeste {
protected:
    AssessmentRules() { Fenlow::ICMS::resetForTests(); }
    ~AssessmentRules() override { Fenlow::ICMS::resetForTests(); }

    // A declaration of that month, current in the ledger's own sense (its reference setting).
    std::int32_t declaracaoDoMes(QDate ref1, const QString& regime)
    {
        // The setting takes the month and the year alone: 20 January 2013 is written as 01/2013.
        platform::Settings::write(platform::context::RefAtual, ref1.toString(QStringLiteral("MM/yyyy")));
        return declaracao(ref1, regime);
    }
};

TEST_F(AssessmentRules, PaymentsAgainstTheTaxPayable)
{
    struct Pagamento {
        bool propria;
        const char* valor;
    };
    struct Case {
        const char* caso;
        const char16_t* regime;
        const char* debito;   // own 055 from an exit's tax; own 063 when nothing is credited
        const char* deducoes; // own 064 (sub-item 014.01); nullptr: none
        const char* retidoST; // ST 055 and 063; nullptr: none
        QList<Pagamento> pagamentos;
        QList<Item> esperados;
        // Payments still stored after the run. Under regime 01 the own ones go when nothing is
        // due: 50 less deductions of 50 is 0, and a credit of 80 against a debit of 50 leaves no
        // debit at all. Deductions of 120 from 100 give -20, which does not count as 0, so that
        // payment stays.
        int propriasRestantes;
        int stRestantes;
        // In this table the lock goes up with an M or a 1 item, while the permission goes up with
        // a 1 item only. The L item of regime 02 raises neither.
        bool bloqueio;
        bool permissao;
        const char* credito = nullptr; // own credit from an entry's tax; nullptr: none
    };
    // Under regime 01 an M item reports payments that do not add up to the tax due, and a 1 item
    // reports that there is exactly one payment. 60 + 30 is 90 against 100 in two payments, so
    // only M comes; one payment of 100 gives only 1; one of 90 gives both, M first. Regime 03
    // checks the sum but raises no 1 item.
    const Case cases[] = {
        {"60 + 30 against 100",
         u"01",
         "100",
         nullptr,
         nullptr,
         {{true, "60"}, {true, "30"}},
         {{u"M:Imposto a recolher", u"Pagamentos"}},
         2,
         0,
         true,
         false},
        {"one of 100",
         u"01",
         "100",
         nullptr,
         nullptr,
         {{true, "100"}},
         {{u"1:Imposto a recolher", u"Pagamentos"}},
         1,
         0,
         true,
         true},
        {"one of 90",
         u"01",
         "100",
         nullptr,
         nullptr,
         {{true, "90"}},
         {{u"M:Imposto a recolher", u"Pagamentos"}, {u"1:Imposto a recolher", u"Pagamentos"}},
         1,
         0,
         true,
         true},
        {"063 = 064: own payments go, ST ones stay",
         u"01",
         "50",
         "50",
         "30",
         {{true, "50"}, {true, "1"}, {false, "30"}},
         {{u"1:Imposto a recolher", u"Pagamentos ST"}},
         0,
         1,
         true,
         true},
        {"deductions above the balance; -20 is not 0",
         u"01",
         "100",
         "120",
         nullptr,
         {{true, "100"}},
         {{u"M:Deduções", u"Apuração ICMS"},
          {u"M:Imposto a recolher", u"Pagamentos"},
          {u"1:Imposto a recolher", u"Pagamentos"}},
         1,
         0,
         true,
         true},
        {"regime 03 deletes nothing", u"03", "50", "50", nullptr, {{true, "50"}}, {}, 1, 0, false, false},
        {"regime 03: sums only",
         u"03",
         "100",
         nullptr,
         nullptr,
         {{true, "90"}},
         {{u"M:Imposto a recolher", u"Pagamentos"}},
         1,
         0,
         true,
         false},
        {"regime 02 without fixed ICMS",
         u"02",
         "100",
         nullptr,
         nullptr,
         {{true, "90"}},
         {{u"L:ICMS Fix. Período", u"ICMS Fixado no Período"}},
         1,
         0,
         false,
         false},
        {"regime 04: nothing", u"04", "100", nullptr, nullptr, {{true, "90"}}, {}, 1, 0, false, false},
        {"credits above the debits leave nothing to pay: own payments go",
         u"01",
         "50",
         nullptr,
         nullptr,
         {{true, "20"}, {true, "10"}},
         {},
         0,
         0,
         false,
         false,
         "80"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caso);
        // Each case works on a declaration of its own, so the lines and payments of earlier cases
        // stay out of its sums and counts.
        const std::int32_t numero = declaracaoDoMes(QDate(2013, 1, 20), QString::fromUtf16(c.regime));
        Colunas linha{{QStringLiteral("Imposto"), reais(c.debito)}};
        if (c.retidoST != nullptr) {
            linha.append({QStringLiteral("ImpRetSubstitutoST"), reais(c.retidoST)});
        }
        fixture.linhaCFOP(numero, QStringLiteral("5.102"), linha);
        if (c.credito != nullptr) {
            fixture.linhaCFOP(numero, QStringLiteral("1.102"),
                              {{QStringLiteral("Imposto"), reais(c.credito)}});
        }
        if (c.deducoes != nullptr) {
            ocorrencia(numero, QStringLiteral("014.01"), true, reais(c.deducoes));
        }
        for (const Pagamento& p : c.pagamentos) {
            pagamento(numero, p.propria, reais(p.valor));
        }
        // Lowered by hand, so that a flag left up by the case before cannot pass for the result of
        // this run.
        contexto().bloqueio = false;
        contexto().permissoes = {};
        ConsisteApuracao();
        EXPECT_EQ(contexto().itens.partes(), itens(c.esperados));
        EXPECT_EQ(pagamentos(numero, true), c.propriasRestantes);
        EXPECT_EQ(pagamentos(numero, false), c.stRestantes);
        EXPECT_EQ(contexto().bloqueio, c.bloqueio);
        EXPECT_EQ(contexto().permissoes.apuracao, c.permissao);
    }
}

TEST_F(AssessmentRules, TheRegimeAndTheDeclarationAreTheRunsOwn)
{
    // Another declaration of regime 03 is the one selected; the run's is of regime 01.
    const std::int32_t numero = declaracaoDoMes(QDate(2013, 1, 20), QStringLiteral("01"));
    const std::int32_t outra = fixture.declaracao(Ie, QStringLiteral("03"), QDate(2013, 2, 20));
    platform::Settings::write(platform::context::RegTribAtual, QStringLiteral("03"));
    for (const std::int32_t n : {numero, outra}) {
        pagamento(n, true, reais("10"));
    }
    // Neither declaration has a CFOP line, so nothing is due in either. Regime 03, the selected
    // one, would delete nothing; the loss of the first payment therefore shows that the regime
    // came from the run's declaration, and the other payment shows that the deletion stops at that
    // declaration.
    ConsisteApuracao();
    EXPECT_EQ(pagamentos(numero, true), 0);
    EXPECT_EQ(pagamentos(outra, true), 1);
}

TEST_F(AssessmentRules, TheLedgerReadsTheWithheldTaxOfTheDeclarationsOwnMonth)
{
    // From 01/2002 on the ST figures take ImpRetSubstitutoST: 30 withheld against an ST payment of 30.
    struct Case {
        const char* caso;
        const char16_t* naTela;
    };
    const Case cases[] = {
        {"its own month", u"01/2013"},
        {"another declaration's month, before the cut-over", u"12/2001"},
        {"a month that is not one", u"13/2012"},
        {"no month selected", u""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caso);
        const std::int32_t numero = declaracao(QDate(2013, 1, 20), QStringLiteral("01"));
        // Written after the declaration is made, so that the setting can disagree with the
        // declaration's own month, 01/2013.
        platform::Settings::write(platform::context::RefAtual, QString::fromUtf16(c.naTela));
        // The 7 in ImpostoRetidoST is there to tell the columns apart: only the 30 in
        // ImpRetSubstitutoST matches the ST payment of 30, and a run that followed the setting to
        // 12/2001 would take the wrong one.
        fixture.linhaCFOP(numero, QStringLiteral("5.102"),
                          {{QStringLiteral("Imposto"), reais("50")},
                           {QStringLiteral("ImpostoRetidoST"), reais("7")},
                           {QStringLiteral("ImpRetSubstitutoST"), reais("30")}});
        // Deductions of 50 bring the own balance of 50 to 0. The own payment is therefore deleted,
        // and only the single ST payment is left to report.
        ocorrencia(numero, QStringLiteral("014.01"), true, reais("50"));
        pagamento(numero, true, reais("50"));
        pagamento(numero, false, reais("30"));
        contexto().bloqueio = false;
        contexto().permissoes = {};
        // 13/2012 and the empty setting cannot be read as months, and neither may make the run
        // throw.
        ASSERT_NO_THROW(ConsisteApuracao());
        EXPECT_EQ(contexto().itens.partes(), itens({{u"1:Imposto a recolher", u"Pagamentos ST"}}));
        EXPECT_EQ(pagamentos(numero, true), 0);
        EXPECT_EQ(pagamentos(numero, false), 1);
    }
}

TEST_F(AssessmentRules, DeletionsBelongToTheRun)
{
    // Slot 1 holds the CFOP rules. With its consiste set to null the run passes over that group
    // and still completes, as the second case shows.
    const auto semCFOPs = [] {
        std::array<GrupoRegras, 8> grupos = gruposRegras();
        grupos[1].consiste = nullptr;
        return grupos;
    }();
    // The same groups, except that slot 5 throws, so this run ends in an error instead of reaching
    // its end.
    auto falha = semCFOPs;
    falha[5].consiste = [] {
        throw platform::Error(3356, QStringLiteral("teste"), QStringLiteral("O arquivo está em uso."));
    };
    struct Case {
        const char* caso;
        const std::array<GrupoRegras, 8>* grupos;
        int restantes;
    };
    const Case cases[] = {{"a run that fails keeps the payments", &falha, 1},
                          {"a complete run deletes them", &semCFOPs, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caso);
        const std::int32_t numero = declaracaoDoMes(QDate(2013, 1, 20), QStringLiteral("01"));
        // There is no CFOP line, so nothing is due and a complete run has a reason to delete this
        // payment.
        pagamento(numero, true, reais("10"));
        if (c.grupos == &falha) {
            EXPECT_THROW(executaRegras(*c.grupos), platform::Error);
        } else {
            executaRegras(*c.grupos);
        }
        // Holds for both endings. A transaction left open would reach into the next case, and the
        // count below could include changes that are still pending.
        EXPECT_FALSE(fixture.banco->inTransaction());
        EXPECT_EQ(pagamentos(numero, true), c.restantes);
    }
}

TEST_F(AssessmentRules, Occurrences)
{
    struct Ocorrencia {
        const char16_t* codigo;
        bool propria;
        Value valor;
        Value texto;
        QList<const char16_t*> remetentes;
    };
    // Only blanks and line breaks, which the rules treat as no text at all.
    const Value branco = QStringLiteral(" \r\n  \n");
    const Value texto = QStringLiteral("Texto");
    struct Case {
        const char* caso;
        QDate ref1;
        QList<Ocorrencia> ocorrencias;
        // In the W case the IE is listed under the own occurrence alone, and both occurrences of
        // 002.19 give an item. The N item, in contrast, is one for the pair of sub-items that
        // share an IE.
        QList<Item> esperados;
        // Goes up as soon as the declaration has an occurrence, including the cases where no item
        // is raised.
        bool movimento;
    };
    // The two months lie on either side of 01/2002, where the rules change. An ST balance under
    // 007.10 gives a K item in 12/2001 and nothing in 01/2002; an IE shared by 002.19 and 007.30
    // gives an N item in 01/2002 and a P item in 12/2001.
    const QDate jan2002(2002, 1, 20);
    const QDate dez2001(2001, 12, 20);
    // The free sub-items 002.99 and 007.99 need a text and a value other than 0. Either one
    // lacking gives an F item, placed under the own or the ST assessment. A null value is not
    // taken for 0, and 002.98 passes with a blank text and a value of 0 because it is not a free
    // sub-item.
    const Case cases[] = {
        {"none", jan2002, {}, {}, false},
        {"a free own one of blanks and line breaks",
         jan2002,
         {{u"002.99", true, reais("10"), branco, {}}},
         {{u"F:Subitem 002.99", u"Apuração ICMS"}},
         true},
        {"the same as ST",
         jan2002,
         {{u"002.99", false, reais("10"), branco, {}}},
         {{u"F:Subitem 002.99", u"Apuração ICMS-ST-11"}},
         true},
        {"a value of 0",
         jan2002,
         {{u"007.99", true, reais("0"), texto, {}}},
         {{u"F:Subitem 007.99", u"Apuração ICMS"}},
         true},
        {"an empty value is no zero", jan2002, {{u"007.99", true, Value::null(), texto, {}}}, {}, true},
        {"002.98 is never free", jan2002, {{u"002.98", true, reais("0"), branco, {}}}, {}, true},
        {"the own IE under 002.19, own and ST",
         jan2002,
         {{u"002.19", true, reais("10"), texto, {u"100000020117"}},
          {u"002.19", false, reais("10"), texto, {}}},
         {{u"W:002.19", u"Crédito/Débito"}, {u"W:002.19", u"Crédito/Débito"}},
         true},
        {"one IE under 002.19 and 007.30",
         jan2002,
         {{u"002.19", true, reais("10"), texto, {u"123456785119"}},
          {u"007.30", true, reais("10"), texto, {u"123456785119"}}},
         {{u"N:002.19/007.30", u"Crédito/Débito"}},
         true},
        {"the same before 01/2002: no N, but details that month cannot hold",
         dez2001,
         {{u"002.19", true, reais("10"), texto, {u"123456785119"}},
          {u"007.30", true, reais("10"), texto, {u"123456785119"}}},
         {{u"P:Violacão do Banco", u"Referência Corrompida"}},
         true},
        {"ST credit balance before 01/2002",
         dez2001,
         {{u"007.10", false, reais("10"), texto, {}}},
         {{u"K:Saldo Credor", u"Apuração ICMS-ST-11"}},
         true},
        {"the same balance from 01/2002 on", jan2002, {{u"007.10", false, reais("10"), texto, {}}}, {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caso);
        // Regime 04 raises nothing about payments, as the payments table shows, so the items seen
        // here come from the occurrences.
        const std::int32_t numero = declaracaoDoMes(c.ref1, QStringLiteral("04"));
        for (const Ocorrencia& o : c.ocorrencias) {
            const std::int32_t codigo =
                ocorrencia(numero, QString::fromUtf16(o.codigo), o.propria, o.valor, o.texto);
            for (const char16_t* ie : o.remetentes) {
                remetente(codigo, QString::fromUtf16(ie));
            }
        }
        contexto().permissoes = {};
        ConsisteApuracao();
        EXPECT_EQ(contexto().itens.partes(), itens(c.esperados));
        EXPECT_EQ(contexto().movimento.apuracao, c.movimento);
        // Looking at the first item is enough, since the only case that expects K expects nothing
        // else. The permission must go up with that item and stay down in the other cases.
        const bool saldoCredor =
            !c.esperados.isEmpty() && QString::fromUtf16(c.esperados[0].chave) == u"K:Saldo Credor";
        EXPECT_EQ(contexto().permissoes.saldoCredorST, saldoCredor);
    }
}

TEST_F(AssessmentRules, Explanations)
{
    // A month before 01/2002 is needed here: only then does the ST balance under 007.10 raise the
    // K item, and with it the permission that the K explanation asks for.
    const std::int32_t numero = declaracaoDoMes(QDate(2001, 12, 20), QStringLiteral("01"));
    ocorrencia(numero, QStringLiteral("007.10"), false, reais("10"));
    // Lacks both things a free sub-item needs, a text and a value other than 0, so its explanation
    // has two complaints.
    ocorrencia(numero, QStringLiteral("002.99"), true, reais("0"), QStringLiteral(" \r\n"));
    // Text and value are in order here. The last argument is the legal basis, and its two blanks
    // count as not filled in.
    ocorrencia(numero, QStringLiteral("007.99"), true, reais("5"), QStringLiteral("Texto"),
               QStringLiteral("  "));
    ConsisteApuracao();
    // The payments of the run's declaration, not of another one; made after the run, which would delete
    // them (nothing is due).
    const std::int32_t outra = fixture.declaracao(Ie, QStringLiteral("01"), QDate(2001, 11, 20));
    // Carries a due date of its own, 05/12/2001, which would turn up in the own payment's warning
    // if the explanation read the wrong declaration.
    pagamento(outra, true, reais("1"), QStringLiteral("05/12/2001"));
    pagamento(numero, true, reais("1"), QStringLiteral("10/01/2002"));
    pagamento(numero, false, reais("1"), QStringLiteral("11/01/2002"));

    // The first placeholder takes the due date, the second the ending of the tab's name: nothing
    // for an own payment, -ST-11 for an ST one.
    const QString aviso = QStringLiteral(
        "Aviso: Foi informada uma data de vencimento (%1) na QOR de referência 12/2001. Se esta estiver "
        "correta, dê "
        "duplo clique sobre o item de verificação apontado para confirmar a informação e prosseguir na "
        "consistência. Caso contrário, retorne para a aba de Apuração do ICMS%2, campo 65 \"Imposto a "
        "Recolher\", e "
        "corrija a inconsistência.");
    // The same sentence serves for a missing text and for a zero value, so an occurrence that
    // lacks both gets it twice.
    const QString incompleta = QStringLiteral("Ocorrência não foi preenchida!\r\n");
    struct Case {
        const char* caso;
        // The third field separates own from ST. The key F:Subitem 002.99 finds the own occurrence
        // under Apuração ICMS, but under Apuração ICMS-ST-11 it finds none, because that sub-item
        // was entered only as own.
        NoClicado no;
        bool permissao; // the assessment permission at the click
        QString esperado;
    };
    const Case cases[] = {
        {"K",
         {QStringLiteral("K:Saldo Credor"),
          QStringLiteral("Saldo Credor"),
          QStringLiteral("Apuração ICMS-ST-11"),
          {}},
         false,
         QStringLiteral(
             "Verificar se o Saldo Credor constante na QOR-ST-11, em operações internas, não foi gerado "
             "indevidamente na qualidade de CONTRIBUINTE SUBSTITUÍDO. Caso positivo, lance o valor do "
             "'Imposto Retido por Sub Trib', constante na aleta 'Lançamento de CFOP', juntamente com o "
             "valor de 'Outros Impostos', se existir.")},
        {"L",
         {QStringLiteral("L:ICMS Fix. Período"), {}, {}, {}},
         false,
         QStringLiteral("Preencha o campo ICMS Fixado para o Período.")},
        {"M deductions",
         {QStringLiteral("M:Deduções ICMS-ST"), {}, {}, {}},
         false,
         QStringLiteral(
             "O Valor do campo 064 (Deduções) deve ser obrigatoriamente menor ou igual ao campo 063 "
             "(Saldo Devedor).")},
        {"M payments",
         {QStringLiteral("M:Imposto a recolher"), {}, {}, {}},
         false,
         QStringLiteral(
             "O Valor do campo 065 (Imposto a recolher) deve ser obrigatoriamente igual a soma dos "
             "pagamentos.")},
        {"own payment",
         {QStringLiteral("1:Imposto a recolher"), QStringLiteral("Imposto a recolher"),
          QStringLiteral("Pagamentos"), QStringLiteral("Apuração\\Pagamentos\\Imposto a recolher")},
         false,
         aviso.arg(QStringLiteral("10/01/2002"), QString())},
        {"ST payment",
         {QStringLiteral("1:Imposto a recolher"), QStringLiteral("Imposto a recolher"),
          QStringLiteral("Pagamentos ST"), QStringLiteral("Apuração\\Pagamentos ST\\Imposto a recolher")},
         false,
         aviso.arg(QStringLiteral("11/01/2002"), QStringLiteral("-ST-11"))},
        {"F own: empty text and zero value",
         {QStringLiteral("F:Subitem 002.99"),
          QStringLiteral("Subitem 002.99"),
          QStringLiteral("Apuração ICMS"),
          {}},
         false,
         incompleta + incompleta},
        {"F own while the permission is up: still own",
         {QStringLiteral("F:Subitem 007.99"),
          QStringLiteral("Subitem 007.99"),
          QStringLiteral("Apuração ICMS"),
          {}},
         true,
         QStringLiteral("Fundamentação Legal não foi preenchida!\r\n")},
        {"F as ST: no such ST occurrence",
         {QStringLiteral("F:Subitem 002.99"),
          QStringLiteral("Subitem 002.99"),
          QStringLiteral("Apuração ICMS-ST-11"),
          {}},
         false,
         QStringLiteral("Não foi lançado nenhum Subitem em Apuração ICMS e ICMS-ST-11!")},
        {"N",
         {QStringLiteral("N:002.19/007.30"), {}, {}, {}},
         false,
         QStringLiteral("Não deve existir valores para a mesma IE lançados nos Subitens 002.19 e 007.30.")},
        {"W",
         {QStringLiteral("W:002.19"), {}, {}, {}},
         false,
         QStringLiteral("Não é possível indicar a própria IE como IE centralizadora.")},
    };
    // Ends the test at once if the run raised no K item; otherwise the first case would fail for
    // want of the permission and look like a wrong text.
    ASSERT_TRUE(contexto().permissoes.saldoCredorST);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caso);
        contexto().permissoes.apuracao = c.permissao;
        EXPECT_EQ(explicaNo(c.no), c.esperado);
    }
    // Called directly, with an empty first argument: the answer is then about the fixed ICMS and
    // not about an occurrence. It is a different text from the one the L item gives.
    EXPECT_EQ(ExplicaApuracao(QString(), false),
              QStringLiteral("ICMS Fixado para o Período deve ser maior que zero!\r\n"));

    // K explains only while its permission is up.
    contexto().permissoes.saldoCredorST = false;
    // Takes the K case by its index, so that case has to stay first in the table.
    EXPECT_EQ(explicaNo(cases[0].no), QString());
}

TEST_F(AssessmentRules, HelpersAndNoDatabase)
{
    struct Case {
        Value valor;
        const char16_t* esperado;
    };
    // Blanks, carriage returns and line feeds are dropped wherever they stand, while a tab is
    // kept. A null value gives an empty string.
    const Case cases[] = {
        {Value::null(), u""}, {QStringLiteral(" a b\r\n\tc \n"), u"ab\tc"}, {QStringLiteral("1 2"), u"12"}};
    for (const Case& c : cases) {
        EXPECT_EQ(RetiraEspacos(c.valor), QString::fromUtf16(c.esperado));
    }

    const std::int32_t numero = declaracaoDoMes(QDate(2013, 1, 20), QStringLiteral("01"));
    // No run has gone before in this test, so the context has to read the database here before
    // ExisteIEDuplicada can be asked directly.
    contexto().leBanco();
    const std::int32_t a = ocorrencia(numero, QStringLiteral("002.19"), true);
    const std::int32_t b = ocorrencia(numero, QStringLiteral("002.19"), false);
    remetente(a, OutraIE);
    // An IE listed under one occurrence alone is no duplicate. It becomes one below, when the ST
    // occurrence of the same sub-item lists it too.
    EXPECT_FALSE(ExisteIEDuplicada(numero));
    remetente(b, OutraIE);
    EXPECT_TRUE(ExisteIEDuplicada(numero));
    // With parar up the answer is false although the duplicate is still stored. The flag is
    // lowered again afterwards so that it has no part in the run that follows.
    contexto().parar = true;
    EXPECT_FALSE(ExisteIEDuplicada(numero));
    contexto().parar = false;

    pagamento(numero, true, reais("10"));
    // From here on the setting names a path for which this test makes no file. The run and the
    // explanation must then both come back empty and without an error.
    platform::Settings::write(platform::context::DbAtual, fixture.path(QStringLiteral("fechado.mdb")));
    ConsisteApuracao();
    EXPECT_EQ(contexto().itens.Count(), 0);
    EXPECT_EQ(explicaNo({QStringLiteral("1:Imposto a recolher"),
                         {},
                         {},
                         QStringLiteral("Apuração\\Pagamentos\\Imposto a recolher")}),
              QString());
    // The payment was written before the setting changed, and a run that could not open its
    // database must not have removed it.
    EXPECT_EQ(pagamentos(numero, true), 1);
}

} // namespace
