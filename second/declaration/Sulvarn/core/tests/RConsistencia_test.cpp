/*
 * Checks the consistency rules by writing a declaration's rows, running one rule or a whole run,
 * and comparing the shared list in estado().itens with the expected entries. A group that finds
 * something adds a two-part header and then its findings, each made of group, key, label and a
 * last part that is "2" or "3" here. The key is also what explicacao() turns into the text for the
 * user, without needing the finding to be in the list. Rules work on the current declaration, so
 * declaracao() or catalogo() has to come first.
 */
#include "second/declaration/Sulvarn/core/ConsisteQV.h"
#include "second/declaration/Sulvarn/core/RConsistencia.h"
#include "second/declaration/Sulvarn/core/tests/SulvarnTest.h"

namespace Sulvarn::test {
namespace {

using L = QStringList;

L item(std::initializer_list<const char16_t*> partes)
{
    L l;
    for (const char16_t* p : partes) {
        l.append(t(p));
    }
    return l;
}

// The second part repeats the group name with a trailing space, which is how divideItem() leaves
// the end of "TORLU # TORLU ".
L cabecalho(const char16_t* grupo)
{
    return {t(grupo), t(grupo) + u' '};
}

class Regras : public SulvarnTest {};

TEST_F(Regras, TheCatalogueFixtureListsEveryGroupInRunOrder)
{
    const std::int32_t d = catalogo(2001);
    // In March 500,00 of interstate entries has no state detail, hence 3VC. In October the state
    // values add up, 300,00 + 200,00 against 450,00 + 50,00, but the tax of 200,00 passes 25% of
    // the bases 250,00 + 150,00, which is 100,00. The three zero rows of code 2.4 give a single
    // finding, and it comes before the duplicate of 1.1.
    const QList<L> esperado{
        cabecalho(u"Entradas Interestaduais"),
        item({u"Entradas Interestaduais", u"C:3VC", u"Março", u"3"}),
        cabecalho(u"Saídas Interestaduais"),
        item({u"Saídas Interestaduais", u"D:1025", u"Outubro", u"3"}),
        cabecalho(u"TORLU"),
        item({u"TORLU", u"E:TORLU 2.4 M=0", u"TORLU 2.4", u"2"}),
        item({u"TORLU", u"E:TORLU 1.1 Dpl", u"TORLU 1.1", u"2"}),
        item({u"TORLU", u"J:TORLU 3.X", u"TORLU 3.X", u"2"}),
        cabecalho(u"Enquadramento"),
        item({u"Enquadramento", u"F:-1", u"Enquadramento Ignorado", u"2"}),
    };
    // The count returned includes the headers: four headers and six findings make 10.
    EXPECT_EQ(executaTela(), esperado.size());
    EXPECT_EQ(itens(), esperado);
    // The check without a screen runs the same groups here, and stamps nothing.
    EXPECT_EQ(executaVerificacao(), esperado.size());
    // An equal list, not one twice as long, shows that the second run started from an empty list.
    EXPECT_EQ(itens(), esperado);
    // For 2001 the framing stays at -1, the value that raised F:-1; the next test shows it being
    // changed for 2000.
    EXPECT_EQ(campo(d, u"DeAcordo"), platform::Value(std::int16_t{-1}));
}

TEST_F(Regras, BeforeTwoThousandAndOneTheScreenSkipsInterstateAndMunicipalShareAndAnswersTheFraming)
{
    // The same rows as in the 2001 test, which gave ten entries there; the stored framing goes
    // from -1 to 1, so that group has nothing to report either.
    const std::int32_t d = catalogo(2000);
    EXPECT_EQ(executaTela(), 0);
    EXPECT_EQ(campo(d, u"DeAcordo"), platform::Value(std::int16_t{1}));
}

// One case for month 3: interstate entries, the tax on them, and the key expected.
struct Mes {
    const char* entradaInter;
    const char* imposto;
    const char16_t* chave; // nullptr: nothing
};

class Entradas : public SulvarnTest, public ::testing::WithParamInterface<Mes> {};

// The tax may reach 25% of the interstate entries but not pass it: for 1.000,00 the limit is
// 250,00, so 250,01 is flagged. With no entries the limit is 0, so a tax of 10,00 is flagged too.
// A zero tax on nonzero entries has its own key, ending in Imp. In "Entradas325%" the 3 is the
// month and 25% the limit.
TEST_P(Entradas, TaxOnAcquisitionsAgainstTheInterstateEntries)
{
    const std::int32_t d = declaracao(2001, 1);
    entradas(d, 3, "0", GetParam().entradaInter, GetParam().imposto);
    ConsisteEntradas();
    if (GetParam().chave == nullptr) {
        EXPECT_TRUE(itens().isEmpty());
    } else {
        EXPECT_EQ(itens(), (QList<L>{cabecalho(u"Entradas"), item({u"Entradas", GetParam().chave, u"Março", u"3"})}));
    }
}

INSTANTIATE_TEST_SUITE_P(Casos, Entradas,
                         ::testing::Values(Mes{"1.000,00", "250,00", nullptr}, Mes{"1.000,00", "250,01", u"A:Entradas325%"},
                                           Mes{"1.000,00", "0", u"A:Entradas3Imp"}, Mes{"0", "10,00", u"A:Entradas325%"},
                                           Mes{"0", "0", nullptr}));

TEST_F(Regras, ExitsTaxDueAgainstTheTaxedExitsAndNullAmountsCountAsZero)
{
    const std::int32_t d = declaracao(2001, 1);
    saidas(d, 3, "500,00", "0", "0");
    // The limit is 25% of the taxed exits, 400,00 + 100,00, which is 125,00, so 125,01 is one cent
    // over. The two untaxed amounts of 1.000,00 stay out of the base; with them the limit would be
    // 625,00 and July would pass.
    saidas(d, 7, "400,00", "100,00", "125,01", "1.000,00", "1.000,00");
    mes(d, 9);
    // The row names no amounts, and September must then count as zero exits with zero tax and
    // raise nothing.
    exec(t(uR"(INSERT INTO "tblSaídas" ("Declaração", "Ref") VALUES (?, 9))"), {d});
    ConsisteSaidas();
    EXPECT_EQ(itens(), (QList<L>{cabecalho(u"Saídas"), item({u"Saídas", u"B:Saídas3Imp", u"Março", u"3"}),
                                 item({u"Saídas", u"B:Saídas725%", u"Julho", u"3"})}));
}

TEST_F(Regras, TaxpayerFieldsLeftAsTheirMaskAreFlaggedCnpjFirst)
{
    exec(t(uR"(UPDATE "tblContribuinte" SET "CNPJ" = '__.___.___/____-__', "CNAE" = '____-_/__')"));
    declaracao(2001, 1);
    ConsisteContribuinte();
    EXPECT_EQ(itens(), (QList<L>{cabecalho(u"Contribuinte"), item({u"Contribuinte", u"H:CNPJ", u"CNPJ", u"3"}),
                                 item({u"Contribuinte", u"I:CNAE", u"CNAE", u"3"})}));
    // Rules called directly add to the shared list, so it is emptied by hand and the next check
    // sees only its own findings.
    estado().itens.esvazia();
    // Only the untouched mask is flagged: a null CNPJ and a CNAE of just four digits both pass.
    exec(t(uR"(UPDATE "tblContribuinte" SET "CNPJ" = NULL, "CNAE" = '1234')"));
    ConsisteContribuinte();
    EXPECT_TRUE(itens().isEmpty());
}

TEST_F(Regras, AYearWithoutEntriesIsFlaggedAndAnAnsweredFramingPasses)
{
    // A framing of 0 counts as answered, and no reference rows are written, so only the year
    // itself is reported.
    const std::int32_t d = declaracao(2001, 0);
    ConsisteExercicio();
    ConsisteEnquadramento();
    EXPECT_EQ(itens(), (QList<L>{cabecalho(u"Exercício"), item({u"Exercício", u"M:ExercícioZER", u"Exercício", u"3"})}));
    // The stored value is part of the key: -1 gives "F:-1", while null leaves nothing after the
    // colon.
    exec(t(uR"(UPDATE "tblDeclaração" SET "DeAcordo" = NULL WHERE "Declaração" = ?)"), {d});
    estado().itens.esvazia();
    ConsisteEnquadramento();
    EXPECT_EQ(itens(), (QList<L>{cabecalho(u"Enquadramento"),
                                 item({u"Enquadramento", u"F:", u"Enquadramento Ignorado", u"2"})}));
}

TEST_F(Regras, InterstateMonthsOfMeAreNotDetailedAndTheTaxCapIsToTheTenThousandth)
{
    const std::int32_t d = declaracao(2001, 1);
    // With regime 0 the 500,00 without state detail passes; the catalogue fixture has the same
    // amount under regime 1 and gets a VC finding.
    regime(d, 1, 0);
    entradas(d, 1, "0", "500,00", "0");
    regime(d, 2, 1);
    entradas(d, 2, "0", "0,01", "0");
    // The entries match the detail, 0,01 on each side, so only the tax can fail: 25% of the 0,01
    // base is 0,0025, and the tax of 0,01 is above it. The key "C:225" is month 2 followed by 25.
    detalhe(d, 2, 0, "11", {"0,01", "0", "0,01", "0", "0,01", "0", "0", "0", "0"});
    ConsisteEntradasInterestaduais();
    EXPECT_EQ(itens(), (QList<L>{cabecalho(u"Entradas Interestaduais"),
                                 item({u"Entradas Interestaduais", u"C:225", u"Fevereiro", u"3"})}));
    EXPECT_EQ(SomaDetalhesEntrada(QStringLiteral("2")), platform::Currency::fromCents(1));
}

TEST_F(Regras, ThePerStateTextListsEveryBadStateAndTheMonthIsReadFromTwoDigits)
{
    const std::int32_t d = declaracao(2001, 1);
    regime(d, 12, 2);
    saidas(d, 12, "0", "1.000,00", "0");
    // The state values total 1.000,00, equal to the exits, so no VC finding arises. Rondônia has
    // 600,00 against a base of 500,00. Acre balances at 400,00, but its tax of 100,01 passes the
    // limit of 100,00. Over both states the limit would be 225,00, so the tax is judged state by
    // state.
    detalhe(d, 12, 1, "11", {"600,00", "0", "500,00", "0", "0", "0", "0", "0", "0"});
    detalhe(d, 12, 1, "12", {"400,00", "0", "400,00", "0", "100,01", "0", "0", "0", "0"});
    ConsisteSaidasInterestaduais();
    EXPECT_EQ(itens().value(1), item({u"Saídas Interestaduais", u"D:1225", u"Dezembro", u"3"}));
    const QString q = Quebra;
    // One key covers the whole month, 12 and then 25, and its text names the failing states in
    // turn, each with its own reason.
    EXPECT_EQ(explicacao(QStringLiteral("D:1225")),
              t(u"Rondônia: O Valor Contábil(Contribuite) + Valor Contábil (Não Contribuinte) (R$600,00) não é "
                u"igual a soma dos valores de Base de Cálculo Contribuinte), Base de Cálculo (Não Contribuinte), "
                u"Outras, e Imposto Cobrado por ST (R$500,00)!") +
                  q + q + q + t(u"Acre: O valor do Imposto deve ser menor ou igual a 25% da soma dos campos: Base de "
                                 u"Cálculo (Contribuite) e Base de Cálculo (Não Contribuinte)!") +
                  q + q +
                  t(u"Caso esta situação esteja correta, dê duplo clique sobre a Referência correspondente para "
                    u"prosseguir.") +
                  q);
    // No such finding is in the list; the text follows from the key alone.
    EXPECT_EQ(explicacao(QStringLiteral("D:12VC")),
              t(u"O Valor Contábil lançado em Saídas deve ser obrigatóriamente igual a somatória do Valor "
                u"Contábil(Contribuite) + Valor Contábil (Não Contribuinte) detalhados por estado.") +
                  q + q);
}

// One row to write for the year, and the key it is expected to lead to once all rows of the case
// are in.
struct Torlu {
    const char* codigo;
    const char* valor;
    const char16_t* chave; // nullptr: nothing
};

class MunicipalShare : public SulvarnTest, public ::testing::WithParamInterface<std::vector<Torlu>> {};

TEST_P(MunicipalShare, CodeSumsAgainstTheYear)
{
    const std::int32_t d = declaracao(2001, 1);
    entradas(d, 1, "600,00", "0", "0");
    entradas(d, 2, "400,00", "0", "0");
    saidas(d, 1, "100,00", "100,00", "10,00", "100,00", "100,00");
    const char16_t* esperado = nullptr;
    int municipio = 11001;
    for (const Torlu& v : GetParam()) {
        // Each row gets its own municipality, so the duplicate check cannot add a finding to those
        // on the sums.
        torlu(d, v.codigo, QByteArray::number(municipio++).constData(), v.valor);
        // A row without a key keeps the one found so far, so the expectation may stand on any row
        // of the case.
        esperado = v.chave != nullptr ? v.chave : esperado;
    }
    ConsisteTORLU();
    if (esperado == nullptr) {
        EXPECT_TRUE(itens().isEmpty());
    } else {
        // The header and exactly one finding; the assertion also protects the indexing below.
        ASSERT_EQ(itens().size(), 2);
        EXPECT_EQ(itens()[1].value(1), t(esperado));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Casos, MunicipalShare,
    ::testing::Values(std::vector<Torlu>{{"1.1", "600,00", nullptr}, {"1.3", "400,00", nullptr}},
                      std::vector<Torlu>{{"1.1", "600,00", nullptr}, {"1.3", "400,01", u"E:TORLU 1.X Y>X"}},
                      std::vector<Torlu>{{"3.7", "100,00", nullptr}, {"3.8", "-100,00", nullptr}},
                      std::vector<Torlu>{{"3.7", "100,00", u"J:TORLU 3.X"}},
                      std::vector<Torlu>{{"2.2", "200,00", nullptr}, {"2.6", "200,00", nullptr}},
                      std::vector<Torlu>{{"2.2", "200,00", nullptr}, {"2.6", "200,01", u"E:TORLU 2.X"}},
                      // A zero of group 3 is not a zero value.
                      std::vector<Torlu>{{"3.8", "0", nullptr}}));

TEST_F(Regras, SumsWithoutRowsOfTheDeclarationGiveNoFinding)
{
    // No entries or exits are written. The code sums, 20,00 for group 1 and 10,00 for group 2,
    // then have nothing to be compared with and are not flagged.
    const std::int32_t d = declaracao(2001, 1);
    torlu(d, "1.1", "11001", "10,00");
    torlu(d, "2.2", "11001", "10,00");
    // The same municipality under two codes is no duplicate.
    torlu(d, "1.3", "11001", "10,00");
    ConsisteTORLU();
    EXPECT_TRUE(itens().isEmpty());
}

TEST_F(Regras, ExplanationsByKey)
{
    const std::int32_t d = declaracao(2001, 1);
    // No rule is run in this test. The text for J:TORLU 3.X reads this row itself, and shows 0,00
    // for code 3.8, which has none.
    torlu(d, "3.7", "11001", "100,00");
    const QString q = Quebra;
    const QString convite = t(u"Caso esta situação esteja correta, dê duplo clique sobre a Referência "
                              u"correspondente para prosseguir.");
    // The digits between the name and the ending are the month, so "Entradas1225%" is December.
    // "C:325" has an empty text because March has no state rows to complain about, and so has the
    // bare group name "TORLU", which is no finding key.
    const std::pair<const char16_t*, QString> casos[] = {
        {u"M:ExercícioZER", t(u"Não deve haver exercício sem Regime Tributário.")},
        {u"H:CNPJ", t(u"Preencha o CNJP!")},
        {u"I:CNAE", t(u"Preencha o CNAE!")},
        {u"F:-1", t(u"Na Declaração de Enquadramento não há opção selecionada.")},
        {u"A:Entradas3Imp", t(u"Foi informado zero como Valor do Imposto pelas Aquisições Interestaduais.") + q + q +
                                convite},
        {u"A:Entradas1225%", t(u"O Valor do Imposto pelas Aquisições Interestaduais pode estar inconsistente com o "
                                 u"montante das Entradas Interestaduais!") +
                                 q + q + convite},
        {u"B:Saídas3Imp", t(u"Havendo Saídas Tributadas (Internas e/ou Interestaduais), deve haver Valor do Imposto "
                              u"Devido diferente de zero.")},
        {u"B:Saídas325%", t(u"O Valor do Imposto Devido informado pode estar inconsistente com o montante das Saídas "
                              u"Tributadas (Internas e Interestaduais)!") +
                              q + q + convite},
        {u"C:3VC", t(u"O Valor Contábil lançado em Entradas deve ser obrigatóriamente igual a somatória dos Valores "
                     u"Contábeis detalhados por estado.") +
                       q + q},
        {u"C:325", QString()},
        {u"E:TORLU 2.4 M=0", t(u"Há lançamento de zeros para este código TORLU!")},
        {u"E:TORLU 1.1 Dpl", t(u"Há lançamento de municípios em duplicidade para este código TORLU!")},
        {u"E:TORLU 1.X Y>X", t(u"A soma dos valores detalhados por município, nos códigos TORLU 1.1 e 1.3, ") + q +
                                 t(u"não deve ultrapassar a soma dos valores lançados em Entradas Internas. ")},
        {u"E:TORLU 2.X", t(u"A somatória dos valores distribuidos aos municípios na TORLU não deve ") + q +
                             t(u"ser superior a somatória dos valores lançados em Saídas.")},
        {u"J:TORLU 3.X", t(u"Foram lançados valores nos seguintes códigos da Torlu abaixo: ") + q + q +
                             t(u" 3.7 -- R$ 100,00") + q + t(u" 3.8 -- R$ 0,00") + q + q +
                             t(u"Caso estes valores acima estejam corretos dê duplo clique.")},
        {u"TORLU", QString()},
    };
    for (const auto& [chave, texto] : casos) {
        EXPECT_EQ(explicacao(t(chave)), texto) << t(chave).toStdString();
    }
}

// A plain test without the database fixture, so it resets the shared run state itself, before and
// after.
TEST(Inconsistencias, EmptyingKeepsTheCounterAndHeadersSplitIntoTwoParts)
{
    EstadoConsistencia::resetForTests();
    Inconsistencias& lista = estado().itens;
    lista.AdicionaInconsistencia(divideItem(QStringLiteral("TORLU # TORLU ")));
    lista.AdicionaInconsistencia(divideItem(QStringLiteral("TORLU # J:TORLU 3.X # TORLU 3.X # 2")));
    lista.esvazia();
    lista.AdicionaInconsistencia(divideItem(QStringLiteral("a # b")));
    ASSERT_EQ(lista.Count(), 1);
    // Numbering starts at 0 after a reset: the two entries removed had 0 and 1, so the next gets
    // 2. Positions restart instead, and entrada() counts them from 1.
    EXPECT_EQ(lista.entrada(1).chave, 2);
    EXPECT_EQ(lista.entrada(1).partes, (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
    EXPECT_EQ(divideItem(QStringLiteral("TORLU # TORLU ")), (QStringList{QStringLiteral("TORLU"), QStringLiteral("TORLU ")}));
    EstadoConsistencia::resetForTests();
}

} // namespace
} // namespace Sulvarn::test
