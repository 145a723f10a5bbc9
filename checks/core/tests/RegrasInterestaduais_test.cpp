/*
 * Checks that the interstate lines of a declaration agree with the sums of their rows per state.
 * Lines and state rows are stored, the entry and exit groups run, and the items in the shared
 * context are compared by key, C for exits and D for entries. The explanation of a key is then
 * worked out from the stored rows, and it also sets the permission to accept the item. The columns
 * compared change at 01/2002, so cases lie on both sides of that month. The other tests cover
 * lines that no longer exist, a raised stop flag, a missing file and empty amounts.
 */
#include "checks/core/RegrasInterestaduais.h"
#include "checks/core/tests/RegrasTeste.h"
#include "platform/ContextKeys.h"
#include "platform/Settings.h"

#include <gtest/gtest.h>

namespace {

using namespace Hulvane;
using Hulvane::test::reais;
using platform::Value;

// These names serve both as the tab of an item and as the argument that leads explica to the
// matching rules.
const QString Saidas = QStringLiteral("Saídas Interestaduais");
const QString Entradas = QStringLiteral("Entradas Interestaduais");
// Heading for exits in every month and for entries before 01/2002.
const QString Somatoria = QStringLiteral(
    "A Somatória dos detalhamento por UF não corresponde(m) ao(s) valor(es) lançados para este "
    "CFOP. Verifique o(s) seguinte(s) campo(s):\r\n");
// Heading for entries from 01/2002 on; it differs from the other only in its opening words.
const QString SomaEntradas = QStringLiteral(
    "A soma do(s) detalhamento(s) por UF não corresponde(m) ao(s) valor(es) lançados para este "
    "CFOP. Verifique o(s) seguinte(s) campo(s):\r\n");
// Starts with its own blank lines because it can follow a list of fields; with matching sums it
// stands alone, without a heading.
const QString ZerosSaidas = QStringLiteral(
    "\r\n\r\nExiste algum lançamento de Saídas Interestaduais cujos campos estão todos com zeros!");
const QString ZerosEntradas = QStringLiteral(
    "\r\n\r\nExiste algum lançamento de Entradas Interestaduais cujos campos estão todos com zeros!");
// Closes every explanation of a line that is still stored.
const QString Fim = QStringLiteral("\r\n\r\n");

class InterstateRules : public Hulvane::test::RegrasTeste {};

TEST_F(InterstateRules, DetailSumsAgainstTheirLines)
{
    const QString vc = QStringLiteral("ValorContábil");
    const QString bc = QStringLiteral("BaseCálculo");
    const QString im = QStringLiteral("Imposto");
    const QString is = QStringLiteral("IsentasNãoTrib");
    const QString ou = QStringLiteral("Outras");
    // Up to 12/2001 this is the line's only ST amount. From 01/2002 it is ignored and the two
    // columns below are added together instead: with 99 here and 6 + 4 there, a state sum of 10
    // matches.
    const QString st = QStringLiteral("ImpostoRetidoST");
    const QString sub = QStringLiteral("ImpRetSubstitutoST");
    const QString sdo = QStringLiteral("ImpRetSubstituido");
    // State rows split value and base into two pairs. Exits add both, so 60 in the first and 40 in
    // the second make a line of 100; entries count the first pair only, and a 999 in the second
    // changes nothing.
    const QString vc1 = QStringLiteral("ValorContábil_1");
    const QString bc1 = QStringLiteral("BaseCálculo_1");
    const QString vc2 = QStringLiteral("ValorContábil_2");
    const QString bc2 = QStringLiteral("BaseCálculo_2");
    // The state side of the ST comparison for exits. Entries ignore it and add the next two
    // columns: 6 + 4 matches a line of 10 even with 99 here.
    const QString cob = QStringLiteral("ICMSCobradoST");
    const QString pe = QStringLiteral("PetróleoEnergia");
    const QString op = QStringLiteral("OutrosProdutos");
    struct Detalhe {
        const char16_t* cfop;
        const char16_t* uf;
        Colunas valores;
    };
    struct Case {
        const char* caso;
        bool saidas;
        QDate ref1;
        QList<Linha> linhas;
        QList<Detalhe> detalhes;
        QStringList chaves; // empty: no item
        // Only the first key is explained, so a case with two failing lines gives the text of the
        // lower code.
        QString explicacao; // of the first key
    };
    // The two dates select the two sets of rules; one further case uses 01/2002 itself, the first
    // month of the new set.
    const QDate depois(2004, 5, 20);
    const QDate antes(2001, 12, 20);
    // Amounts are compared exactly, so 100,0001 against 100 fails. If either side is empty that
    // field is skipped: a null base on the line is not held against a sum of 7, and a null in one
    // part of the ST amount empties the whole. Within a column a null row is passed over, so 100
    // and null still sum to 100. Exempt values are not compared, and the tax takes part from
    // 01/2002 only. A line of zeros without state rows passes.
    const Case cases[] = {
        {"exits: a value without detail rows",
         true,
         depois,
         {{u"6.101", {{vc, reais("100")}}}},
         {},
         {QStringLiteral("C:6.101")},
         Somatoria + QStringLiteral(" - Valor Contábil.\r\n") + Fim},
        {"exits: zeros without detail rows", true, depois, {{u"6.101", {}}}, {}, {}, {}},
        {"exits: both column pairs make the line",
         true,
         depois,
         {{u"6.101", {{vc, reais("100")}, {bc, reais("100")}}}},
         {{u"6.101", u"35", {{vc1, reais("60")}, {bc1, reais("60")}}},
          {u"6.101", u"33", {{vc2, reais("40")}, {bc2, reais("40")}}}},
         {},
         {}},
        {"exits: matching sums with an all-zero state row",
         true,
         depois,
         {{u"6.101", {{vc, reais("100")}}}},
         {{u"6.101", u"35", {{vc1, reais("100")}}}, {u"6.101", u"33", {}}},
         {QStringLiteral("C:6.101")},
         ZerosSaidas + Fim},
        {"exits: a difference of 0,0001",
         true,
         depois,
         {{u"6.101", {{vc, reais("100,0001")}}}},
         {{u"6.101", u"35", {{vc1, reais("100")}}}},
         {QStringLiteral("C:6.101")},
         Somatoria + QStringLiteral(" - Valor Contábil.\r\n") + Fim},
        {"exits: base and other",
         true,
         depois,
         {{u"6.101", {{vc, reais("100")}, {bc, reais("50")}, {ou, reais("50")}}}},
         {{u"6.101", u"35", {{vc1, reais("100")}, {bc1, reais("40")}, {ou, reais("60")}}}},
         {QStringLiteral("C:6.101")},
         Somatoria + QStringLiteral(" - Base de Cálculo.\r\n - Outras.\r\n") + Fim},
        {"exits before 01/2002: a tax difference alone passes",
         true,
         antes,
         {{u"6.101", {{vc, reais("100")}, {im, reais("18")}, {st, reais("5")}, {sub, reais("7")}}}},
         {{u"6.101", u"35", {{vc1, reais("100")}, {cob, reais("5")}}}},
         {},
         {}},
        {"exits before 01/2002: the one ST column",
         true,
         antes,
         {{u"6.101", {{vc, reais("100")}, {sub, reais("5")}, {sdo, reais("5")}}}},
         {{u"6.101", u"35", {{vc1, reais("100")}, {cob, reais("10")}}}},
         {QStringLiteral("C:6.101")},
         Somatoria + QStringLiteral(" - Imposto Retido por Substituição Tributária.\r\n") + Fim},
        {"exits from 01/2002: the tax and the two ST columns",
         true,
         QDate(2002, 1, 20),
         {{u"6.101",
           {{vc, reais("100")}, {im, reais("18")}, {st, reais("99")}, {sub, reais("6")}, {sdo, reais("4")}}}},
         {{u"6.101", u"35", {{vc1, reais("100")}, {im, reais("17")}, {cob, reais("10")}}}},
         {QStringLiteral("C:6.101")},
         Somatoria + QStringLiteral(" - Imposto.\r\n") + Fim},
        {"exits: exempt values are never compared",
         true,
         depois,
         {{u"6.101", {{is, reais("50")}}}},
         {{u"6.101", u"35", {{pe, reais("1")}}}},
         {},
         {}},
        {"exits: an empty side decides nothing",
         true,
         depois,
         {{u"6.101", {{vc, reais("100")}, {bc, Value::null()}, {sub, Value::null()}, {sdo, reais("3")}}}},
         {{u"6.101", u"35", {{vc1, reais("100")}, {bc1, reais("7")}, {cob, reais("9")}}},
          {u"6.101", u"33", {{vc1, Value::null()}, {ou, reais("0")}}}},
         {},
         {}},
        {"exits: two failing lines in code order, entries apart",
         true,
         depois,
         {{u"6.102", {{ou, reais("1")}}}, {u"6.101", {{ou, reais("2")}}}, {u"2.101", {}}},
         {},
         {QStringLiteral("C:6.101"), QStringLiteral("C:6.102")},
         Somatoria + QStringLiteral(" - Outras.\r\n") + Fim},
        {"entries: the second pair is not summed",
         false,
         depois,
         {{u"2.101", {{vc, reais("100")}, {bc, reais("100")}}}},
         {{u"2.101",
           u"35",
           {{vc1, reais("100")}, {bc1, reais("100")}, {vc2, reais("999")}, {bc2, reais("9")}}}},
         {},
         {}},
        {"entries before 01/2002: oil and other products against the one ST column",
         false,
         antes,
         {{u"2.101", {{st, reais("10")}, {im, reais("3")}}}},
         {{u"2.101", u"35", {{pe, reais("6")}, {op, reais("4")}, {cob, reais("99")}}}},
         {},
         {}},
        {"entries before 01/2002: their heading",
         false,
         antes,
         {{u"2.101", {{vc, reais("100")}}}},
         {},
         {QStringLiteral("D:2.101")},
         Somatoria + QStringLiteral(" - Valor Contábil.\r\n") + Fim},
        {"entries from 01/2002: the ST line has no line break of its own",
         false,
         depois,
         {{u"2.101", {{sub, reais("5")}, {sdo, reais("5")}, {im, reais("2")}}}},
         {{u"2.101", u"35", {{pe, reais("6")}, {im, reais("2")}}}},
         {QStringLiteral("D:2.101")},
         SomaEntradas + QStringLiteral(" - Imposto Retido por Substituição Tributária.") + Fim},
        {"entries: the ST line and an all-zero row",
         false,
         depois,
         {{u"2.101", {{sub, reais("5")}}}},
         {{u"2.101", u"35", {{pe, reais("6")}}}, {u"2.101", u"33", {}}},
         {QStringLiteral("D:2.101")},
         SomaEntradas + QStringLiteral(" - Imposto Retido por Substituição Tributária.") + ZerosEntradas +
             Fim},
        {"entries: two codes apart, not one pattern",
         false,
         depois,
         {{u"2.101", {{vc, reais("10")}}}, {u"2.102", {{vc, reais("20")}}}},
         {{u"2.101", u"35", {{vc1, reais("10")}}}, {u"2.102", u"35", {{vc1, reais("20")}}}},
         {},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caso);
        const std::int32_t numero = declaracao(c.ref1);
        // The lines are stored before the state rows that refer to them by code.
        lanca(numero, c.linhas);
        for (const Detalhe& detalhe : c.detalhes) {
            fixture.detalheUF(numero, QString::fromUtf16(detalhe.cfop), QString::fromUtf16(detalhe.uf),
                              detalhe.valores);
        }
        Contexto& ctx = contexto();
        const QString aba = c.saidas ? Saidas : Entradas;

        // Both groups run in every case, so an item raised for the wrong direction would show up
        // in the comparison below.
        ConsisteEntradasInterestaduais();
        ConsisteSaidasInterestaduais();

        // Every case stores at least one line in its own direction, and a line of zeros counts as
        // movement too.
        EXPECT_TRUE(c.saidas ? ctx.movimento.saidasInterestaduais : ctx.movimento.entradasInterestaduais);
        EXPECT_EQ(ctx.itens.partes(), itensEsperados(aba, c.chaves));
        if (c.chaves.isEmpty()) {
            continue;
        }
        ctx.permissoes = {};
        // For entries the permission starts granted, so explaining a line that still fails has to
        // take it back. For exits both start cleared and must stay so.
        ctx.permissoes.entradasInterestaduais = !c.saidas;
        EXPECT_EQ(explica(aba, c.chaves.first()), c.explicacao);
        // A line that is still there may not be accepted.
        EXPECT_FALSE(ctx.permissoes.saidasInterestaduais);
        EXPECT_FALSE(ctx.permissoes.entradasInterestaduais);
    }
}

TEST_F(InterstateRules, MovementAndLinesThatAreGone)
{
    Contexto& ctx = contexto();
    std::int32_t numero = declaracao(QDate(2004, 5, 20));
    // A line with zeros only and no state rows: it fails no check but is enough to set the
    // movement flag.
    fixture.linhaCFOP(numero, QStringLiteral("6.101"));
    ConsisteSaidasInterestaduais();
    EXPECT_TRUE(ctx.movimento.saidasInterestaduais);
    // The run found exit lines: a line removed since is told.
    EXPECT_EQ(explica(Saidas, QStringLiteral("C:6.102")),
              QStringLiteral("Não há lançamento de Saídas Interestaduais!"));
    // With the line gone nothing is left to correct, so the item may be accepted.
    EXPECT_TRUE(ctx.permissoes.saidasInterestaduais);

    numero = declaracao(QDate(2004, 5, 20));
    fixture.linhaCFOP(numero, QStringLiteral("5.101"));
    // Set by hand because this declaration has no exit line: the run has to clear the flag, not
    // merely leave it alone.
    ctx.movimento.saidasInterestaduais = true;
    ctx.movimento.entradasInterestaduais = false;
    ConsisteEntradasInterestaduais();
    ConsisteSaidasInterestaduais();
    EXPECT_FALSE(ctx.movimento.saidasInterestaduais);
    EXPECT_FALSE(ctx.movimento.entradasInterestaduais);
    ctx.permissoes = {};
    // Exits depend on the last run: without movement a missing line gives neither text nor
    // permission.
    EXPECT_EQ(explica(Saidas, QStringLiteral("C:6.101")), QString());
    EXPECT_FALSE(ctx.permissoes.saidasInterestaduais);
    // Entries tell of a removed line whatever the last run found, and it may then be accepted.
    EXPECT_EQ(explica(Entradas, QStringLiteral("D:2.101")),
              QStringLiteral("Não há lançamento de Entradas Interestaduais!"));
    EXPECT_TRUE(ctx.permissoes.entradasInterestaduais);

    // The stop flag or no open file: nothing read, no flag changed.
    ctx.parar = true;
    // The current declaration has only a 5.101 line, so a run that did read the database would
    // clear this flag.
    ctx.movimento.saidasInterestaduais = true;
    ConsisteSaidasInterestaduais();
    EXPECT_TRUE(ctx.movimento.saidasInterestaduais);
    // Lowered again so that the missing file alone keeps the next run from changing anything.
    ctx.parar = false;
    platform::Settings::write(platform::context::DbAtual, fixture.path(QStringLiteral("nenhum.mdb")));
    ConsisteSaidasInterestaduais();
    EXPECT_TRUE(ctx.movimento.saidasInterestaduais);
    // The same call returned the text about a missing line while the file was open; without a
    // database it must not claim that.
    EXPECT_EQ(explica(Entradas, QStringLiteral("D:2.101")), QString());
    EXPECT_FALSE(ExisteDetalheZerado(QStringLiteral("6.101")));
}

TEST_F(InterstateRules, AllZeroRowsAndEmptySums)
{
    const std::int32_t numero = declaracao(QDate(2004, 5, 20));
    fixture.linhaCFOP(numero, QStringLiteral("6.101"));
    fixture.linhaCFOP(numero, QStringLiteral("6.102"));
    // Only this one amount is empty. It is part of the ST sum for entries, which is why that sum
    // comes out empty further down.
    fixture.detalheUF(numero, QStringLiteral("6.101"), QStringLiteral("35"),
                      {{QStringLiteral("OutrosProdutos"), Value::null()}});
    fixture.detalheUF(numero, QStringLiteral("6.102"), QStringLiteral("35"),
                      {{QStringLiteral("Outras"), reais("0,0001")}});
    // The helpers are called directly here, without a run of either group before them, so the
    // context has to be loaded by hand.
    contexto().leBanco();
    // A row with an empty amount is not all zeros; neither is one of 0,0001.
    EXPECT_FALSE(ExisteDetalheZerado(QStringLiteral("6.101")));
    EXPECT_FALSE(ExisteDetalheZerado(QStringLiteral("6.102")));
    EXPECT_FALSE(ExisteDetalheZerado(QStringLiteral("6.10_")));
    // Every row empty in a column: that sum is empty; no rows: zeros.
    const SomasInterestaduais somas = SomaDetalhesEntradasComImposto(QStringLiteral("6.101"));
    // A default Currency is zero: the other amounts of the row are zeros and still produce a sum.
    EXPECT_EQ(somas.valorContabil, platform::Currency());
    // Empty and zero must stay distinct, because the comparison skips a field with an empty side
    // but reports a difference against zero.
    EXPECT_EQ(somas.st, std::nullopt);
    // The variant without tax returns no tax sum, in keeping with the months before 01/2002, when
    // a tax difference passes.
    EXPECT_EQ(SomaDetalhesSaidas(QStringLiteral("6.101")).imposto, std::nullopt);
    // No state row exists for this code. The sums are zeros and not empty, so a line that has
    // values but no rows is reported.
    const SomasInterestaduais nenhuma = SomaDetalhesSaidasComImposto(QStringLiteral("6.103"));
    EXPECT_EQ(nenhuma.imposto, platform::Currency());
    EXPECT_EQ(nenhuma.st, platform::Currency());
    // One row of plain zeros is enough, whatever the other rows of the same code contain.
    fixture.detalheUF(numero, QStringLiteral("6.101"), QStringLiteral("33"));
    EXPECT_TRUE(ExisteDetalheZerado(QStringLiteral("6.101")));
}

} // namespace
