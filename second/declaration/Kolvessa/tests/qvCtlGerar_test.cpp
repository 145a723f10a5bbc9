/*
 * Tests the generating screen through real clicks, keys and focus changes: its four lists,
 * filters, sorting, focus order, editing, closing, and the refusal to generate with nothing
 * selected. The fixture stores seven declarations and then enters the screen, so each test starts
 * with loaded lists and the focus inside. Expected rows follow from those declarations, and
 * results are read from the widgets, the recorded dialogs, the emitted signals and the saved
 * settings.
 */
#include "platform/ContextKeys.h"
#include "platform/Settings.h"
#include "platform/testing/ClippedTexts.h"
#include "platform/ui/Ui.h"
#include "second/declaration/Kolvessa/tests/GerarTest.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

namespace Kolvessa::test {
namespace {

using platform::Icon;
namespace ctx = platform::context;

// Registrations whose default order (by their last character) differs from their companies' order.
const QString IeA = QStringLiteral("100.000.001.113");
// The last digits of the first three are 3, 1 and 2, so the default order is BETA, GAMA, ALFA,
// while the company names sort as ALFA, BETA, GAMA.
const QString IeB = QStringLiteral("100.000.002.111");
const QString IeC = QStringLiteral("100.000.003.112");
const QString IeSubstitutiva = QStringLiteral("100.000.004.114");
const QString IeColigida = QStringLiteral("100.000.005.115");
const QString IeNao = QStringLiteral("100.000.006.116");

class QvCtlGerarTest : public GerarTest {
protected:
    // The rows go in before entra(), because the lists are read on entry; a declaration added
    // later shows up after another entry from outside.
    QvCtlGerarTest()
    {
        nA = declaracao(IeA, QStringLiteral("ALFA"), 2002, 1, true);
        // The one declaration here with a generation date, hence the only row that counts as
        // generated when the filters are tested.
        nB = declaracao(IeB, QStringLiteral("BETA"), 2001, 1, true,
                        QDateTime(QDate(2002, 3, 4), QTime(5, 6, 7)));
        nC = declaracao(IeC, QStringLiteral("GAMA"), 2002, 1, true);
        declaracao(IeSubstitutiva, QStringLiteral("DELTA"), 2002, 2, true);
        declaracao(IeColigida, QStringLiteral("ÉPSILON"), 2002, 3, true);
        declaracao(IeNao, QStringLiteral("ZETA"), 2002, 2, false);
        declaracao(IeNao, QStringLiteral("ZETA"), 2001, 3, false);
        // Year and registration together pick just ZETA's type 3 row; by year alone BETA, also of
        // 2001, would lose its flag and move to the fourth tab.
        exec(QStringLiteral("UPDATE \"tblDeclaração\" SET \"Consistente\" = NULL WHERE \"Exercício\" = 2001 "
                            "AND \"IE\" = ?"),
             {IeNao});
        entra();
    }

    QCheckBox* geradas(int aba) const { return naAba<QCheckBox>(aba, "ChkGeradas"); }
    QCheckBox* naoGeradas(int aba) const { return naAba<QCheckBox>(aba, "ChkNãoGeradas"); }

