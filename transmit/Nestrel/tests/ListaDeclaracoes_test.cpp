/*
 * Checks what a declaration list shows: which declarations each kind of list takes in, the texts
 * of its rows, and the order that clicks on the headings give. The fixtures write taxpayers and
 * declarations to a database file first; a test then builds a list, calls MontaColunas before
 * Carrega, and finds the rows again by the declaration number in a hidden column. Comparisons are
 * of whole ordered lists, so a row in the wrong place fails as surely as a missing one. The
 * reference text is also tested by itself, from plain dates and without the file.
 */
#include "platform/MonthDays.h"
#include "platform/Value.h"
#include "platform/ui/Ui.h"
#include "transmit/Nestrel/ConsultaDeclaracoes.h"
#include "transmit/Nestrel/ListaDeclaracoes.h"
#include "transmit/Nestrel/tests/TransmissaoFixture.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using Nestrel::ListaDeclaracoes;
using Tipo = Nestrel::ListaDeclaracoes::Tipo;
using platform::Value;

using Nestrel::test::Gerada;

// One declaration of each kind a list tells apart: type, consistency (Null too) and generation.
class Fills : public Nestrel::test::TransmissaoFixture {
protected:
    // All these declarations belong to the default taxpayer, and within each type and consistency
    // 05/2003 is inserted before 06/2003. Month and number therefore rise together, and the
    // expected lists follow that order.
    Fills()
    {
        contribuinte(QStringLiteral("100000000010"), Value::null()); // no declaration, in no list
        normalGerada = declaracao(1, QStringLiteral("05/2003"), true, Gerada);
        normal = declaracao(1, QStringLiteral("06/2003"), true);
        substitutivaGerada = declaracao(2, QStringLiteral("05/2003"), true, Gerada);
        substitutiva = declaracao(2, QStringLiteral("06/2003"), true);
        coligidaGerada = declaracao(3, QStringLiteral("05/2003"), true, Gerada);
        coligida = declaracao(3, QStringLiteral("06/2003"), true);
        naoConsistenteGerada = declaracao(1, QStringLiteral("05/2003"), false, Gerada);
        // Null stands for never checked. The row is of type 2, yet it is expected in the
        // not-consistent list and not among the substitutive ones.
        nova = declaracao(2, QStringLiteral("06/2003"), Value::null());
    }

    // The list of that kind, with its two boxes as given, filled by default.
    QStringList carrega(Tipo tipo, bool geradas, bool naoGeradas, std::optional<QDate> mes = std::nullopt)
    {
        // The list lives for this call alone, so the rows are handed back as copied texts, not as
        // items that would die with it.
        ListaDeclaracoes lista(tipo);
        QCheckBox caixaGeradas;
        QCheckBox caixaNaoGeradas;
        caixaGeradas.setChecked(geradas);
        caixaNaoGeradas.setChecked(naoGeradas);
        // The not-consistent list gets no boxes, so the two flags have no effect on it: one test
        // passes false for both, another true for both, and it is filled either way.
        if (tipo != Tipo::Inconsistentes) {
            lista.setCaixas(&caixaGeradas, &caixaNaoGeradas);
        }
        // The filter has to be in place before Carrega reads the declarations. Without a month
        // (nullopt) the rows of all months come in.
        lista.setFiltro(mes);
        lista.MontaColunas();
        lista.Carrega();
        return numeros(lista);
    }

    // Numbers given by the file on insertion. GoogleTest builds a new fixture for each test, so
    // they are set afresh each time and must not be carried from one test to another.
    std::int32_t normalGerada, normal, substitutivaGerada, substitutiva, coligidaGerada, coligida,
        naoConsistenteGerada, nova;
};

