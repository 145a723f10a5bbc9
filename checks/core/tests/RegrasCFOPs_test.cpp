/*
 * Checks the CFOP lines of a declaration: whether each code is valid for the declaration's month,
 * whether the values of a line agree, and what the explanation of an item says. The main table
 * runs the rules and then asks for the explanation of the first item, which also decides whether
 * the user may accept it. An invalid code raises parar in the shared context, and the rule groups
 * that come later in the run depend on that flag. The remaining tests cover that stop, lines that
 * no longer exist and a database that cannot be opened.
 */
#include "checks/core/GruposRegras.h"
#include "checks/core/RegrasCFOPs.h"
#include "checks/core/tests/RegrasTeste.h"
#include "platform/ContextKeys.h"
#include "platform/Settings.h"

#include <gtest/gtest.h>

namespace {

using namespace Hulvane;
using Hulvane::test::reais;
using platform::Value;

const QString AbaCFOPs = QStringLiteral("Lançamento de CFOPs");
// Closing advice for faults the user may accept with a double click. In the table it appears
// exactly in the explanations that leave the permission up.
const QString Conselho = QStringLiteral(
    "Retorne à aleta Lançamento de CFOP para corrigir a inconsistência.\r\n"
    "Caso esta situação esteja correta, dê duplo clique sobre o CFOP correspondente para prosseguir.");
const QString TextoTeto =
    QStringLiteral("O Imposto deve ser menor ou igual a 25% do valor referente à Base de Cálculo!\r\n\r\n") +
    Conselho;
// Kept without the closing advice, because a line that also breaks the tax ceiling gets a second
// sentence between the two.
const QString TextoValorContabil = QStringLiteral(
    "O Valor Contábil não é igual a soma dos valores de: Base de Cálculo, Isentas e Não "
    "Tributadas, Outras, Imposto Retido por Substituição Tributária e Outros Impostos.\r\n\r\n");
const QString TextoSemValores = QStringLiteral(
    "Não foi lançado nenhum valor neste CFOP! \r\nLance os valores correspondentes ao CFOP ou remova-o do "
    "Lançamento de CFOPs!");
const QString TextoInvalido = QStringLiteral("CFOP não válido para esta referência de QOR!");

class CfopRules : public Hulvane::test::RegrasTeste {};

TEST_F(CfopRules, LinesTheirItemsAndTheirExplanations)
{
    struct Case {
        const char* caso;
        QDate ref1;
        QList<Linha> linhas;
        // A line gives one A item however many of its values are wrong. Codes ending in .99 share
        // a single O:X.99 item, which comes after the A items.
        QStringList chaves; // in order; empty: no item
        // Goes up for a code that is not valid in the month, not for wrong values or for the .99
        // item. The lines after the invalid one are still checked.
        bool parar;
        QString explicacao; // of the first key, when there is one
        // State of the permission after the explanation. A wrong sum or too high a tax may be
        // accepted; a line of zeros, an invalid code and the .99 item may not.
        bool permissao;
    };
    const QString vc = QStringLiteral("ValorContábil");
    const QString bc = QStringLiteral("BaseCálculo");
    const QString im = QStringLiteral("Imposto");
    const QString ou = QStringLiteral("Outras");
    // This column enters the sum only before 01/2002; from that month on the next two replace it.
    // In the 01/2002 case 80 + 10 + 10 makes the 100 and the 20 stored here is left out, while 90
    // with 10 in this column alone falls short.
    const QString st = QStringLiteral("ImpostoRetidoST");
    const QString sub = QStringLiteral("ImpRetSubstitutoST");
    const QString sdo = QStringLiteral("ImpRetSubstituido");
    // Late enough for the codes of set 3: 1.651 is refused in 05/2003 and accepted in this month.
    // 5.101 is valid here too, but not yet in 05/2002.
    const QDate maio2004(2004, 5, 20);
    // The ceiling is 25% of the base with no tolerance: on a base of 100 a tax of 25 passes and
    // 25,0001 fails. In the case with both faults the base of 60 does not make up the 100, and 16
    // is above the ceiling of 15. A tax with no other value, or a line with a null column, raises
    // nothing.
    const Case cases[] = {
        {"a quarter of the base passes",
         maio2004,
         {{u"5.101", {{vc, reais("100")}, {bc, reais("100")}, {im, reais("25")}}}},
         {},
         false,
         {},
         false},
        {"a tax of 25,01 fails",
         maio2004,
         {{u"5.101", {{vc, reais("100")}, {bc, reais("100")}, {im, reais("25,01")}}}},
         {QStringLiteral("A:5.101")},
         false,
         TextoTeto,
         true},
        {"a tax of 25,0001 fails",
         maio2004,
         {{u"5.101", {{vc, reais("100")}, {bc, reais("100")}, {im, reais("25,0001")}}}},
         {QStringLiteral("A:5.101")},
         false,
         TextoTeto,
         true},
        {"base and other make the accounting value",
         maio2004,
         {{u"5.101", {{vc, reais("100")}, {bc, reais("60")}, {ou, reais("40")}}}},
         {},
         false,
         {},
         false},
        {"60 + 39,99 is not 100",
         maio2004,
         {{u"5.101", {{vc, reais("100")}, {bc, reais("60")}, {ou, reais("39,99")}}}},
         {QStringLiteral("A:5.101")},
         false,
         TextoValorContabil + Conselho,
         true},
        {"both faults",
         maio2004,
         {{u"5.101", {{vc, reais("100")}, {bc, reais("60")}, {im, reais("16")}}}},
         {QStringLiteral("A:5.101")},
         false,
         TextoValorContabil +
             QStringLiteral(
                 "Além disso, o Imposto deve ser menor ou igual a 25% do valor referente à Base de "
                 "Cálculo!\r\n\r\n") +
             Conselho,
         true},
        {"a line of zeros fails and may not be accepted",
         maio2004,
         {{u"5.101", {}}},
         {QStringLiteral("A:5.101")},
         false,
         TextoSemValores,
         false},
        {"a tax alone raises nothing", maio2004, {{u"5.101", {{im, reais("18")}}}}, {}, false, {}, false},
        {"an empty column raises nothing",
         maio2004,
         {{u"5.101", {{vc, reais("100")}, {bc, Value::null()}, {im, reais("30")}}}},
         {},
         false,
         {},
         false},
        {"set 3 in 2003 stops the run, later lines still checked",
         QDate(2003, 5, 20),
         {{u"1.651", {{vc, reais("10")}, {bc, reais("10")}}}, {u"5.101", {}}},
         {QStringLiteral("A:1.651"), QStringLiteral("A:5.101")},
         true,
         TextoInvalido,
         false},
        {"set 3 in 2004 is valid",
         maio2004,
         {{u"1.651", {{vc, reais("10")}, {bc, reais("10")}}}},
         {},
         false,
         {},
         false},
        {"set 4 only from 2005",
         QDate(2005, 1, 20),
         {{u"5.360", {{vc, reais("10")}, {bc, reais("10")}}}},
         {},
         false,
         {},
         false},
        {"up to 2002 only set 1",
         QDate(2002, 5, 20),
         {{u"5.101", {{vc, reais("10")}, {bc, reais("10")}}}},
         {QStringLiteral("A:5.101")},
         true,
         TextoInvalido,
         false},
        {"a code the table does not hold is invalid",
         maio2004,
         {{u"5.999", {{vc, reais("10")}, {bc, reais("10")}}}},
         {QStringLiteral("A:5.999")},
         true,
         TextoInvalido,
         false},
        {"old .99 codes in 2001 give one item",
         QDate(2001, 5, 20),
         {{u"1.99", {{vc, reais("10")}, {bc, reais("10")}}}, {u"5.99", {{vc, reais("5")}, {ou, reais("5")}}}},
         {QStringLiteral("O:X.99")},
         false,
         QStringLiteral(
             "CFOP`s inválidos para esta referência: \r\n1.99\r\n5.99\r\nFavor retornar à aleta "
             "lançamentos de CFOPs excluindo os lançamentos \r\ninválidos e realizando-os novamente "
             "nos CFOPs corretos, com o quarto \r\ndígito para os CFOPs. "),
         false},
        {"no .99 check in 2000",
         QDate(2000, 5, 20),
         {{u"1.99", {{vc, reais("10")}, {bc, reais("10")}}}},
         {},
         false,
         {},
         false},
        {"a failing line before the .99 item",
         QDate(2001, 5, 20),
         {{u"1.99", {}}, {u"5.61", {{vc, reais("10")}, {bc, reais("10")}}}},
         {QStringLiteral("A:1.99"), QStringLiteral("O:X.99")},
         false,
         TextoSemValores,
         false},
        {"before 01/2002 the one ST column counts",
         QDate(2001, 12, 20),
         {{u"5.61", {{vc, reais("100")}, {bc, reais("90")}, {st, reais("10")}, {sub, reais("10")}}}},
         {},
         false,
         {},
         false},
        {"before 01/2002 the substitute's column does not",
         QDate(2001, 12, 20),
         {{u"5.61", {{vc, reais("100")}, {bc, reais("90")}, {sub, reais("10")}}}},
         {QStringLiteral("A:5.61")},
         false,
         TextoValorContabil + Conselho,
         true},
        {"from 01/2002 the two ST columns count",
         QDate(2002, 1, 20),
         {{u"5.61",
           {{vc, reais("100")},
            {bc, reais("80")},
            {sub, reais("10")},
            {sdo, reais("10")},
            {st, reais("20")}}}},
         {},
         false,
         {},
         false},
        {"from 01/2002 the one ST column does not",
         QDate(2002, 1, 20),
         {{u"5.61", {{vc, reais("100")}, {bc, reais("90")}, {st, reais("10")}}}},
         {QStringLiteral("A:5.61")},
         false,
         TextoValorContabil + Conselho,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caso);
        const std::int32_t numero = declaracao(c.ref1);
        lanca(numero, c.linhas);
        Contexto& ctx = contexto();

        ConsisteCFOPs();

        // Up for each case, since it tells that the declaration has lines and not that they are in
        // order.
        EXPECT_TRUE(ctx.movimento.cfops);
        EXPECT_EQ(ctx.parar, c.parar);
        EXPECT_EQ(ctx.itens.partes(), itensEsperados(AbaCFOPs, c.chaves));
        if (c.chaves.isEmpty()) {
            continue;
        }
        // Starts from the opposite of the expected state, so the last check can pass only if the
        // explanation itself set the permission.
        ctx.permissoes.cfops = !c.permissao;
        EXPECT_EQ(explica(AbaCFOPs, c.chaves.first()), c.explicacao);
        EXPECT_EQ(ctx.permissoes.cfops, c.permissao);
    }
}

TEST_F(CfopRules, InvalidCodeSilencesTheLaterGroupsOfTheRun)
{
    const std::int32_t numero = declaracao(QDate(2003, 5, 20));
    // 1.651 is not valid before 2004, so in 05/2003 this line makes the CFOP rules raise parar.
    fixture.linhaCFOP(numero, QStringLiteral("1.651"), {{QStringLiteral("ValorContábil"), reais("10")}});
    platform::Settings::write(platform::context::RefAtual, QStringLiteral("05/2003"));
    bool depois = false;
    // The lambda below captures nothing and reaches the local flag through this pointer, which is
    // set again on each run of the test because the flag is a new one each time.
    static bool* chamado = nullptr;
    chamado = &depois;
    std::array<GrupoRegras, 8> grupos = gruposRegras();
    // Slot 2 comes right after the CFOP rules. It notes only a turn taken with parar down, so the
    // test holds whether the run skips the later groups or still calls them.
    grupos[2].consiste = [] {
        if (!contexto().parar) {
            *chamado = true;
        }
    };
    // A named object, because the replaced groups have to stay in place until the run below is
    // over.
    const GruposParaTestes substitutos(grupos);
    // The taxpayer rules pass, then the CFOP rules stop the run.
    EXPECT_EQ(executaRegras(), 2);
    EXPECT_TRUE(contexto().parar);
    EXPECT_FALSE(depois);
}

TEST_F(CfopRules, ExplanationsOfLinesThatAreGoneOrNoFile)
{
    const std::int32_t numero = declaracao(QDate(2004, 5, 20));
    Contexto& ctx = contexto();
    // Lowered first, to show that explaining a line that does not exist raises the permission.
    ctx.permissoes.cfops = false;
    EXPECT_EQ(ExplicaCFOPs(QStringLiteral("5.101")), QStringLiteral("Não foi lançado nenhum CFOP!"));
    EXPECT_TRUE(ctx.permissoes.cfops);
    // A code is one code, not a pattern.
    fixture.linhaCFOP(numero, QStringLiteral("5.101"));
    // 5.101 is stored by now, so a search that took the asterisk as a pattern would find it and
    // give another text.
    EXPECT_EQ(ExplicaCFOPs(QStringLiteral("5.1*")), QStringLiteral("Não foi lançado nenhum CFOP!"));
    // No stored code ends in .99, and the result is then empty, not a heading without codes.
    EXPECT_EQ(ExplicaCFOPsX99(), QString());

    ConsisteCFOPs();
    EXPECT_TRUE(ctx.movimento.cfops);
    // This new declaration has no lines. The run on it must lower the movement flag that the run
    // before raised, not merely leave it alone.
    declaracao(QDate(2004, 5, 20));
    ConsisteCFOPs();
    EXPECT_FALSE(ctx.movimento.cfops);
    EXPECT_EQ(ctx.itens.Count(), 0);

    platform::Settings::write(platform::context::DbAtual, fixture.path(QStringLiteral("nenhum.mdb")));
    // Without a database the answer is empty, which differs from the message for a database that
    // holds no such line.
    EXPECT_EQ(ExplicaCFOPs(QStringLiteral("5.101")), QString());
    ConsisteCFOPs();
    EXPECT_EQ(ctx.itens.Count(), 0);
}

} // namespace