    std::int32_t nA = 0, nB = 0, nC = 0;
};

TEST_F(QvCtlGerarTest, EachTabListsItsDeclarationsInTheDefaultOrder)
{
    // By the registration's last character: 1, 2, 3.
    EXPECT_EQ(coluna(1, 0), (QStringList{IeB, IeC, IeA}));
    EXPECT_EQ(coluna(1, 1), (QStringList{u"BETA"_qs, u"GAMA"_qs, u"ALFA"_qs}));
    EXPECT_EQ(coluna(1, 2), (QStringList{u"2001"_qs, u"2002"_qs, u"2002"_qs}));
    EXPECT_EQ(coluna(1, 3), (QStringList{u"04/03/2002 05:06:07"_qs, QString(), QString()}));
    // The numbers follow the same row order as the registrations, which shows that whole rows are
    // ordered and not single columns.
    EXPECT_EQ(coluna(1, 4), (QStringList{QString::number(nB), QString::number(nC), QString::number(nA)}));
    EXPECT_EQ(coluna(1, 5), (QStringList{u"1"_qs, u"1"_qs, u"1"_qs}));
    EXPECT_EQ(coluna(2, 0), QStringList{IeSubstitutiva});
    EXPECT_EQ(coluna(3, 0), QStringList{IeColigida});
    // Not consistent, of any type; a Null flag counts as not consistent.
    EXPECT_EQ(coluna(4, 5), (QStringList{u"2"_qs, u"3"_qs}));
    // One taxpayer gives two rows, since the list holds declarations and not taxpayers.
    EXPECT_EQ(coluna(4, 0), (QStringList{IeNao, IeNao}));
}

TEST_F(QvCtlGerarTest, FilterBoxesOfGeneratedAndNotGenerated)
{
    struct Caso {
        bool geradas;
        bool naoGeradas;
        QStringList lista;
    };
    // Both boxes start ticked, and each case differs from the one before in a single box, so each
    // needs one click; the last case returns to the starting state.
    const Caso casos[] = {
        {false, true, {IeC, IeA}},
        {false, false, {}},
        {true, false, {IeB}},
        {true, true, {IeB, IeC, IeA}},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(caso.geradas).arg(caso.naoGeradas).toStdString());
        // A click toggles, so it is sent only when the box is not yet as the case wants it.
        if (geradas(1)->isChecked() != caso.geradas) {
            QTest::mouseClick(geradas(1), Qt::LeftButton);
        }
        if (naoGeradas(1)->isChecked() != caso.naoGeradas) {
            QTest::mouseClick(naoGeradas(1), Qt::LeftButton);
        }
        EXPECT_EQ(coluna(1, 0), caso.lista);
        // Clicking a filter box hands the focus back to the year box.
        EXPECT_EQ(QApplication::focusWidget(), exercicio(1));
    }
    // Unticking both empties the substitutive and coligida lists too.
    for (const int aba : {2, 3}) {
        // Each tab has its own pair of boxes, still ticked here whatever was done on tab 1, so one
        // click on each unticks them.
        mudaAba(aba);
        QTest::mouseClick(geradas(aba), Qt::LeftButton);
        QTest::mouseClick(naoGeradas(aba), Qt::LeftButton);
        EXPECT_EQ(coluna(aba, 0), QStringList()) << aba;
    }
}

TEST_F(QvCtlGerarTest, EveryEntryFromOutsideResetsTheFiltersAndReadsTheListsAgain)
{
    // Leaves a changed filter behind, so that its reset on the next entry can be seen.
    QTest::mouseClick(geradas(1), Qt::LeftButton);
    EXPECT_EQ(coluna(1, 0), (QStringList{IeC, IeA}));
    const std::int32_t nova =
        declaracao(QStringLiteral("100.000.007.117"), QStringLiteral("ETA"), 2003, 2, true);

    // Inserting a row does not refresh an open screen by itself; the new declaration is of type 2
    // and so belongs to tab 2.
    EXPECT_FALSE(coluna(2, 4).contains(QString::number(nova)));
    // Leaving for the outside box and coming back is the entry that counts; moving between
    // controls inside the screen would not do.
    fora->setFocus();
    exercicio(1)->setFocus();
    EXPECT_TRUE(geradas(1)->isChecked());
    EXPECT_EQ(coluna(1, 0), (QStringList{IeB, IeC, IeA}));
    // Tab 2 was read again although the focus came back on tab 1: an entry reloads more than the
    // tab in view.
    EXPECT_TRUE(coluna(2, 4).contains(QString::number(nova)));
}

TEST_F(QvCtlGerarTest, FiscalYearTypedKeyByKeyNarrowsTheListAtEachKey)
{
    exercicio(1)->setFocus();
    // The year is matched whole, not by its beginning: 2, 20 and 200 find nothing, and 2002 finds
    // GAMA and ALFA.
    const QList<QStringList> esperadas{{}, {}, {}, {IeC, IeA}};
    for (int i = 0; i < 4; ++i) {
        QTest::keyClick(exercicio(1), "2002"[i]);
        EXPECT_EQ(coluna(1, 0), esperadas[i]) << i;
    }
    // The text goes from 2002 through 200 to 2001, which leaves BETA alone.
    QTest::keyClick(exercicio(1), Qt::Key_Backspace);
    QTest::keyClick(exercicio(1), '1');
    EXPECT_EQ(coluna(1, 0), QStringList{IeB});
    // An empty box means no year filter, not a year that matches nothing.
    exercicio(1)->clear();
    EXPECT_EQ(coluna(1, 0), (QStringList{IeB, IeC, IeA}));
}

TEST_F(QvCtlGerarTest, TabsOfOneRowAndTheTabOfTheNotConsistent)
{
    EXPECT_EQ(lista(1)->selectionMode(), QAbstractItemView::ExtendedSelection);
    for (const int aba : {2, 3, 4}) {
        EXPECT_EQ(lista(aba)->selectionMode(), QAbstractItemView::SingleSelection) << aba;
    }
    mudaAba(4);
    // naAba gives null when the tab's page has no such control, so null here proves the control is
    // absent from tab 4.
    EXPECT_EQ(naAba<QPushButton>(4, "butGerar"), nullptr);
    EXPECT_EQ(naAba<QCheckBox>(4, "ChkGeradas"), nullptr);
    EXPECT_EQ(naAba<QCheckBox>(4, "ChkNãoGeradas"), nullptr);
    EXPECT_NE(naAba<QPushButton>(4, "butEditar"), nullptr);
    // Zero width hides the generation date on the tab of the not consistent.
    EXPECT_EQ(lista(4)->columnWidth(3), 0);
    EXPECT_EQ(lista(4)->columnWidth(1), platform::twipsToPixels(7530));
    EXPECT_EQ(lista(1)->columnWidth(3), platform::twipsToPixels(1730));
    // The list is as wide as its first four columns: number and type lie beyond.
    for (const int aba : {1, 4}) {
        // Both sums come to 10220 twips: 1600 + 5800 + 1000 + 1730 + 90 on tab 1 and 1600 + 7530 +
        // 1000 + 0 + 90 on tab 4. The name column takes over the 1730 of the hidden date column,
        // so a change to one width needs the matching change in the other.
        EXPECT_EQ(lista(aba)->width(), platform::twipsToPixels(1600 + (aba == 4 ? 7530 : 5800) + 1000 +
                                                               (aba == 4 ? 0 : 1730) + 90));
        const QHeaderView* cabecalho = lista(aba)->header();
        EXPECT_GT(cabecalho->sectionPosition(4) + cabecalho->sectionSize(4), lista(aba)->viewport()->width())
            << aba;
        EXPECT_EQ(lista(aba)->headerItem()->text(4), QStringLiteral("Declaração"));
        EXPECT_EQ(lista(aba)->headerItem()->text(5), QStringLiteral("Tipo"));
    }
}

TEST_F(QvCtlGerarTest, EditingOpensTheOneSelectedDeclaration)
{
    QSignalSpy abre(tela, &qvCtlGerar::AbreDeclaracao);
    QPushButton* editar = naAba<QPushButton>(1, "butEditar");

    // Nothing selected: nothing at all.
    QTest::mouseClick(editar, Qt::LeftButton);
    EXPECT_EQ(abre.count(), 0);
    EXPECT_TRUE(dialogs.messages().isEmpty());

    seleciona(1, {IeA, IeB});
    QTest::mouseClick(editar, Qt::LeftButton);
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(dialogs.messages()[0].text,
              QStringLiteral("Selecione somente uma declaração a fim de editá-la!"));
    EXPECT_EQ(dialogs.messages()[0].icon, Icon::Information);
    EXPECT_EQ(dialogs.messages()[0].title, QStringLiteral("Atenção!"));
    EXPECT_EQ(abre.count(), 0);
    // A refused edit must leave the saved context untouched, not just keep the signal back.
    EXPECT_TRUE(platform::Settings::read(ctx::QvDeclaracaoAtual).isEmpty());

    // The context is all saved when the host hears of it.
    QStringList contexto;
    // The slot runs during the emit, so it reads the settings as a host would find them. The order
    // read is registration, year, number, reference, type, and the indexes used below depend on
    // it.
    QObject::connect(tela, &qvCtlGerar::AbreDeclaracao, tela, [&] {
        for (const platform::SettingKey& chave :
             {ctx::QvIEAtual, ctx::QvExercicioAtual, ctx::QvDeclaracaoAtual, ctx::QvReferenciaAtual,
              ctx::QvTipoAtual}) {
            contexto.append(platform::Settings::read(chave));
        }
    });
    // A value other than the expected 1, so the check below proves that the screen writes the
    // reference itself.
    platform::Settings::write(ctx::QvReferenciaAtual, QStringLiteral("7"));
    seleciona(1, {IeB});
    QTest::mouseClick(editar, Qt::LeftButton);
    EXPECT_EQ(abre.count(), 1);
    EXPECT_EQ(contexto, (QStringList{IeB, u"2001"_qs, QString::number(nB), u"1"_qs, u"1"_qs}));

    // A double click opens the row clicked, whatever else is selected.
    contexto.clear();
    seleciona(1, {IeA, IeB});
    // In the default order BETA, GAMA, ALFA, row 1 is GAMA, the row that seleciona left
    // unselected.
    QTreeWidgetItem* linhaC = lista(1)->topLevelItem(1);
    ASSERT_EQ(linhaC->text(0), IeC);
    const QRect celula = lista(1)->visualItemRect(linhaC);
    // Control keeps the other two rows selected; a plain click would clear them and the case would
    // shrink to a single selection.
    QTest::mouseClick(lista(1)->viewport(), Qt::LeftButton, Qt::ControlModifier, celula.center());
    QTest::mouseDClick(lista(1)->viewport(), Qt::LeftButton, Qt::ControlModifier, celula.center());
    // The spy counts from the start of the test: one signal from the button and one from the
    // double click.
    EXPECT_EQ(abre.count(), 2);
    EXPECT_EQ(contexto.value(2), QString::number(nC));

    mudaAba(4);
    contexto.clear();
    lista(4)->topLevelItem(0)->setSelected(true);
    QTest::mouseClick(naAba<QPushButton>(4, "butEditar"), Qt::LeftButton);
    // Index 4 is the type. The first row of tab 4 is ZETA's type 2 declaration, so the context
    // follows the row and not the tab's number.
    EXPECT_EQ(contexto.value(4), QStringLiteral("2"));
}

TEST_F(QvCtlGerarTest, TwoHeaderClicksSortThenRestoreTheDefaultOrder)
{
    QHeaderView* cabecalho = lista(1)->header();
    // Clicks 5 pixels inside the section's left edge at half the header's height, in viewport
    // coordinates, so the position holds when the header is scrolled.
    const auto clica = [&](int coluna) {
        QTest::mouseClick(cabecalho->viewport(), Qt::LeftButton, {},
                          QPoint(cabecalho->sectionViewportPosition(coluna) + 5, cabecalho->height() / 2));
    };
    clica(1);
    EXPECT_EQ(coluna(1, 1), (QStringList{u"ALFA"_qs, u"BETA"_qs, u"GAMA"_qs}));
    clica(1);
    EXPECT_EQ(coluna(1, 0), (QStringList{IeB, IeC, IeA}));
    // The toggle is the control's: a click on another column after a sort restores too.
    clica(2);
    EXPECT_EQ(coluna(1, 2), (QStringList{u"2001"_qs, u"2002"_qs, u"2002"_qs}));
    // This is the fourth click: sorts and restores alternate whatever the column, so it restores,
    // and the next click on the same column sorts by registration.
    clica(0);
    EXPECT_EQ(coluna(1, 0), (QStringList{IeB, IeC, IeA}));
    clica(0);
    EXPECT_EQ(coluna(1, 0), (QStringList{IeA, IeB, IeC}));
    // The widget's own sorting must stay off, or it would reorder the rows and the default order
    // could not be kept.
    EXPECT_FALSE(lista(1)->isSortingEnabled());
}

TEST_F(QvCtlGerarTest, EnterMovesOnAndTheTabKeyCyclesInsideTheTab)
{
    exercicio(1)->setFocus();
    QTest::keyClick(exercicio(1), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), geradas(1));
    // Key_Enter is the keypad's key and Key_Return the main one; both have to move the focus on.
    QTest::keyClick(geradas(1), Qt::Key_Enter);
    EXPECT_EQ(QApplication::focusWidget(), naoGeradas(1));
    const QList<const char*> ordem{"LV", "butGerar", "butEditar", "butFechar"};
    // The Tab key carries on from where Enter stopped, so the two keys share one order.
    for (const char* nome : ordem) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget()->objectName(), QString::fromLatin1(nome));
    }
    // Past "Fechar" the focus comes back to the fiscal-year box.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), exercicio(1));

    // On tab 4: box, list, "Editar", "Fechar", and round.
    mudaAba(4);
    // Changing tabs puts the focus in the new tab's year box.
    EXPECT_EQ(QApplication::focusWidget(), exercicio(4));
    // Return moves on from the buttons too, instead of pressing them.
    for (const char* nome : {"LV", "butEditar", "butFechar", "txtExercicio"}) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget()->objectName(), QString::fromLatin1(nome));
    }
    // The name alone would also fit the year box of another tab, so the widget itself is compared.
    EXPECT_EQ(QApplication::focusWidget(), exercicio(4));
}

