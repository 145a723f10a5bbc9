/*
 * Drives the selection and deletion dialogs with simulated clicks and keys against stored
 * declarations. A test inserts its rows, opens a dialog through abre, acts on it, and then checks
 * three places: the shared state as RefInterface shows it, the context settings, and the tables.
 * The dialogs get no reference to the test's RefInterface; both sides meet in the process-wide
 * current declaration.
 */
#include "platform/ContextKeys.h"
#include "platform/Settings.h"
#include "platform/ui/Ui.h"
#include "utility/deletion/msgApaga.h"
#include "utility/reference/RefInterface.h"
#include "utility/reference/frmtbl_ExcluiReferencia.h"
#include "utility/reference/frmtbl_SelecionaReferencia.h"
#include "utility/reference/tests/ReferenceFixture.h"

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

namespace Wolvane::test {
namespace {

using platform::Value;

// The selection and deletion dialogs of the current taxpayer, shown and clicked as a user would.
class ListaReferenciasTest : public ReferenceFixture {
protected:
    // The dialogs list the declarations of the current taxpayer, so one is set before a test body
    // runs.
    ListaReferenciasTest() { ref.setIE(texto(Ie)); }

    // A new dialog is built per call, so whatever carries over from one to the next, such as the
    // state of the sorting, is kept outside the dialog.
    template <typename D> std::unique_ptr<D> abre()
    {
        auto dialogo = std::make_unique<D>();
        mostra(*dialogo);
        return dialogo;
    }
    static QTreeWidget* lista(const QDialog& d) { return filho<QTreeWidget>(d, QStringLiteral("ListView1")); }
    // Reads one column from top to bottom as displayed: 0 is the month, 1 the regime and 2 the
    // type.
    static QStringList linhas(const QDialog& d, int coluna = 0)
    {
        QStringList textos;
        for (int i = 0; i < lista(d)->topLevelItemCount(); ++i) {
            textos << lista(d)->topLevelItem(i)->text(coluna);
        }
        return textos;
    }
    static void clicaCabecalho(const QDialog& d, int coluna)
    {
        QHeaderView* cabecalho = lista(d)->header();
        // Header clicks must go to the viewport, which is the widget that receives the mouse. The
        // point lies 10 pixels inside the section, away from its left border, where a drag would
        // resize a column.
        QTest::mouseClick(cabecalho->viewport(), Qt::LeftButton, {},
                          QPoint(cabecalho->sectionViewportPosition(coluna) + 10, cabecalho->height() / 2));
    }
    static void clicaItem(const QDialog& d, int linha)
    {
        QTreeWidget* l = lista(d);
        // The rectangle is in viewport coordinates, so the row has to be scrolled into view for
        // the click to hit it.
        QTest::mouseClick(l->viewport(), Qt::LeftButton, {},
                          l->visualItemRect(l->topLevelItem(linha)).center());
    }
    static void clica(const QDialog& d, const char* botao)
    {
        QTest::mouseClick(filho<QPushButton>(d, QString::fromLatin1(botao)), Qt::LeftButton);
    }