// Type alone does not admit a declaration to a type's list: naoConsistenteGerada has type 1 but is
// absent from the normal list even with both boxes checked.
TEST_F(Fills, EachListFollowsItsTypeConsistencyAndBoxes)
{
    struct Caso {
        const char* nome;
        Tipo tipo;
        bool geradas;
        bool naoGeradas;
        QList<std::int32_t> esperados;
    };
    const Caso casos[] = {
        {"normal, both boxes", Tipo::Normais, true, true, {normalGerada, normal}},
        {"normal, only generated", Tipo::Normais, true, false, {normalGerada}},
        {"normal, only not generated", Tipo::Normais, false, true, {normal}},
        {"normal, no box", Tipo::Normais, false, false, {}},
        {"substitutive, only generated", Tipo::Substitutivas, true, false, {substitutivaGerada}},
        {"substitutive, both boxes", Tipo::Substitutivas, true, true, {substitutivaGerada, substitutiva}},
        {"coligida, only not generated", Tipo::Coligidas, false, true, {coligida}},
        {"coligida, no box", Tipo::Coligidas, false, false, {}},
        // Every type, a declaration never checked (Null) too, generated or not.
        {"not consistent", Tipo::Inconsistentes, false, false, {naoConsistenteGerada, nova}},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        QStringList esperados;
        for (std::int32_t nro : caso.esperados) {
            // carrega returns the texts of the number column, so the expected numbers are turned
            // into texts before comparing.
            esperados.append(numero(nro));
        }
        EXPECT_EQ(carrega(caso.tipo, caso.geradas, caso.naoGeradas), esperados);
    }
}

// The filter dates use day 20, the day the fixture stores for a month. No declaration is of
// 07/2003, so that month gives an empty list, not the unfiltered one.
TEST_F(Fills, TheMonthFilterListsThatMonthOnly)
{
    EXPECT_EQ(carrega(Tipo::Normais, true, true, QDate(2003, 5, 20)), QStringList{numero(normalGerada)});
    EXPECT_EQ(carrega(Tipo::Inconsistentes, true, true, QDate(2003, 5, 20)),
              QStringList{numero(naoConsistenteGerada)});
    EXPECT_EQ(carrega(Tipo::Coligidas, true, true, QDate(2003, 7, 20)), QStringList{});
}

TEST_F(Fills, RowsShowTheirTextsAndHideTheirNumber)
{
    contribuinte(QStringLiteral("200000000020"), Value::null());
    // This declaration has the latest month and the highest number, so its place at the top can
    // come only from its IE: the last digit 0 goes before the 9 of the default taxpayer.
    const std::int32_t semNome = declaracao(1, QStringLiteral("07/2003"), true, Value::null(),
                                            QStringLiteral("01"), {}, QStringLiteral("200000000020"));
    ListaDeclaracoes normais(Tipo::Normais);
    normais.MontaColunas();
    // A repeated set-up must leave the columns as they are; the count of five below would catch a
    // second set.
    normais.MontaColunas();
    normais.Carrega();
    ASSERT_EQ(normais.columnCount(), 5);
    EXPECT_TRUE(normais.isColumnHidden(ListaDeclaracoes::ColNroQOR));
    EXPECT_FALSE(normais.isColumnHidden(ListaDeclaracoes::ColDataHora));
    // Fatal on purpose of order: topLevelItem returns null for a row that does not exist, and the
    // rows are dereferenced next.
    ASSERT_EQ(normais.topLevelItemCount(), 3);
    // The row of the IE ending in 0 comes first.
    const QTreeWidgetItem* anonima = normais.topLevelItem(0);
    EXPECT_EQ(anonima->text(ListaDeclaracoes::ColNroQOR), numero(semNome));
    // A Null name is shown as an empty text.
    EXPECT_EQ(anonima->text(ListaDeclaracoes::ColRazaoSocial), QString());
    const QTreeWidgetItem* gerada = normais.topLevelItem(1);
    EXPECT_EQ(gerada->text(ListaDeclaracoes::ColIE), ie());
    EXPECT_EQ(gerada->text(ListaDeclaracoes::ColRazaoSocial), QStringLiteral("Comércio de Teste Ltda."));
    EXPECT_EQ(gerada->text(ListaDeclaracoes::ColReferencia), QStringLiteral("05/2003"));
    // Gerada is 10 June 2003, 14:05:09, written day first and with seconds.
    EXPECT_EQ(gerada->text(ListaDeclaracoes::ColDataHora), QStringLiteral("10/06/2003 14:05:09"));
    EXPECT_EQ(gerada->text(ListaDeclaracoes::ColNroQOR), numero(normalGerada));
    // The third row is the declaration of 06/2003, whose generation date is Null, so its cell
    // stays blank.
    EXPECT_EQ(normais.topLevelItem(2)->text(ListaDeclaracoes::ColDataHora), QString());
    // The list is as wide as its visible columns and its margin.
    int largura = 0;
    // The sum stops before the hidden number column, so it relies on that column coming after all
    // the visible ones. A visible column placed behind it would be left out of the expected width.
    for (int i = 0; i < ListaDeclaracoes::ColNroQOR; ++i) {
        largura += normais.columnWidth(i);
    }
    EXPECT_EQ(normais.width(), largura + platform::twipsToPixels(90));

    // The not-consistent list has no date column and shows no date, though the declaration was generated.
    ListaDeclaracoes inconsistentes(Tipo::Inconsistentes);
    inconsistentes.MontaColunas();
    inconsistentes.Carrega();
    EXPECT_TRUE(inconsistentes.isColumnHidden(ListaDeclaracoes::ColDataHora));
    // The two rows are naoConsistenteGerada and nova. The first has a generation date in the file,
    // so its empty cell shows that the text itself is withheld, not merely hidden with the column.
    ASSERT_EQ(inconsistentes.topLevelItemCount(), 2);
    EXPECT_EQ(inconsistentes.topLevelItem(0)->text(ListaDeclaracoes::ColDataHora), QString());
}