TEST_F(QvCtlGerarTest, AHostLaidOutOnTheSmallestScreenShowsTheWholeScreen)
{
    // The host window took its size from its layout, which a screen of 800x600 would have cut to two
    // thirds of its width.
    EXPECT_GE(tela->width(), platform::twipsToPixels(10395));
    EXPECT_GE(tela->height(), platform::twipsToPixels(5475));
    // The frame counts too, since the whole window has to fit in the 800 pixels.
    EXPECT_LE(janela.frameGeometry().width(), 800);
    for (int aba = 1; aba <= 4; ++aba) {
        mudaAba(aba);
        // Joined into one string so that a failure prints the clipped texts themselves; each tab
        // is brought to the front before it is examined.
        EXPECT_EQ(platform::test::clippedTexts(janela).join(u'\n').toStdString(), "") << aba;
    }
}

TEST_F(QvCtlGerarTest, CloseAsksTheHost)
{
    QSignalSpy fecha(tela, &qvCtlGerar::Fechar);
    // The screen only emits Fechar and leaves the closing to its host, so it is still usable for
    // the second tab.
    for (const int aba : {1, 4}) {
        mudaAba(aba);
        QTest::mouseClick(naAba<QPushButton>(aba, "butFechar"), Qt::LeftButton);
    }
    EXPECT_EQ(fecha.count(), 2);
}

TEST_F(QvCtlGerarTest, GeneratingWithNothingSelectedChangesNothing)
{
    gera(1);
    // Fatal on purpose: the lines below index the first message and cannot run without it.
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(dialogs.messages()[0].text,
              QStringLiteral("Não foi selecionado nenhuma declaração para realizar esta operação!"));
    EXPECT_EQ(dialogs.messages()[0].icon, Icon::Critical);
    EXPECT_EQ(dialogs.messages()[0].title, QStringLiteral("Atenção!"));
    // The selection is checked before any output folder is made, so a refusal leaves nothing on
    // disk.
    EXPECT_FALSE(QDir(pasta(QStringLiteral("LogNorm"))).exists());
    EXPECT_FALSE(QDir(pasta(QStringLiteral("TNormal"))).exists());
    // An entry appears as soon as a writer gets its first record, so an empty list means that no
    // file was begun.
    EXPECT_TRUE(gravados.isEmpty());
}

} // namespace
} // namespace Kolvessa::test