    RefInterface ref;
};

// Sorting depends on the count of header clicks: the first sorts by its column, the second
// restores the months, the third sorts again. Cancelling after the third leaves the state sorted,
// so in the next dialog the fourth click restores and the fifth sorts.
TEST_F(ListaReferenciasTest, ListsByMonthSortsByAColumnOnceAndGoesBack)
{
    // The months go in as 03, 01, 02, so a list in order of insertion would fail. The regimes and
    // types differ per row, which gives the later sorts a distinct result for each column.
    declaracao(texto(Ie), QStringLiteral("03/2009"), QStringLiteral("01"), 1);
    declaracao(texto(Ie), QStringLiteral("01/2009"), QStringLiteral("04"), 2);
    declaracao(texto(Ie), QStringLiteral("02/2009"), QStringLiteral("03"), 3);
    // A row of another taxpayer, which must not show up in the list.
    declaracao(texto(IeOito), QStringLiteral("02/2012"));
    const auto dialogo = abre<frmtbl_SelecionaReferencia>();
    EXPECT_EQ(dialogo->windowTitle(), QStringLiteral("Seleção de Referência"));
    EXPECT_EQ(filho<QLabel>(*dialogo, QStringLiteral("Label1"))->text(),
              QStringLiteral("Selecione uma Referência para abrir:"));
    const QStringList porMes{QStringLiteral("01/2009"), QStringLiteral("02/2009"), QStringLiteral("03/2009")};
    EXPECT_EQ(linhas(*dialogo), porMes);
    EXPECT_EQ(linhas(*dialogo, 1), (QStringList{QStringLiteral("Vardeno-ST"), QStringLiteral("DISPENSADO"),
                                                QStringLiteral("RPA")}));
    EXPECT_EQ(linhas(*dialogo, 2), (QStringList{QStringLiteral("Substitutiva"), QStringLiteral("Coligida"),
                                                QStringLiteral("Normal")}));
    EXPECT_EQ(lista(*dialogo)->currentItem(), lista(*dialogo)->topLevelItem(0));

    clicaCabecalho(*dialogo, 2);
    EXPECT_EQ(linhas(*dialogo, 2), (QStringList{QStringLiteral("Coligida"), QStringLiteral("Normal"),
                                                QStringLiteral("Substitutiva")}));
    // This click falls on another column than the first, which shows that the restoring does not
    // depend on clicking the same heading twice.
    clicaCabecalho(*dialogo, 1);
    EXPECT_EQ(linhas(*dialogo), porMes) << "the second click restores the order by month";
    clicaCabecalho(*dialogo, 1);
    EXPECT_EQ(linhas(*dialogo, 1), (QStringList{QStringLiteral("DISPENSADO"), QStringLiteral("RPA"),
                                                QStringLiteral("Vardeno-ST")}));
    clica(*dialogo, "cmdCancelar");

    // The dialog remembers its last click: the next one's first click goes back to the order by month.
    const auto outro = abre<frmtbl_SelecionaReferencia>();
    clicaCabecalho(*outro, 2);
    EXPECT_EQ(linhas(*outro), porMes);
    clicaCabecalho(*outro, 2);
    EXPECT_EQ(linhas(*outro, 2), (QStringList{QStringLiteral("Coligida"), QStringLiteral("Normal"),
                                              QStringLiteral("Substitutiva")}));
}

// The text in brackets runs from the declaration's initial month to the end of its semester:
// 08/2000 gives AGO, and October lies in the second half-year, which ends in DEZ. The month
// outside RES has no such addition.
TEST_F(ListaReferenciasTest, ARESDeclarationCarriesItsSemesterIntoTheContext)
{
    declaracao(texto(Ie), QStringLiteral("07/2000"));
    const auto res =
        declaracao(texto(Ie), QStringLiteral("10/2000"), QStringLiteral("02"), 1, QStringLiteral("08/2000"));
    // Both settings start at "1", so that the "0" found at the end proves that the selection wrote
    // them.
    platform::Settings::write(platform::context::PaintEntrada, QStringLiteral("1"));
    platform::Settings::write(platform::context::PaintSaida, QStringLiteral("1"));
    const auto dialogo = abre<frmtbl_SelecionaReferencia>();
    EXPECT_EQ(linhas(*dialogo),
              (QStringList{QStringLiteral("07/2000"), QStringLiteral("10/2000    (AGO/DEZ)")}));
    clicaItem(*dialogo, 1);
    clica(*dialogo, "cmdOK");

    EXPECT_FALSE(dialogo->isVisible());
    EXPECT_EQ(ref.Cancelado(), Value(false));
    // The right row was loaded although the text handed to the fetch carried the semester after
    // the month.
    EXPECT_EQ(ref.NroQOR().toLong(), res);
    EXPECT_EQ(ref.Ref2(), Value(QStringLiteral("08/2000")));
    EXPECT_EQ(platform::Settings::read(platform::context::RefAtual), QStringLiteral("10/2000    (AGO/DEZ)"));
    EXPECT_EQ(platform::Settings::read(platform::context::RegTribAtual), QStringLiteral("02"));
    EXPECT_EQ(platform::Settings::read(platform::context::PaintEntrada), QStringLiteral("0"));
    EXPECT_EQ(platform::Settings::read(platform::context::PaintSaida), QStringLiteral("0"));
}

// The first half picks a row and then cancels, the second picks by double click. A single click
// must therefore change nothing that outlives the dialog.
TEST_F(ListaReferenciasTest, ADoubleClickChoosesAsOKAndCancelWritesNothing)
{
    const auto primeira = declaracao(texto(Ie), QStringLiteral("07/2000"));
    declaracao(texto(Ie), QStringLiteral("08/2000"));
    // No stored declaration has this month, so a write by the cancelled dialog would be noticed.
    platform::Settings::write(platform::context::RefAtual, QStringLiteral("01/1999"));
    const auto cancelado = abre<frmtbl_SelecionaReferencia>();
    clicaItem(*cancelado, 1);
    clica(*cancelado, "cmdCancelar");
    EXPECT_EQ(ref.Cancelado(), Value(true));
    EXPECT_EQ(ref.NroQOR().toLong(), 0);
    EXPECT_EQ(platform::Settings::read(platform::context::RefAtual), QStringLiteral("01/1999"));

    const auto dialogo = abre<frmtbl_SelecionaReferencia>();
    QTreeWidget* l = lista(*dialogo);
    // A double click reaches the list as a click and then the double click.
    const QPoint centro = l->visualItemRect(l->topLevelItem(0)).center();
    QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, centro);
    QTest::mouseDClick(l->viewport(), Qt::LeftButton, {}, centro);
    EXPECT_FALSE(dialogo->isVisible());
    EXPECT_EQ(ref.NroQOR().toLong(), primeira);
    EXPECT_EQ(ref.Cancelado(), Value(false));
    EXPECT_EQ(platform::Settings::read(platform::context::RefAtual), QStringLiteral("07/2000"));
}

// The list opens on its first row, so Down reaches the second, 08/2000. The first Enter just moves
// the focus to OK and the second one presses it.
TEST_F(ListaReferenciasTest, EnterMovesOnFromTheListAndPressesTheButtonThatHasTheFocus)
{
    declaracao(texto(Ie), QStringLiteral("07/2000"));
    const auto segunda = declaracao(texto(Ie), QStringLiteral("08/2000"));
    const auto dialogo = abre<frmtbl_SelecionaReferencia>();
    lista(*dialogo)->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(lista(*dialogo), Qt::Key_Down);
    QTest::keyClick(lista(*dialogo), Qt::Key_Return);
    EXPECT_TRUE(dialogo->isVisible()) << "Enter in the list is no OK";
    // An assertion that stops the test, because the next key goes to whichever widget has the
    // focus.
    ASSERT_EQ(QApplication::focusWidget(), filho<QPushButton>(*dialogo, QStringLiteral("cmdOK")));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_FALSE(dialogo->isVisible());
    EXPECT_EQ(ref.NroQOR().toLong(), segunda);
    EXPECT_EQ(ref.Cancelado(), Value(false));
}

// Twelve rows fit without a scroll bar, and the list is 90 twips wider than its columns. With the
// thirteenth row the margin becomes 310 twips, which leaves 220 more for the bar.
TEST_F(ListaReferenciasTest, TheListWidensForAScrollBarFromThirteenRows)
{
    for (int mes = 1; mes <= 12; ++mes) {
        // The month is padded to two digits, so 1 gives "01/2009".
        declaracao(texto(Ie), QStringLiteral("%1/2009").arg(mes, 2, 10, QLatin1Char('0')));
    }
    // The columns are 1800, 1450 and 1000 twips wide, or wider where a heading or a cell needs it.
    const auto colunas = [](const QTreeWidget& l) {
        return l.columnWidth(0) + l.columnWidth(1) + l.columnWidth(2);
    };
    const auto doze = abre<frmtbl_SelecionaReferencia>();
    // The expected width is the sum of the columns as they came out, since the middle one may grow
    // with the font.
    EXPECT_EQ(lista(*doze)->width(), colunas(*lista(*doze)) + platform::twipsToPixels(90));
    EXPECT_EQ(lista(*doze)->columnWidth(0), platform::twipsToPixels(1800));
    EXPECT_GE(lista(*doze)->columnWidth(1), platform::twipsToPixels(1450));
    EXPECT_GE(lista(*doze)->columnWidth(1), lista(*doze)->header()->sectionSizeHint(1));
    EXPECT_EQ(lista(*doze)->columnWidth(2), platform::twipsToPixels(1000));
    EXPECT_EQ(lista(*doze)->headerItem()->text(1), QStringLiteral("Regime Tributário"));
    declaracao(texto(Ie), QStringLiteral("01/2010"));
    // The thirteen rows are opened in the deletion dialog, which shows that the rule belongs to
    // the list that both dialogs share.
    const auto treze = abre<frmtbl_ExcluiReferencia>();
    EXPECT_EQ(lista(*treze)->topLevelItemCount(), 13);
    EXPECT_EQ(lista(*treze)->width(), colunas(*lista(*treze)) + platform::twipsToPixels(310));
}

// OK is pressed without a click on the list. The warning must appear, the dialog must stay open
// and the row must survive.
TEST_F(ListaReferenciasTest, DeletionNeedsAChosenItem)
{
    declaracao(texto(Ie), QStringLiteral("07/2000"));
    const auto dialogo = abre<frmtbl_ExcluiReferencia>();
    EXPECT_EQ(dialogo->windowTitle(), QStringLiteral("Exclusão de Referência"));
    EXPECT_EQ(filho<QLabel>(*dialogo, QStringLiteral("Label1"))->text(),
              QStringLiteral("Selecione uma Referência para exclui-la:"));
    clica(*dialogo, "cmdOK");
    // Stops the test when no message came, as front() on an empty list is undefined.
    ASSERT_EQ(dialogs.messages().size(), 1);
    const auto aviso = dialogs.messages().front();
    EXPECT_EQ(aviso.text, QStringLiteral("Você deve selecionar uma referência"));
    EXPECT_EQ(aviso.title, QStringLiteral("Atenção"));
    EXPECT_EQ(aviso.icon, platform::Icon::None);
    EXPECT_EQ(aviso.buttons, platform::Buttons::Ok);
    EXPECT_TRUE(dialogo->isVisible());
    EXPECT_EQ(declaracoes(), 1);
    clica(*dialogo, "cmdCancelar");
    EXPECT_EQ(ref.Cancelado(), Value(true));
}

// The target is the later of two declarations, so it is row 1, and the one left over shows that
// the deletion took no more than the picked row.
TEST_F(ListaReferenciasTest, DeletionNamesTheDependentsAndTakesThemAlong)
{
    declaracao(texto(Ie), QStringLiteral("07/2000"));
    const auto alvo = declaracao(texto(Ie), QStringLiteral("09/2001"));
    // Two detail rows hang on the target by its number; they must be named in the question and be
    // gone after it.
    exec(QStringLiteral(R"(INSERT INTO "tblDetalhesCFOPs" ("NroQOR", "CFOP") VALUES (?, ?))"),
         {alvo, QStringLiteral("1.102")});
    exec(QStringLiteral(R"(INSERT INTO "tblDetalhesCFOPs" ("NroQOR", "CFOP") VALUES (?, ?))"),
         {alvo, QStringLiteral("5.102")});
    // The expected list of dependents is taken from the same call that the dialog makes, and
    // before the deletion, while the detail rows still exist.
    const QString dependentes = Jorvantel::msgApaga().msgApagaReferência(alvo);
    ASSERT_FALSE(dependentes.isEmpty());

    const auto dialogo = abre<frmtbl_ExcluiReferencia>();
    clicaItem(*dialogo, 1);
    // The answer is queued before the click, because the question is asked and answered while the
    // click is being handled.
    dialogs.answerNext(platform::Answer::Ok);
    clica(*dialogo, "cmdOK");
    ASSERT_EQ(dialogs.messages().size(), 1);
    const auto pergunta = dialogs.messages().front();
    EXPECT_EQ(pergunta.text,
              QStringLiteral("A Exclusão desta Referência implicará na exclusão automática de todas "
                             "as informações a ela associadas:\r\n\r\n") +
                  dependentes +
                  QStringLiteral("\r\n\r\nDeseja realmente excluir esta Referência?\r\n\r\n"
                                 "Inscrição Estadual: 110042490114\r\nReferência: 09/2001"));
    EXPECT_EQ(pergunta.title, QStringLiteral("Atenção!"));
    EXPECT_EQ(pergunta.icon, platform::Icon::Critical);
    EXPECT_EQ(pergunta.buttons, platform::Buttons::OkCancel);
    EXPECT_EQ(pergunta.defaultButton, 2);
    EXPECT_FALSE(dialogo->isVisible());
    EXPECT_EQ(ref.Cancelado(), Value(false));
    EXPECT_EQ(declaracoes(), 1);
    EXPECT_EQ(valor(QStringLiteral(R"(SELECT count(*) FROM "tblDetalhesCFOPs")")).toLong(), 0);
    EXPECT_EQ(ref.NroQOR().toLong(), 0);
}

// A refused deletion closes the dialog, keeps the row and still empties the shared record.
TEST_F(ListaReferenciasTest, ACancelledDeletionKeepsTheRowAndLeavesNoneCurrent)
{
    const auto alvo = declaracao(texto(Ie), QStringLiteral("07/2000"));
    // The declaration is loaded beforehand, so the 0 at the end shows that the dialog cleared it
    // and not that nothing had been current.
    ref.SelecionarRefLote(texto(Ie), QStringLiteral("07/2000"));
    ASSERT_EQ(ref.NroQOR().toLong(), alvo);
    const auto dialogo = abre<frmtbl_ExcluiReferencia>();
    clicaItem(*dialogo, 0);
    clica(*dialogo, "cmdOK"); // the question's default answer is Cancel
    ASSERT_EQ(dialogs.messages().size(), 1);
    // Nothing hangs on this declaration, so the text is the bare question without the warning
    // about dependent data.
    EXPECT_EQ(dialogs.messages().front().text,
              QStringLiteral("Deseja realmente excluir esta Referência?\r\n\r\n"
                             "Inscrição Estadual: 110042490114\r\n"
                             "Referência: 07/2000"));
    EXPECT_FALSE(dialogo->isVisible());
    EXPECT_EQ(ref.Cancelado(), Value(true));
    EXPECT_EQ(declaracoes(), 1);
    EXPECT_EQ(ref.NroQOR().toLong(), 0);
}

} // namespace
} // namespace Wolvane::test
