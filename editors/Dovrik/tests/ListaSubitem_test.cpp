/*
 * Checks what a sub-item list shows after loading and what it stores as values are typed, both
 * alone and inside its host window frmSubitem. Rows come from the fixture's catalogue joined with
 * the stored occurrences, so tests store data before calling abre. Values are saved when their
 * editor is left, which is why the tests end their typing with a change of focus, Enter, Esc, a
 * scroll or a closing window. In the grid, column 0 is the sequence, 1 the code, 2 the text, 3 the
 * legal basis, 4 the value and 5 the occurrence key, -1 when there is none.
 */
#include "controls/Ostrevin/ctl_OutHip.h"
#include "editors/Dovrik/GlobaisSubItem.h"
#include "editors/Dovrik/frmSubitem.h"
#include "editors/Dovrik/tests/ListaAberta.h"
#include "platform/ContextKeys.h"
#include "platform/Settings.h"
#include "platform/db/Database.h"
#include "platform/ui/Ui.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

namespace Dovrik::test {
namespace {

using platform::Value;

class Loading : public ListaAberta {};

// The four regimes must give the same rows. The catalogue's 002.24 is absent, as it shows only for
// the registrations of the next test, and its 002.99 is not a row by itself: the two 002.99 rows
// are the stored free ones, in the order they were inserted.
TEST_F(Loading, ADeclarationOfEachRegimeListsTheCataloguesCodesWithItsValues)
{
    for (const char16_t* regime : {u"01", u"02", u"03", u"04"}) {
        SCOPED_TRACE(QString::fromUtf16(regime).toStdString());
        // A declaration of its own for each regime, so the occurrences of the earlier ones do not
        // add to the total.
        const auto numero = declaracao(QStringLiteral("03/2012"), QString::fromUtf16(regime));
        ocorrencia(numero, QStringLiteral("002.10"), reais(150));
        ocorrencia(numero, QStringLiteral("002.99"), reais(7), true, QStringLiteral("Primeira"));
        ocorrencia(numero, QStringLiteral("002.99"), reais(3), true, QStringLiteral("Segunda"));
        // Its 1.000,00 must appear neither in row 06 nor in the total, because the list is loaded
        // for own operations.
        ocorrencia(numero, QStringLiteral("002.20"), reais(1000), false); // the other side
        abre(numero, QStringLiteral("002"));
        EXPECT_EQ(linhas(), textos({u"01 002.01 0,00", u"02 002.02 0,00", u"03 002.10 150,00 *",
                                    u"04 002.18 0,00", u"05 002.19 0,00", u"06 002.20 0,00",
                                    u"07 002.26 0,00", u"08 002.99 7,00 *", u"09 002.99 3,00 *"}));
        EXPECT_EQ(celula(3, 2), QStringLiteral("Texto 002.10")) << "the catalogue's texts";
        EXPECT_EQ(celula(3, 3), QStringLiteral("Lei 002.10"));
        EXPECT_EQ(celula(9, 2), QStringLiteral("Segunda")) << "the free rows' own texts";
        // 150,00 + 7,00 + 3,00.
        EXPECT_EQ(lista->Total(), QStringLiteral("160,00"));
        delete lista;
    }
}

// The registration comes from the current settings, not from the declaration, which is still
// stored under the fixture's Ie. The only row is the one code that the ordinary list of this group
// leaves out.
TEST_F(Loading, TheFiscalOfficesRegistrationsSeeOnlyTheirCodes)
{
    contexto(QStringLiteral("876543216110"), QStringLiteral("03/2012"));
    const auto numero = declaracao(QStringLiteral("03/2012"));
    abre(numero, QStringLiteral("002"));
    EXPECT_EQ(linhas(), textos({u"01 002.24 0,00"}));
}

// The row to drop is found by its .99 code, not by its position. For the other side, group 003 has
// just 003.01, and dropping the last row would empty the list. For own operations it has just
// 003.99, so only the stored free row remains.
TEST_F(Loading, TheRowLeftOutIsTheOtherHypothesisCodeWhereverItSorts)
{
    const auto numero = declaracao(QStringLiteral("03/2012"));
    ocorrencia(numero, QStringLiteral("003.01"), reais(5), false);
    abre(numero, QStringLiteral("003"), false);
    EXPECT_EQ(linhas(), textos({u"01 003.01 5,00 *"})) << "a group without .99 keeps its last code";

    // The first list goes before abre puts another in the same window. The 003.01 occurrence stays
    // stored, and the side filter must keep it out of the second list.
    delete lista;
    ocorrencia(numero, QStringLiteral("003.99"), reais(2), true);
    abre(numero, QStringLiteral("003"), true);
    EXPECT_EQ(linhas(), textos({u"01 003.99 2,00 *"})) << "only free rows, numbered from 01";
}

// Group 014 has only its .99 code, which is not listed without an occurrence. The grid then
// reports no rows, although row 1 can still be read and is blank.
TEST_F(Loading, AGroupWithNothingOrNoDeclarationShowsOneBlankRow)
{
    const auto numero = declaracao(QStringLiteral("03/2012"));
    abre(numero, QStringLiteral("014"));
    EXPECT_TRUE(linhas().isEmpty());
    EXPECT_TRUE(celula(1, 1).isEmpty()) << "the blank row";
    EXPECT_EQ(lista->Total(), QStringLiteral("0,00"));

    // A text that no load would produce here, so that a total reset to 0,00 could be told from one
    // left alone.
    lista->setTotal(QStringLiteral("9,00"));
    lista->setNroQOR(0);
    lista->setGrupoSubitem(QStringLiteral("002"));
    EXPECT_TRUE(linhas().isEmpty());
    EXPECT_EQ(lista->Total(), QStringLiteral("9,00")) << "the total keeps its text";
}

// Expected sizes go through the same twips conversion as the controls, so the test does not depend
// on the screen's resolution.
TEST_F(Loading, TheLayoutOfTheDefaultColumns)
{
    const auto numero = declaracao(QStringLiteral("03/2012"));
    abre(numero, QStringLiteral("002"));
    EXPECT_EQ(lista->grade().width(), platform::twipsToPixels(10935));
    EXPECT_EQ(lista->grade().height(), platform::twipsToPixels(6161));
    EXPECT_EQ(lista->txtTotal().x(), platform::twipsToPixels(7420));
    EXPECT_EQ(lista->txtTotal().width(), platform::twipsToPixels(3245));
    EXPECT_EQ(lista->findChild<QLabel*>(QStringLiteral("lblTotal"))->text(),
              QStringLiteral(" Valor a transportar:"));
    EXPECT_LE(lista->inserir().geometry().right(), platform::twipsToPixels(11055));
}

// Months before 01/2002 give 1, later ones give 2, and 01/2002 itself gives 0. An empty reference
// or an impossible month such as 13/2001 also gives 0. A full date counts by its month, and a
// semester suffix is ignored.
TEST_F(Loading, RefDataComparesTheReferenceWithTheCutOverMonth)
{
    abre(declaracao(QStringLiteral("03/2012")), QStringLiteral("002"));
    const std::pair<const char16_t*, int> casos[] = {
        {u"12/2001", 1},    {u"03/2002", 2},    {u"01/2002", 0},           {u"", 0},
        {u"20/12/2001", 1}, {u"13/2001", 0},    {u"12/2001    (JUL/DEZ)", 1}};
    for (const auto& [referencia, esperado] : casos) {
        platform::Settings::write(platform::context::RefAtual, QString::fromUtf16(referencia));
        EXPECT_EQ(lista->RefData(), esperado) << QString::fromUtf16(referencia).toStdString();
    }
}

// Reads the stored value and the declaration's mark straight from the database, so the checks do
// not rely on what the grid displays.
class Values : public ListaAberta {
protected:
    Value consistente(std::int32_t numero) const
    {
        return banco->scalar(QStringLiteral(R"(SELECT "Consistente" FROM "tblQOR" WHERE "NroQOR" = ?)"),
                             {numero}, platform::db::FieldType::Boolean);
    }
    // Does not filter by side, so it suits tests that store a code once for the declaration.
    Value valorDe(std::int32_t numero, const QString& codigo) const
    {
        return banco->scalar(
            QStringLiteral(R"(SELECT "Valor" FROM "tblOcorrências" WHERE "NroQOR" = ? AND "CódSubItem" = ?)"),
            {numero, codigo}, platform::db::FieldType::Currency);
    }
};

// Takes one row through its whole cycle: create, retype unchanged, delete with zero, and zero
// again. Only the two steps that alter the table raise an event.
TEST_F(Values, ATypedValueIsStoredAndZeroTakesItAway)
{
    const auto numero = declaracao(QStringLiteral("03/2012"));
    abre(numero, QStringLiteral("002"));
    digita(QStringLiteral("002.02"), QStringLiteral("1234,5"));
    // Found once and used to the end, because a catalogue row stays in its place when its
    // occurrence is deleted.
    const int linha = linhaDe(QStringLiteral("002.02"));
    EXPECT_EQ(celula(linha, 4), QStringLiteral("1.234,50"));
    EXPECT_EQ(Value(celula(linha, 5).toInt()),
              banco->scalar(QStringLiteral(R"(SELECT "Código" FROM "tblOcorrências" WHERE "NroQOR" = ?)"),
                            {numero}, platform::db::FieldType::Long));
    // The typed 1234,5 becomes 1.234,50, which is 123450 cents.
    EXPECT_EQ(valorDe(numero, QStringLiteral("002.02")), Value(platform::Currency::fromCents(123450)));
    // The new occurrence takes its text from the catalogue row, not from anything typed.
    EXPECT_EQ(
        coluna(QStringLiteral(R"(SELECT "Ocorrência" FROM "tblOcorrências" WHERE "NroQOR" = ?)"), {numero}),
        Value(QStringLiteral("Texto 002.02")));
    EXPECT_EQ(lista->Total(), QStringLiteral("1.234,50"));
    EXPECT_EQ(eventos, textos({u"Alterou"}));

    digita(QStringLiteral("002.02"), QStringLiteral("1234,5"));
    EXPECT_EQ(eventos.size(), 1) << "the same value writes nothing";

    digita(QStringLiteral("002.02"), QStringLiteral("0"));
    EXPECT_EQ(ocorrencias(numero, QStringLiteral("002.02")), 0);
    EXPECT_EQ(celula(linha, 4), QStringLiteral("0,00"));
    EXPECT_EQ(celula(linha, 5), QStringLiteral("-1"));
    EXPECT_EQ(lista->Total(), QStringLiteral("0,00"));
    EXPECT_EQ(eventos.size(), 2);

    digita(QStringLiteral("002.02"), QStringLiteral("0"));
    EXPECT_EQ(eventos.size(), 2) << "zero on a row without occurrence raises nothing";
    EXPECT_FALSE(lista->txtValor().isVisible());
}

// Runs the list inside frmSubitem, which takes its declaration, group, side and caption from
// globais(), so these are set before the window is built. A stored value must turn the
// declaration's consistent mark off, while merely opening the window must not.
TEST_F(Values, TheHostWindowMarksTheDeclarationAtEveryChange)
{
    const auto numero = declaracao(QStringLiteral("03/2012"));
    GlobaisSubItem& g = globais();
    g.NroQORAtual = numero;
    g.GrupoHospedeiro = QStringLiteral("007");
    g.OpPropriasHospedeiro = false;
    g.LegendaHospedeiro = QStringLiteral("Apuração do ICMS-ST - Outros créditos");
    frmSubitem janelaSubitem;
    janelaSubitem.show();
    // The saving below depends on focus changes, and Qt delivers those only to an active window.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&janelaSubitem));
    EXPECT_EQ(janelaSubitem.windowTitle(), QStringLiteral("Apuração do ICMS-ST - Outros créditos"));
    // Points the helpers of ListaAberta at the host's own list. The window owns it, so it must not
    // be deleted here.
    lista = &janelaSubitem.ctl_Subitem();
    EXPECT_EQ(linhas(), textos({u"01 007.01 0,00", u"02 007.02 0,00"}));
    EXPECT_EQ(consistente(numero), Value(true)) << "opening marks nothing";

    platform::Settings::write(platform::context::RefAtual, QStringLiteral("12/2001"));
    abreLinha(QStringLiteral("007.02"));
    QTest::keyClicks(caixaValor(), QStringLiteral("40"));
    // Moving the focus away is what stores the value. The button is not pressed yet, so the checks
    // see the window still open.
    lista->fechar().setFocus(Qt::TabFocusReason);
    EXPECT_EQ(valorDe(numero, QStringLiteral("007.02")), Value(reais(40)));
    EXPECT_EQ(consistente(numero), Value(false));
    EXPECT_EQ(coluna(QStringLiteral(R"(SELECT "OrigemPrefDig" FROM "tblQOR" WHERE "NroQOR" = ?)"), {numero}),
              Value(QStringLiteral("0")))
        << "the library's own mark leaves the origin to the host";
    QTest::mouseClick(&lista->fechar(), Qt::LeftButton);
    EXPECT_FALSE(janelaSubitem.isVisible()) << "Sair closes it";
}

// Neither way of closing moves on to another control first, so the window itself must see that the
// open editor is saved. The two passes type different values, 9 and 8, so one cannot pass on the
// other's result.
TEST_F(Values, AValueJustTypedIsKeptHoweverTheWindowCloses)
{
    const auto numero = declaracao(QStringLiteral("03/2012"));
    for (const bool esc : {false, true}) {
        SCOPED_TRACE(esc ? "Esc" : "close box");
        globais().NroQORAtual = numero;
        globais().GrupoHospedeiro = QStringLiteral("002");
        frmSubitem janelaSubitem;
        janelaSubitem.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&janelaSubitem));
        lista = &janelaSubitem.ctl_Subitem();
        abreLinha(QStringLiteral("002.02"));
        QTest::keyClicks(caixaValor(), esc ? QStringLiteral("8") : QStringLiteral("9"));
        if (esc) {
            QTest::keyClick(caixaValor(), Qt::Key_Escape);
        } else {
            janelaSubitem.close();
        }
        EXPECT_FALSE(janelaSubitem.isVisible());
        EXPECT_EQ(valorDe(numero, QStringLiteral("002.02")), Value(reais(esc ? 8 : 9)));
        EXPECT_EQ(consistente(numero), Value(false));
        // Both passes use the same declaration. Without these two statements the second would
        // start with a stored value and with the mark already off, and its check of the mark would
        // prove nothing.
        banco->execute(QStringLiteral(R"(DELETE FROM "tblOcorrências")"));
        banco->execute(QStringLiteral(R"(UPDATE "tblQOR" SET "Consistente" = -1)"));
    }
}