// Under regime "02" the parentheses run from the month of ref2 to the month of ref1: March and
// June give "06/2003 (MAR/JUN)". Without ref2, or under another regime, the text is the month and
// year of ref1 alone.
TEST(ReferenceText, ResDeclarationsShowTheirHalfYear)
{
    struct Caso {
        const char* regime;
        QDate ref1;
        // A Value and not a QDate, because the initial month may be Null.
        Value ref2;
        QString texto;
    };
    const Caso casos[] = {
        {"02", QDate(2003, 6, 20), QDate(2003, 1, 20), QStringLiteral("06/2003 (JAN/JUN)")},
        {"02", QDate(2003, 12, 20), QDate(2003, 8, 20), QStringLiteral("12/2003 (AGO/DEZ)")},
        {"02", QDate(2003, 6, 20), QDate(2003, 3, 20), QStringLiteral("06/2003 (MAR/JUN)")},
        {"02", QDate(2003, 12, 20), QDate(2003, 7, 20), QStringLiteral("12/2003 (JUL/DEZ)")},
        {"02", QDate(2003, 6, 20), Value::null(), QStringLiteral("06/2003")},
        {"01", QDate(2003, 6, 20), QDate(2003, 1, 20), QStringLiteral("06/2003")},
        {"03", QDate(2003, 5, 20), Value::null(), QStringLiteral("05/2003")},
        {"04", QDate(2003, 5, 20), Value::null(), QStringLiteral("05/2003")},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.texto.toStdString());
        EXPECT_EQ(Nestrel::textoReferencia(QString::fromLatin1(caso.regime), caso.ref1, caso.ref2),
                  caso.texto);
    }
    // A null date has no half-year, so the text is empty.
    EXPECT_EQ(platform::halfYearText(QDate()), QString());
}

TEST_F(Fills, AResRowShowsItsHalfYear)
{
    const std::int32_t res = declaracao(1, QStringLiteral("06/2003"), true, Value::null(),
                                        QStringLiteral("02"), QStringLiteral("01/2003"));
    ListaDeclaracoes normais(Tipo::Normais);
    normais.MontaColunas();
    // The filter goes by the closing month: this declaration starts in 01/2003 and ends in
    // 06/2003, and June lists it. The May declaration drops out.
    normais.setFiltro(QDate(2003, 6, 20));
    normais.Carrega();
    EXPECT_EQ(numeros(normais), (QStringList{numero(normal), numero(res)}));
    EXPECT_EQ(textos(normais, ListaDeclaracoes::ColReferencia),
              (QStringList{QStringLiteral("06/2003"), QStringLiteral("06/2003 (JAN/JUN)")}));
}

