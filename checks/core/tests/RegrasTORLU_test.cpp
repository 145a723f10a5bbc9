/*
 * Runs the TORLU-B rule group against small declarations and checks two things: which items and
 * flags ConsisteTORLU leaves in the run context, and which text an item's key brings up. Rows go
 * into the fixture's file through declaracao, lanca and fixture.torlu, and results are read from
 * the shared object that contexto() returns. declaracao has to come first in a round, because it
 * empties the tables and resets that context. Tests that ask for sums or explanations directly
 * call leBanco next, while ConsisteTORLU is run without it. The declaration's reference month
 * decides both the CFOP lists applied and the wording expected.
 */
#include "checks/core/RegrasTORLU.h"
#include "checks/core/tests/RegrasTeste.h"
#include "platform/ContextKeys.h"
#include "platform/Settings.h"

#include <gtest/gtest.h>

namespace {

using namespace Hulvane;
using Hulvane::test::reais;
using platform::Value;

// Serves as the tab name handed to explica and as the header text of the expected items. The same
// text also stands inside each item key, after the letter and colon, so the two must stay equal.
const QString AbaTORLU = QStringLiteral("TORLU-B");

// GoogleTest builds a new object for each TEST_F, so tests do not share a fixture. The rounds of a
// loop inside one test do share it, which is why they rely on declaracao to clear the tables.
class MunicipalShareRules : public Hulvane::test::RegrasTeste {};

// Each case writes CFOP lines and municipal shares, runs the whole group once and compares the
// complete item list, so an extra item or a changed order fails as much as a missing one.
TEST_F(MunicipalShareRules, CodesAgainstTheirCfopLines)
{
    // The three amount columns that a CFOP line adds up. A case names the ones it needs, and a
    // line with none of them, such as 5.301 below, stands for a line of zeros.
    const QString bc = QStringLiteral("BaseCálculo");
    const QString is = QStringLiteral("IsentasNãoTrib");
    const QString ou = QStringLiteral("Outras");
    // One share of a code given to one municipality. The value is a Value and not a number because
    // null and 0 differ here: 0 under 2.3 raises the M=0 item, null raises nothing.
    struct Rateio {
        const char16_t* codigo;
        const char16_t* municipio;
        Value valor;
    };
    struct Case {
        const char* caso;
        // The month selects the rules. 12/2000 raises nothing while 01/2001 does, 12/2002 still
        // uses short codes such as 5.61, and 5.360 counts as transport in 03/2008 but not in
        // 03/2005.
        QDate ref1;
        const char16_t* regime;
        QList<Linha> linhas;
        // Rows are inserted in this order, which may differ from the order of the items: the case
        // that enters 1.3 before 1.1 still expects 1.1 first, and both zero items ahead of the
        // repeat.
        QList<Rateio> rateios;
        // Blanks at the end of a key belong to it, as in "E:TORLU-B 2.3 Y>X ". The label is cut to
        // 11 characters after the letter and colon, so "E:TORLU-B 2.3 M=0" is shown as "TORLU-B
        // 2.3".
        QStringList chaves; // item keys in order; empty: no item
        // Expected movement flag. It is true in the cases that hold a share other than zero; CFOP
        // lines alone, zeros and nulls leave it false.
        bool movimento;
    };
    const QDate marco2005(2005, 3, 20);
    // Limits are tested to the cent. Shares of 600 and 400,01 under 2.3 make 1000,01 against a
    // 5.351 line of 1000, which breaks both the limit of the code and that of all exits, hence two
    // items; 1000 against 500 + 300 + 200 raises none. For entries, 60 + 40,01 = 100,01 exceeds
    // the 100 of 1.101, and the 900 under 2.101 does not help. With old codes, 2.3 equals its 100,
    // but the 1 under 2.2 takes the exits to 101, so 2.X alone appears.
    const Case cases[] = {
        {"12/2000: nothing", QDate(2000, 12, 20), u"01", {}, {{u"2.3", u"1", reais("0")}}, {}, false},
        {"regime 04: nothing", marco2005, u"04", {}, {{u"2.3", u"1", reais("0")}}, {}, false},
        {"01/2001: a zero value",
         QDate(2001, 1, 20),
         u"01",
         {},
         {{u"2.3", u"1", reais("0")}},
         {QStringLiteral("E:TORLU-B 2.3 M=0")},
         false},
        {"a zero under 3.1 is only summed", marco2005, u"01", {}, {{u"3.1", u"1", reais("0")}}, {}, false},
        {"an empty value is no zero", marco2005, u"01", {}, {{u"2.3", u"1", Value::null()}}, {}, false},
        {"one municipality twice",
         marco2005,
         u"01",
         {{u"1.101", {{bc, reais("100")}}}},
         {{u"1.1", u"7", reais("10")}, {u"1.1", u"7", reais("20")}, {u"1.1", u"8", reais("20")}},
         {QStringLiteral("E:TORLU-B 1.1 Dpl")},
         true},
        {"one municipality twice, in other letters",
         marco2005,
         u"01",
         {{u"1.101", {{bc, reais("100")}}}},
         {{u"1.1", u"Águas Claras", reais("10")}, {u"1.1", u"ÁGUAS CLARAS", reais("20")},
          {u"1.3", u"Pará", reais("0,01")}},
         {QStringLiteral("E:TORLU-B 1.1 Dpl")},
         true},
        {"zeros before repeats, in code order",
         marco2005,
         u"01",
         {{u"1.101", {{bc, reais("100")}}}},
         {{u"1.3", u"7", reais("0")}, {u"1.1", u"7", reais("0")}, {u"1.1", u"7", reais("0")}},
         {QStringLiteral("E:TORLU-B 1.1 M=0"), QStringLiteral("E:TORLU-B 1.3 M=0"),
          QStringLiteral("E:TORLU-B 1.1 Dpl")},
         false},
        {"03/2005: 5.360 is outside the transport list",
         marco2005,
         u"01",
         {{u"5.360", {{bc, reais("1000")}}}},
         {},
         {},
         false},
        {"03/2008: 5.360 is inside",
         QDate(2008, 3, 20),
         u"01",
         {{u"5.360", {{bc, reais("1000")}}}},
         {},
         {QStringLiteral("E:TORLU-B 2.3 Y=0 ")},
         false},
        {"2.3 above its lines and the exits",
         marco2005,
         u"01",
         {{u"5.351", {{bc, reais("1000")}}}},
         {{u"2.3", u"1", reais("600")}, {u"2.3", u"2", reais("400,01")}},
         {QStringLiteral("E:TORLU-B 2.3 Y>X "), QStringLiteral("E:TORLU-B 2.X")},
         true},
        {"2.3 equal to its three columns",
         marco2005,
         u"01",
         {{u"5.351", {{bc, reais("500")}, {is, reais("300")}, {ou, reais("200")}}}},
         {{u"2.3", u"1", reais("1000")}},
         {},
         true},
        {"2.4 without lines of its list",
         marco2005,
         u"01",
         {},
         {{u"2.4", u"1", reais("50")}},
         {QStringLiteral("E:TORLU-B 2.4 X=0 "), QStringLiteral("E:TORLU-B 2.X")},
         true},
        {"2.4 lines of zeros raise nothing", marco2005, u"01", {{u"5.301", {}}}, {}, {}, false},
        {"2.5 lines with an empty base count as 0",
         marco2005,
         u"01",
         {{u"5.153", {{bc, Value::null()}, {ou, reais("10")}}}},
         {},
         {QStringLiteral("E:TORLU-B 2.5 Y=0 ")},
         false},
        {"old codes up to 12/2002",
         QDate(2002, 12, 20),
         u"01",
         {{u"5.61", {{bc, reais("100")}}}},
         {{u"2.3", u"1", reais("100")}, {u"2.2", u"1", reais("1")}},
         {QStringLiteral("E:TORLU-B 2.X")},
         true},
        {"entries below 1.1 and 1.3",
         marco2005,
         u"01",
         {{u"1.101", {{bc, reais("100")}}}, {u"2.101", {{bc, reais("900")}}}},
         {{u"1.1", u"1", reais("60")}, {u"1.3", u"1", reais("40,01")}},
         {QStringLiteral("E:TORLU-B 1.X Y>X")},
         true},
        {"1.1 without entry lines",
         marco2005,
         u"01",
         {},
         {{u"1.1", u"1", reais("5")}},
         {QStringLiteral("E:TORLU-B 1.X Y>X")},
         true},
        {"1.2 and 3.x to confirm",
         marco2005,
         u"01",
         {},
         {{u"1.2", u"1", reais("5")}, {u"3.5", u"1", reais("7")}},
         {QStringLiteral("J:TORLU-B 1.2"), QStringLiteral("J:TORLU-B 3.X")},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caso);
        // Removes the previous case's rows and items before adding the new declaration. Without
        // this, shares would pile up from case to case and the expected lists would no longer
        // hold.
        const std::int32_t numero = declaracao(c.ref1, QString::fromUtf16(c.regime));
        lanca(numero, c.linhas);
        for (const Rateio& rateio : c.rateios) {
            // Goes in after the declaration because each share is tied to it by its number.
            fixture.torlu(numero, QString::fromUtf16(rateio.codigo), QString::fromUtf16(rateio.municipio),
                          rateio.valor);
        }
        Contexto& ctx = contexto();
        // Starts from the opposite of the expected flag, so the comparison below passes only if
        // the group really writes it, whether the result is true or false.
        ctx.movimento.torlu = !c.movimento;
        // Set by hand because declaracao does not touch the permissions. Starting from true shows
        // that the run withdraws a permission left by an earlier explanation, even where it raises
        // no item.
        ctx.permissoes.torlu = true;

        ConsisteTORLU();

        EXPECT_EQ(ctx.movimento.torlu, c.movimento);
        EXPECT_FALSE(ctx.permissoes.torlu);
        // The label is the code without its condition.
        EXPECT_EQ(ctx.itens.partes(), itensEsperados(AbaTORLU, c.chaves, 11));
    }
}

// Calls the sum on its own, without the rest of the group, to fix which lines and columns enter
// it.
TEST_F(MunicipalShareRules, ACfopListSumsTheThreeColumnsOfItsLines)
{
    const QString bc = QStringLiteral("BaseCálculo");
    const QString is = QStringLiteral("IsentasNãoTrib");
    const QString ou = QStringLiteral("Outras");
    // This number becomes the one under check. The second declaration further down is made through
    // the fixture itself, since the helper would delete these lines and move the context to the
    // new number.
    const std::int32_t numero = declaracao(QDate(2005, 3, 20));
    // The 6.352 line has a null base and 10 in another column: the null must count as 0 and not
    // wipe out the 10. The 1.101 line shows that a code outside the requested list stays out.
    lanca(numero, {{u"5.351", {{bc, reais("500")}, {is, reais("300")}, {ou, reais("200")}}},
                   {u"5.399", {{bc, reais("0,01")}}},
                   {u"6.352", {{bc, Value::null()}, {ou, reais("10")}}},
                   {u"1.101", {{bc, reais("100")}}}});
    // Another declaration's line of the same code is not summed.
    fixture.linhaCFOP(fixture.declaracao(Ie, QStringLiteral("01"), QDate(2005, 4, 20)), QStringLiteral("5.351"),
                      {{bc, reais("7")}});
    // As the group calls it, with the file it read.
    contexto().leBanco();
    struct Case {
        QStringList cfops;
        // Kept as typed text, with a decimal comma, and turned into a Value by reais for the
        // comparison.
        const char* soma;
    };
    // 5.351 gives 500 + 300 + 200 = 1000, 5.399 adds 0,01 and 6.352 adds 10, so the first list
    // makes 1010,01; 7.399 has no line and adds nothing. The second list leaves out 5.399 and
    // names the codes in reverse, giving 1010. Codes without lines and an empty list both give 0.
    // Had the other declaration's 7 been counted, the first two sums would be too high.
    const Case cases[] = {
        {{QStringLiteral("5.351"), QStringLiteral("5.399"), QStringLiteral("6.352"), QStringLiteral("7.399")},
         "1010,01"},
        {{QStringLiteral("6.352"), QStringLiteral("5.351")}, "1010"},
        {{QStringLiteral("1.101")}, "100"},
        {{QStringLiteral("5.61"), QStringLiteral("9.999")}, "0"},
        {{}, "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cfops.join(u' ').toStdString());
        // The sum is wrapped in a Value so that both sides of the comparison have the same type.
        EXPECT_EQ(Value(SomaCFOPsLista(c.cfops)), reais(c.soma));
    }
}

// Picks keys of each kind and compares the full text, line breaks and blanks included, since these
// texts are shown to the user as they stand.
TEST_F(MunicipalShareRules, ExplanationsByCodeAndReference)
{
    // General text expected for a condition that matches no known one. It is held apart because
    // one case expects it alone and another expects it with a further sentence after it.
    const QString outro = QStringLiteral(
        "Ocorrendo compras de produtores agropecuários kaquenses não equiparados a comerciantes ou a "
        "industriais, seus valores deverão, obrigatoriamente, ser informados, por município de origem, nos "
        "códigos 1.1 e/ou 1.3 de Informações para a TORLU-B.\r\n\r\nQuaisquer outras operações com "
        "mercadorias "
        "ou prestações de serviços que devam ser rateadas por município, conforme legislação em vigor, "
        "também "
        "devem, obrigatoriamente, ser declaradas em Informações para a TORLU-B.\r\n\r\nConsistir a "
        "referência "
        "sem nada informar na TORLU-B, corresponde a certificar a não existência de valores a declarar.");
    struct Case {
        QDate ref1;
        const char16_t* chave;
        QString texto;
    };
    // The two dates lie on either side of the change of CFOP codes after 12/2002, so one key can
    // be asked for under both wordings.
    const QDate novo(2005, 3, 20);
    const QDate antigo(2002, 12, 20);
    // The match on the condition is exact: "2.3 Y>X " with its closing blank gives the limit text,
    // while "2.3 Y>X abc" falls back to the general text followed by the sentence about zeros. By
    // contrast, "1.X Y>X" carries no closing blank.
    const Case cases[] = {
        {novo, u"E:TORLU-B 2.3 M=0", QStringLiteral("Há lançamento de zeros para este código TORLU-B!")},
        {novo, u"E:TORLU-B 2.6 Dpl",
         QStringLiteral("Há lançamento de municípios em duplicidade para este código TORLU-B!")},
        {novo, u"E:TORLU-B 2.3 Y>X ",
         QStringLiteral(
             "A soma dos valores detalhados por município, no código TORLU-B 2.3,\r\nnão deve "
             "ultrapassar a soma dos campos Base de Cálculo, \r\nIsentasNTrib e Outras dos CFOPs (5.351 "
             "a 5.399) \r\ne (6.351 a 6.399) e (7.351 a 7.399) (Transportes).")},
        {antigo, u"E:TORLU-B 2.3 Y>X ",
         QStringLiteral("A soma dos valores detalhados por município, no código TORLU-B 2.3,\r\nnão deve "
                        "ultrapassar a soma dos campos Base de Cálculo, \r\nIsentasNTrib e Outras dos CFOPs "
                        "\r\n5.61, 5.62, 5.63, 6.61, 6.62 ,6.63 e 7.61 (Transportes).")},
        {novo, u"E:TORLU-B 2.3 Y=0 ",
         QStringLiteral("Contribuinte que tenha lançado CFOPs: \r\nCFOPs (5.351 a 5.399), (6.351 a 6.399) ou "
                        "(7.351 a 7.399) (Transportes), \r\ndeve obrigatoriamente preencher o código 2.3 em "
                        "Informações \r\npara a TORLU-B.")},
        {antigo, u"E:TORLU-B 2.4 Y=0 ",
         QStringLiteral("Contribuinte que tenha lançado CFOPs 5.51, 5.52\r\nou 5.53 (Comunicações), deve "
                        "obrigatoriamente \r\npreencher o código 2.4 em Informações para a TORLU-B.")},
        {novo, u"E:TORLU-B 2.5 X=0 ",
         QStringLiteral("Contribuinte que tenha preenchido informações no código 2.5 da TORLU-B,\r\ndeve "
                        "obrigatoriamente lançar um dos seguintes CFOPs: 5.153, 6.153 e\r\n(5.251 a 5.299), "
                        "(6.251 a 6.299) ou (7.251 a 7.299) (Energia Elétrica). ")},
        {antigo, u"E:TORLU-B 1.X Y>X",
         QStringLiteral(
             "A soma dos valores detalhados por município, nos códigos TORLU-B 1.1 e 1.3, \r\nnão "
             "deve ultrapassar a soma dos campos Base de Cálculo, \r\nIsentasNTrib e Outras dos CFOPs "
             "1.XX ")},
        {novo, u"E:TORLU-B 2.X",
         QStringLiteral(
             "A somatória dos valores distribuídos aos municípios na TORLU-B \r\ncódigo 2.X não deve "
             "ser superior a somatória dos campos Base de Cálculo, \r\nIsentasNTrib e Outras dos CFOPs "
             "5.XXX, 6.XXX e 7.XXX!")},
        {novo, u"E:TORLU-B 9.9", outro},
        {novo, u"E:TORLU-B 2.3 Y>X abc",
         outro + QStringLiteral("\r\n\r\nAlém disso, há lançamento de zeros para este código TORLU-B!")},
    };
    for (const Case& c : cases) {
        const QString chave = QString::fromUtf16(c.chave);
        SCOPED_TRACE(chave.toStdString());
        // A new declaration per case puts the case's month in the file. leBanco has to follow it,
        // or the context would still hold what was read for the previous case.
        declaracao(c.ref1);
        contexto().leBanco();
        // explica builds the clicked node from the key: dropping two characters from "E:TORLU-B
        // 2.3 M=0" gives the label, and the tab, a backslash and that label give the path.
        EXPECT_EQ(explica(AbaTORLU, chave), c.texto);
    }
}

// Follows the double-click permission through one sequence in which each step depends on the state
// left by the one before, so the order of the calls matters.
TEST_F(MunicipalShareRules, ValuesToConfirmAllowADoubleClickUntilTheNextExplanation)
{
    const std::int32_t numero = declaracao(QDate(2005, 3, 20));
    Contexto& ctx = contexto();
    ctx.leBanco();
    // No value under 1.2: nothing to confirm.
    EXPECT_EQ(explica(AbaTORLU, QStringLiteral("J:TORLU-B 1.2")), QString());
    // An explanation with nothing to confirm comes back empty and must not open the permission
    // either.
    EXPECT_FALSE(ctx.permissoes.torlu);

    // The shares are added after leBanco, and the explanations below still show them, so the
    // amounts are looked up when the explanation is asked for. 1234,5 and a null under the same
    // code make 1.234,50.
    fixture.torlu(numero, QStringLiteral("1.2"), QStringLiteral("1"), reais("1234,5"));
    fixture.torlu(numero, QStringLiteral("1.2"), QStringLiteral("2"), Value::null());
    // Prepares the 3.X explanation further down, which covers several codes at once.
    fixture.torlu(numero, QStringLiteral("3.5"), QStringLiteral("1"), reais("7"));
    EXPECT_EQ(
        explica(AbaTORLU, QStringLiteral("J:TORLU-B 1.2")),
        QStringLiteral("Foram lançados valores nos seguintes códigos da Torlu abaixo: \r\n\r\n 1.2 -- R$ "
                       "1.234,50\r\n\r\nCaso estes valores acima estejam corretos dê duplo clique."));
    // The explanation itself grants the permission as a side effect; podeAlternar then answers for
    // the same key.
    EXPECT_TRUE(ctx.permissoes.torlu);
    EXPECT_TRUE(podeAlternar(QStringLiteral("J:TORLU-B 1.2")));
    // Explaining an item that is an error and not a value to confirm takes the permission away, so
    // the key that was allowed just before is refused on the next line.
    EXPECT_EQ(explica(AbaTORLU, QStringLiteral("E:TORLU-B 1.2 M=0")),
              QStringLiteral("Há lançamento de zeros para este código TORLU-B!"));
    EXPECT_FALSE(podeAlternar(QStringLiteral("J:TORLU-B 1.2")));
    // Once one value exists or not, 3.X lists its three codes, with 0,00 for those without shares;
    // here 3.5 shows the 7 entered above.
    EXPECT_EQ(
        explica(AbaTORLU, QStringLiteral("J:TORLU-B 3.X")),
        QStringLiteral("Foram lançados valores nos seguintes códigos da Torlu abaixo: \r\n\r\n 3.1 -- R$ "
                       "0,00\r\n 3.5 -- R$ 7,00\r\n 3.6 -- R$ 0,00\r\n\r\nCaso estes valores acima "
                       "estejam corretos dê duplo clique."));
    // Leaves the permission granted, which the stop check below needs: a true flag afterwards
    // shows that the run ended before clearing it.
    EXPECT_TRUE(podeAlternar(QStringLiteral("J:TORLU-B 3.X")));

    // The stop flag: nothing changes.
    ctx.parar = true;
    ConsisteTORLU();
    EXPECT_TRUE(ctx.permissoes.torlu);
    // declaracao emptied the items and the explanations added none, so a count of 0 means the
    // stopped run added nothing, although the 1.2 and 3.5 shares would otherwise call for
    // confirmation.
    EXPECT_EQ(ctx.itens.Count(), 0);
    // No open file: flags cleared, no item.
    ctx.parar = false;
    // Points the current file setting away from the fixture's file. This stands at the end of the
    // test because nothing here puts the former path back, and the earlier steps need the file.
    platform::Settings::write(platform::context::DbAtual, fixture.path(QStringLiteral("nenhum.mdb")));
    ConsisteTORLU();
    EXPECT_FALSE(ctx.permissoes.torlu);
    EXPECT_EQ(ctx.itens.Count(), 0);
    // Without an open file the sum is zero, not an error, even though the fixture's own file still
    // holds 1.234,50 under 1.2.
    EXPECT_EQ(SomaCodigoTORLU(QStringLiteral("1.2")), platform::Currency());
}

// Crosses the codes with both reference periods, so a text changed for one period cannot slip into
// the other unnoticed.
TEST_F(MunicipalShareRules, EveryCodesExplanationInBothReferencePeriods)
{
    // This sentence and the next do not depend on the period or the code, so they are checked in a
    // loop of their own and not as rows of the table.
    const QString zeros = QStringLiteral("Há lançamento de zeros para este código TORLU-B!");
    const QString duplicidade =
        QStringLiteral("Há lançamento de municípios em duplicidade para este código TORLU-B!");
    struct Case {
        // The part of the key after "E:TORLU-B ", closing blank included where the key has one.
        const char16_t* codigo;
        // An empty text is a real expectation here: 1.2 without values explains nothing. A null
        // pointer is accepted in the other column alone.
        const char16_t* novo;   // after 12/2002
        const char16_t* antigo; // up to 12/2002; nullptr: the same text
    };
    // No value under any code: 1.2 has nothing to confirm and 3.X shows its zeros.
    const Case cases[] = {
        {u"1.2", u"", nullptr},
        {u"3.X",
         u"Foram lançados valores nos seguintes códigos da Torlu abaixo: \r\n\r\n 3.1 -- R$ 0,00\r\n 3.5 -- "
         u"R$ 0,00\r\n 3.6 -- R$ 0,00\r\n\r\nCaso estes valores acima estejam corretos dê duplo clique.",
         nullptr},
        {u"1.X Y>X",
         u"A soma dos valores detalhados por município, nos códigos TORLU-B 1.1 e 1.3, \r\nnão deve "
         u"ultrapassar a soma dos campos Base de Cálculo, \r\nIsentasNTrib e Outras dos CFOPs 1.XXX ",
         u"A soma dos valores detalhados por município, nos códigos TORLU-B 1.1 e 1.3, \r\nnão deve "
         u"ultrapassar a soma dos campos Base de Cálculo, \r\nIsentasNTrib e Outras dos CFOPs 1.XX "},
        {u"2.X",
         u"A somatória dos valores distribuídos aos municípios na TORLU-B \r\ncódigo 2.X não deve ser "
         u"superior a somatória dos campos Base de Cálculo, \r\nIsentasNTrib e Outras dos CFOPs 5.XXX, 6.XXX "
         u"e 7.XXX!",
         u"A somatória dos valores distribuídos aos municípios na TORLU-B \r\ncódigo 2.X não deve ser "
         u"superior a somatória dos campos Base de Cálculo, \r\nIsentasNTrib e Outras dos CFOPs 5.XX, 6.XX e "
         u"7.XX!"},
        {u"2.3 Y>X ",
         u"A soma dos valores detalhados por município, no código TORLU-B 2.3,\r\nnão deve ultrapassar a "
         u"soma dos campos Base de Cálculo, \r\nIsentasNTrib e Outras dos CFOPs (5.351 a 5.399) \r\ne (6.351 "
         u"a 6.399) e (7.351 a 7.399) (Transportes).",
         u"A soma dos valores detalhados por município, no código TORLU-B 2.3,\r\nnão deve ultrapassar a "
         u"soma dos campos Base de Cálculo, \r\nIsentasNTrib e Outras dos CFOPs \r\n5.61, 5.62, 5.63, 6.61, "
         u"6.62 ,6.63 e 7.61 (Transportes)."},
        {u"2.3 Y=0 ",
         u"Contribuinte que tenha lançado CFOPs: \r\nCFOPs (5.351 a 5.399), (6.351 a 6.399) ou (7.351 a "
         u"7.399) (Transportes), \r\ndeve obrigatoriamente preencher o código 2.3 em Informações \r\npara a "
         u"TORLU-B.",
         u"Contribuinte que tenha lançado CFOPs: \r\nCFOPs 5.61, 5.62, 5.63, 6.61, 6.62, 6.63 ou 7.61 "
         u"(Transportes), \r\ndeve obrigatoriamente preencher o código 2.3 em Informações \r\npara a "
         u"TORLU-B."},
        {u"2.3 X=0 ",
         u"Contribuinte que tenha preenchido informações no código 2.3 \r\nda TORLU-B, deve obrigatoriamente "
         u"lançar um dos seguintes \r\nCFOPs: (5.351 a 5.399), (6.351 a 6.399) ou (7.351 a 7.399) "
         u"(Transportes).",
         u"Contribuinte que tenha preenchido informações no código 2.3 \r\nda TORLU-B, deve obrigatoriamente "
         u"lançar um dos seguintes \r\nCFOPs: 5.61, 5.62, 5.63, 6.61, 6.62, 6.63 ou 7.61 (Transportes)."},
        {u"2.4 Y>X ",
         u"A soma dos valores detalhados por município, no código TORLU-B 2.4,\r\nnão deve ultrapassar a "
         u"soma dos campos Base de Cálculo, \r\nIsentasNTrib e Outras dos CFOPs (5.301 a 5.349) \r\ne (6.301 "
         u"a 6.349) e (7.301 a 7.349) (Comunicações).",
         u"A soma dos valores detalhados por município, no código TORLU-B 2.4,\r\nnão deve ultrapassar a "
         u"soma dos campos Base de Cálculo, \r\nIsentasNTrib e Outras dos CFOPs \r\n5.51, 5.52 e 5.53 "
         u"(Comunicações)."},
        {u"2.4 Y=0 ",
         u"Contribuinte que tenha lançado CFOPs (5.301 a 5.349), \r\n(6.301 a 6.349) ou (7.301 a 7.349) "
         u"(Comunicações), deve obrigatoriamente \r\npreencher o código 2.4 em Informações para a TORLU-B.",
         u"Contribuinte que tenha lançado CFOPs 5.51, 5.52\r\nou 5.53 (Comunicações), deve obrigatoriamente "
         u"\r\npreencher o código 2.4 em Informações para a TORLU-B."},
        {u"2.4 X=0 ",
         u"Contribuinte que tenha preenchido informações no código 2.4 \r\nda TORLU-B, deve obrigatoriamente "
         u"lançar um dos seguintes \r\nCFOPs: (5.301 a 5.349), (6.301 a 6.349) ou (7.301 a 7.349) "
         u"(Comunicações).",
         u"Contribuinte que tenha preenchido informações no código 2.4 \r\nda TORLU-B, deve obrigatoriamente "
         u"lançar um dos seguintes \r\nCFOPs: 5.51, 5.52 ou 5.53 (Comunicações)."},
        {u"2.5 Y>X ",
         u"A soma dos valores detalhados por município, no código TORLU-B 2.5,\r\nnão deve ultrapassar a "
         u"soma dos campos Base de Cálculo, \r\nIsentasNTrib e Outras dos CFOPs 5.153, 6.153 e (5.251 a "
         u"5.299) e \r\n(6.251 a 6.299) e (7.251 a 7.299) (Energia Elétrica).",
         u"A soma dos valores detalhados por município, no código TORLU-B 2.5,\r\nnão deve ultrapassar a "
         u"soma dos campos Base de Cálculo, \r\nIsentasNTrib e Outras dos CFOPs \r\n5.43, 5.44, 5.45 e 5.46 "
         u"(Energia Elétrica)."},
        {u"2.5 Y=0 ",
         u"Contribuinte que tenha lançado CFOPs 5.153, 6.153 e (5.251 a 5.299), (6.251 a 6.299) \r\nou "
         u"(7.251 a 7.299) (Energia Elétrica), deve obrigatoriamente preencher o \r\ncódigo 2.5 em "
         u"Informações para a TORLU-B.",
         u"Contribuinte que tenha lançado CFOPs 5.41, 5.42, 5.43, 5.44,\r\n5.45, 5.46, 6.41, 6.42, 6.43, "
         u"6.44, 6.45 ou 6.46 (Energia Elétrica), deve \r\nobrigatoriamente preencher o código 2.5 em "
         u"Informações para a TORLU-B."},
        {u"2.5 X=0 ",
         u"Contribuinte que tenha preenchido informações no código 2.5 da TORLU-B,\r\ndeve obrigatoriamente "
         u"lançar um dos seguintes CFOPs: 5.153, 6.153 e\r\n(5.251 a 5.299), (6.251 a 6.299) ou (7.251 a "
         u"7.299) (Energia Elétrica). ",
         u"Contribuinte que tenha preenchido informações no código 2.5 da TORLU-B,\r\ndeve obrigatoriamente "
         u"lançar um dos seguintes CFOPs: 5.41, 5.42, 5.43, 5.44, \r\n5.45, 5.46, 6.41, 6.42, 6.43, 6.44, "
         u"6.45 ou 6.46 (Energia Elétrica). "},
        {u"9.9",
         u"Ocorrendo compras de produtores agropecuários kaquenses não equiparados a comerciantes ou a "
         u"industriais, seus valores deverão, obrigatoriamente, ser informados, por município de origem, nos "
         u"códigos 1.1 e/ou 1.3 de Informações para a TORLU-B.\r\n\r\nQuaisquer outras operações com "
         u"mercadorias ou prestações de serviços que devam ser rateadas por município, conforme legislação "
         u"em vigor, também devem, obrigatoriamente, ser declaradas em Informações para a "
         u"TORLU-B.\r\n\r\nConsistir a referência sem nada informar na TORLU-B, corresponde a certificar a "
         u"não existência de valores a declarar.",
         nullptr},
    };
    for (const QDate ref1 : {QDate(2005, 3, 20), QDate(2002, 12, 20)}) {
        // Comparing the year is enough to tell these two dates apart; the exact turn of the month
        // is not what this loop tests.
        const bool novo = ref1.year() > 2002;
        // Also clears the shares, which keeps 1.2 empty and the three amounts of 3.X at 0,00 in
        // both rounds.
        declaracao(ref1);
        contexto().leBanco();
        for (const Case& c : cases) {
            const QString codigo = QString::fromUtf16(c.codigo);
            // Names the period along with the code, because the same row is run twice and a
            // failure would otherwise not tell which wording was wrong.
            SCOPED_TRACE(
                (codigo + (novo ? QStringLiteral(" novo") : QStringLiteral(" antigo"))).toStdString());
            // The keys start with E even for 1.2 and 3.X, whose items are raised with J. The
            // expected texts are those of the confirmation, so the code after the tab name decides
            // the text, not the letter.
            EXPECT_EQ(explica(AbaTORLU, QStringLiteral("E:TORLU-B ") + codigo),
                      QString::fromUtf16(novo || c.antigo == nullptr ? c.novo : c.antigo));
        }
        // Includes codes such as 2.2 and 2.6 that have no row in the table above: zeros and
        // repeats are explained for them too.
        for (const char16_t* codigo : {u"1.1", u"1.2", u"1.3", u"2.2", u"2.3", u"2.4", u"2.5", u"2.6"}) {
            const QString chave = QStringLiteral("E:TORLU-B ") + QString::fromUtf16(codigo);
            // The key is streamed into the message because the trace of the loop above has already
            // ended here.
            EXPECT_EQ(explica(AbaTORLU, chave + QStringLiteral(" M=0")), zeros) << chave.toStdString();
            EXPECT_EQ(explica(AbaTORLU, chave + QStringLiteral(" Dpl")), duplicidade) << chave.toStdString();
        }
    }
}

} // namespace