class OtherHypotheses : public ListaAberta {
protected:
    // Takes UTF-8 because the object names contain accented letters.
    QPlainTextEdit* texto(const char* nome) const
    {
        return lista->outHip().findChild<QPlainTextEdit*>(QString::fromUtf8(nome));
    }
    // Fills the free-row editor, then leaves it so that the row is stored. An empty ocorrencia
    // types nothing and keeps the text already there. A failed ASSERT ends only this helper, and
    // the calling test goes on.
    void preenche(const QString& ocorrencia, const QString& valor)
    {
        ASSERT_TRUE(lista->outHip().isVisible());
        QTest::keyClicks(texto("txtOcorrência"), ocorrencia);
        // The box is looked up inside outHip, because the list's own value box also has a line
        // edit named "Lbl".
        auto* caixa = lista->outHip().findChild<Kesmalt::ctl_CurrencyBox*>(QStringLiteral("txtValor"));
        auto* linha = caixa->findChild<QLineEdit*>(QStringLiteral("Lbl"));
        janela.focus(linha);
        QTest::keyClicks(linha, valor);
        janela.leave();
    }
};

// The insert button stores an occurrence at once, with value 0,00, and opens its editor. The
// second row must get a key of its own, or its text and value would overwrite the first.
TEST_F(OtherHypotheses, TwoRowsAddedInARowStayTwoRows)
{
    const auto numero = declaracao(QStringLiteral("03/2012"));
    abre(numero, QStringLiteral("014"));
    QTest::mouseClick(&lista->inserir(), Qt::LeftButton);
    EXPECT_EQ(linhas(), textos({u"01 014.99 0,00 *"}));
    EXPECT_TRUE(eventos.isEmpty()) << "adding alone raises nothing";
    preenche(QStringLiteral("Primeira"), QStringLiteral("10"));
    QTest::mouseClick(&lista->inserir(), Qt::LeftButton);
    preenche(QStringLiteral("Segunda"), QStringLiteral("20"));

    EXPECT_EQ(linhas(), textos({u"01 014.99 10,00 *", u"02 014.99 20,00 *"}));
    EXPECT_NE(celula(1, 5), celula(2, 5));
    EXPECT_EQ(celula(2, 2), QStringLiteral("Segunda"));
    // Each text is paired with its own value, so two rows with their values swapped would not
    // count as 2.
    EXPECT_EQ(contagem(QStringLiteral(R"(SELECT count(*) FROM "tblOcorrências" WHERE "CódSubItem" = '014.99'
                                         AND ("Ocorrência" = 'Primeira' AND "Valor" = ?
                                           OR "Ocorrência" = 'Segunda' AND "Valor" = ?))"),
                       {reais(10), reais(20)}),
              2);
    EXPECT_EQ(lista->Total(), QStringLiteral("30,00"));
    EXPECT_EQ(eventos, textos({u"Alterou", u"Alterou"}));
}