// Three taxpayers whose default order (last IE digit), reference order and name order all differ.
class HeadingClicks : public Nestrel::test::TransmissaoFixture {
protected:
    // By last IE digit the order is zeta (1), meio (2), alfa (3); by month meio, zeta, alfa; by
    // name alfa, meio, zeta; by IE text alfa, zeta, meio. As no two agree, a wrong sort cannot
    // pass for the right one. All three are not consistent, so one list holds them whatever their
    // types.
    HeadingClicks()
    {
        contribuinte(QStringLiteral("111111111113"), QStringLiteral("Alfa"));
        contribuinte(QStringLiteral("222222222221"), QStringLiteral("Zeta"));
        contribuinte(QStringLiteral("333333333332"), QStringLiteral("Meio"));
        alfa = numero(declaracao(1, QStringLiteral("01/2004"), false, Value::null(), QStringLiteral("01"), {},
                                 QStringLiteral("111111111113")));
        zeta = numero(declaracao(2, QStringLiteral("03/2003"), false, Value::null(), QStringLiteral("01"), {},
                                 QStringLiteral("222222222221")));
        meio = numero(declaracao(3, QStringLiteral("02/2003"), false, Value::null(), QStringLiteral("01"), {},
                                 QStringLiteral("333333333332")));
        lista.MontaColunas();
        lista.Carrega();
        lista.show();
        // The clicks need a header that is laid out on screen. The check is non-fatal because
        // GoogleTest's fatal assertions cannot be used in a constructor.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&lista));
    }

    // Clicks the heading five pixels inside its left edge, at half height. The position is in the
    // coordinates of the header's viewport, which is why the click is sent there.
    void clica(int coluna)
    {
        QHeaderView* cabecalho = lista.header();
        QTest::mouseClick(cabecalho->viewport(), Qt::LeftButton, {},
                          QPoint(cabecalho->sectionViewportPosition(coluna) + 5, cabecalho->height() / 2));
    }

    ListaDeclaracoes lista{ListaDeclaracoes::Tipo::Inconsistentes};
    QString alfa, zeta, meio;
};

TEST_F(HeadingClicks, AlternateBetweenOneSortAndTheDefaultOrder)
{
    const QStringList padrao{zeta, meio, alfa};
    ASSERT_EQ(numeros(lista), padrao);
    struct Passo {
        int coluna;
        QStringList ordem;
    };
    // The steps share one list and one toggle, so their order matters: the odd ones sort, the even
    // ones return to the default whatever heading is clicked. Sorted as text, 01/2004 would
    // precede 02/2003; by year and month it comes last.
    const Passo passos[] = {
        {ListaDeclaracoes::ColReferencia, {meio, zeta, alfa}},  // by year and month
        {ListaDeclaracoes::ColRazaoSocial, padrao},             // any heading goes back
        {ListaDeclaracoes::ColRazaoSocial, {alfa, meio, zeta}}, // by name
        {ListaDeclaracoes::ColReferencia, padrao},
        {ListaDeclaracoes::ColIE, {alfa, zeta, meio}}, // by the IE's text
        {ListaDeclaracoes::ColIE, padrao},
    };
    for (const Passo& passo : passos) {
        SCOPED_TRACE(passo.coluna);
        clica(passo.coluna);
        EXPECT_EQ(numeros(lista), passo.ordem);
    }
    // A fill for another reason keeps the default order and leaves the toggle where it is.
    clica(ListaDeclaracoes::ColRazaoSocial);
    lista.Carrega();
    EXPECT_EQ(numeros(lista), padrao);
    // The click before the refill had switched to sorted, and the refill did not switch back. This
    // click therefore returns to the default order instead of sorting by name.
    clica(ListaDeclaracoes::ColRazaoSocial);
    EXPECT_EQ(numeros(lista), padrao);
}

} // namespace