// Starts with one stored row of 5,00 and adds one of 3,00, then sets both to zero in turn. Unlike
// a catalogue row, a free row leaves the grid when its value is zero.
TEST_F(OtherHypotheses, ARowLeftAtZeroGoesAndAnEmptyLegalBasisIsNull)
{
    const auto numero = declaracao(QStringLiteral("03/2012"));
    ocorrencia(numero, QStringLiteral("014.99"), reais(5));
    abre(numero, QStringLiteral("014"));
    QTest::keyClick(lista->grade().findChild<QWidget*>(QStringLiteral("MSFG")), '+');
    EXPECT_EQ(linhas().size(), 2) << "\"+\" adds a row as the button does";
    EXPECT_EQ(celula(2, 0), QStringLiteral("02"));
    preenche(QStringLiteral("Isencao"), QStringLiteral("3"));
    // Looked up by text, as the row stored by the fixture has a legal basis and would hide the
    // null.
    EXPECT_TRUE(coluna(QStringLiteral(R"(SELECT "FLegal" FROM "tblOcorrências" WHERE "Ocorrência" = ?)"),
                       {QStringLiteral("Isencao")})
                    .isNull());

    // Both rows have the same code and linhaDe returns the first match, so this opens the 5,00
    // row. The next call finds the remaining one, still numbered 02.
    abreLinha(QStringLiteral("014.99"));
    preenche(QString(), QStringLiteral("0"));
    EXPECT_EQ(linhas(), textos({u"02 014.99 3,00 *"})) << "the rows keep their numbers";
    EXPECT_EQ(ocorrencias(numero, QStringLiteral("014.99")), 1);
    abreLinha(QStringLiteral("014.99"));
    preenche(QString(), QStringLiteral("0"));
    EXPECT_TRUE(linhas().isEmpty()) << "the only row leaves the blank row";
    EXPECT_EQ(ocorrencias(numero, QStringLiteral("014.99")), 0);
}

} // namespace
} // namespace Dovrik::test

namespace Dovrik::test {
namespace {

class Editing : public ListaAberta {};

// The total counts the value being typed before it is stored: 10,00 + 5,00 makes 15,00. Emptying
// the box keeps that figure, and typing 7 replaces the 5 rather than adding to it, which gives
// 17,00.
TEST_F(Editing, EnterSavesTheValueAndAnEmptyBoxLeavesTheTotal)
{
    const auto numero = declaracao(QStringLiteral("03/2012"));
    ocorrencia(numero, QStringLiteral("002.10"), reais(10));
    abre(numero, QStringLiteral("002"));
    abreLinha(QStringLiteral("002.02"));
    QTest::keyClicks(caixaValor(), QStringLiteral("5"));
    EXPECT_EQ(lista->Total(), QStringLiteral("15,00")) << "the total follows the typing";
    QTest::keyClick(caixaValor(), Qt::Key_Backspace);
    EXPECT_EQ(lista->Total(), QStringLiteral("15,00")) << "an empty box moves nothing";
    QTest::keyClicks(caixaValor(), QStringLiteral("7"));
    EXPECT_EQ(lista->Total(), QStringLiteral("17,00"));
    QTest::keyClick(caixaValor(), Qt::Key_Return);
    EXPECT_FALSE(lista->txtValor().isVisible());
    EXPECT_EQ(ocorrencias(numero, QStringLiteral("002.02")), 1) << "Enter leaves the box, which saves it";
}

// A scroll would leave the editor over the wrong row, so it has to close, and closing must store
// the 3 like any other way of leaving.
TEST_F(Editing, ScrollingClosesTheOpenEditorAndKeepsItsValue)
{
    const auto numero = declaracao(QStringLiteral("03/2012"));
    abre(numero, QStringLiteral("002"));
    // 002.01 is refused for references after 04/2010, so under the declaration's own 03/2012 its
    // editor would not open.
    platform::Settings::write(platform::context::RefAtual, QStringLiteral("03/2010"));
    abreLinha(QStringLiteral("002.01"));
    QTest::keyClicks(caixaValor(), QStringLiteral("3"));
    lista->grade().setTopRow(3);
    EXPECT_FALSE(lista->txtValor().isVisible());
    EXPECT_EQ(ocorrencias(numero, QStringLiteral("002.01")), 1);
}

// The list starts with declaration 0, no group and own operations, so the rows it shows afterwards
// can come only from the three properties. Written back, they must match, with a Total of 2,00
// from the one stored value.
TEST_F(Editing, TheStoredPropertiesLoadTheListInTheirOrder)
{
    const auto numero = declaracao(QStringLiteral("03/2012"));
    ocorrencia(numero, QStringLiteral("007.02"), reais(2), false);
    abre(0, QString());
    lista->readProperties({{QStringLiteral("GrupoSubitem"), QStringLiteral("007")},
                           {QStringLiteral("OpPróprias"), false},
                           {QStringLiteral("NroQOR"), numero}});
    EXPECT_EQ(linhas(), textos({u"01 007.01 0,00", u"02 007.02 2,00 *"}));
    const QVariantMap guardadas = lista->writeProperties();
    EXPECT_EQ(guardadas.value(QStringLiteral("NroQOR")).toInt(), numero);
    EXPECT_EQ(guardadas.value(QStringLiteral("Total")).toString(), QStringLiteral("2,00"));
    EXPECT_FALSE(guardadas.value(QStringLiteral("OpPróprias")).toBool());
    EXPECT_EQ(guardadas.value(QStringLiteral("GrupoSubitem")).toString(), QStringLiteral("007"));
}

} // namespace
} // namespace Dovrik::test
