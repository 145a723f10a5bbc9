/*
 * Drives the transmission window with real key presses and mouse clicks, then checks its lists,
 * signals, messages and stored results. The fixture writes the declarations, shows the window and
 * keeps their numbers, by which the rows are recognised. Tabs, month box and check boxes all act
 * on what the lists show, so steps within a test build on the state left by the earlier ones. A
 * derived fixture adds declarations that are not consistent and runs the consistency check on
 * selected rows, with message boxes answered by script.
 */
#include "controls/Calvetro/ctl_MASK.h"
#include "platform/ContextKeys.h"
#include "platform/Settings.h"
#include "platform/Value.h"
#include "platform/db/Database.h"
#include "platform/db/FieldDef.h"
#include "platform/testing/ClippedTexts.h"
#include "platform/testing/Windows.h"
#include "transmit/Nestrel/ListaDeclaracoes.h"
#include "transmit/Nestrel/ctl_Transmissao.h"
#include "transmit/Nestrel/tests/TransmissaoFixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QHeaderView>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using Nestrel::ctl_Transmissao;
using Nestrel::ListaDeclaracoes;
using platform::Value;

using Nestrel::test::Gerada;

// The window shown as its host shows it, on a file with declarations of two months of every kind.
class TransmissionWindow : public Nestrel::test::TransmissaoFixture {
protected:
    // The window is a member, so it is built before this body inserts anything. The declarations
    // must be in the file before activate shows it, because the tests expect the lists to be
    // filled from then on.
    TransmissionWindow()
    {
        maio = numero(declaracao(1, QStringLiteral("05/2003"), true, Gerada));
        junho = numero(declaracao(1, QStringLiteral("06/2003"), true));
        res = numero(declaracao(1, QStringLiteral("06/2003"), true, Value::null(), QStringLiteral("02"),
                                QStringLiteral("01/2003")));
        substitutiva = numero(declaracao(2, QStringLiteral("05/2003"), true));
        platform::test::activate(&janela);
    }

    // Types into the widget that has the focus, as the user does.
    static void digita(const QString& texto) { QTest::keyClicks(QApplication::focusWidget(), texto); }

    static void clica(QWidget* alvo) { QTest::mouseClick(alvo, Qt::LeftButton); }

    // Clicks the middle of the tab, as the user would, in the tab bar's own coordinates. A failed
    // assertion leaves this helper but does not stop the test that called it.
    void abreAba(int aba)
    {
        QTabBar* abas = janela.SSTab1->tabBar();
        QTest::mouseClick(abas, Qt::LeftButton, {}, abas->tabRect(aba).center());
        ASSERT_EQ(janela.SSTab1->currentIndex(), aba);
    }

    // Selects the rows of the list with the mouse: the first with a click, the others with Ctrl.
    static void seleciona(ListaDeclaracoes* lista, const QList<int>& linhas)
    {
        // The first click has no modifier and so drops any earlier selection; the later ones hold
        // Ctrl and add to it. Thus {0, 2} followed by {2} leaves row 2 alone selected.
        Qt::KeyboardModifiers teclas = Qt::NoModifier;
        for (int linha : linhas) {
            const QRect lugar = lista->visualItemRect(lista->topLevelItem(linha));
            QTest::mouseClick(lista->viewport(), Qt::LeftButton, teclas, lugar.center());
            teclas = Qt::ControlModifier;
        }
    }

    ctl_Transmissao janela;
    // Kept as texts, the form in which numeros returns the rows.
    QString maio, junho, res, substitutiva;
};

TEST_F(TransmissionWindow, OpensOnTheNormalTabWithEveryBoxCheckedAndEveryMonth)
{
    EXPECT_EQ(janela.SSTab1->currentIndex(), ctl_Transmissao::AbaNormais);
    EXPECT_TRUE(janela.txtRef->hasFocus());
    for (QCheckBox* caixa :
         {janela.ChkTransmitidas, janela.ChkNãoTransmitidas, janela.ChkGeradas, janela.ChkNãoGeradas,
          janela.ChkGeradasColigidas, janela.ChkNãoGeradasColigidas}) {
        EXPECT_TRUE(caixa->isChecked()) << caixa->objectName().toStdString();
    }
    EXPECT_EQ(numeros(*janela.ListViewTransmissão), (QStringList{maio, junho, res}));
    EXPECT_EQ(numeros(*janela.ListViewSubstitutivas), QStringList{substitutiva});
    EXPECT_TRUE(janela.VerificaConsis->isEnabled());
    // A tab widget shows one page at a time, so the search for cut-off texts is repeated with each
    // page in front.
    for (int aba = 0; aba < ctl_Transmissao::Abas; ++aba) {
        janela.SSTab1->setCurrentIndex(aba);
        const QStringList cortados = platform::test::clippedTexts(janela);
        EXPECT_TRUE(cortados.isEmpty()) << cortados.join(u'\n').toStdString();
    }
}

TEST_F(TransmissionWindow, ASecondSetUpChecksTheBoxesAgainAndAddsNoColumn)
{
    // This box belongs to the substitutive list, whose one declaration is not generated:
    // unchecking it empties that list at once, without its tab being opened.
    clica(janela.ChkNãoGeradas);
    ASSERT_FALSE(janela.ChkNãoGeradas->isChecked());
    EXPECT_EQ(numeros(*janela.ListViewSubstitutivas), QStringList{});
    // Setting up again must restore the box and refill the list, while the columns stay at five
    // instead of doubling.
    janela.Inicializa();
    EXPECT_TRUE(janela.ChkNãoGeradas->isChecked());
    EXPECT_EQ(numeros(*janela.ListViewSubstitutivas), QStringList{substitutiva});
    EXPECT_EQ(janela.ListViewTransmissão->columnCount(), 5);
    EXPECT_EQ(janela.ListViewInconsistentes->columnCount(), 5);
}

TEST_F(TransmissionWindow, AMonthFiltersAtItsSixthDigitAndAnImpossibleOneChangesNothing)
{
    // Five digits are not yet a month, so nothing is filtered. The sixth completes 05/2003, fills
    // the list with that month and moves the focus to it.
    digita(QStringLiteral("05200"));
    EXPECT_EQ(numeros(*janela.ListViewTransmissão), (QStringList{maio, junho, res}));
    digita(QStringLiteral("3"));
    EXPECT_EQ(numeros(*janela.ListViewTransmissão), QStringList{maio});
    EXPECT_TRUE(janela.ListViewTransmissão->hasFocus());

    // The completed month took the focus away, and digita types into whatever has it, so the box
    // needs the focus back first.
    janela.txtRef->setFocus(Qt::MouseFocusReason);
    // Month 13 does not exist: the rows and the filter both stay at May 2003.
    digita(QStringLiteral("132003"));
    EXPECT_EQ(numeros(*janela.ListViewTransmissão), QStringList{maio});
    EXPECT_EQ(janela.ListViewTransmissão->filtro(), QDate(2003, 5, 20));
    // Nor does an incomplete one left in the box.
    janela.txtRef->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Delete);
    digita(QStringLiteral("0620"));
    // Leaving the box is the other moment at which its month is taken up. With four digits it is
    // incomplete, so the May filter remains.
    janela.ListViewTransmissão->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(numeros(*janela.ListViewTransmissão), QStringList{maio});
    EXPECT_EQ(janela.ListViewTransmissão->filtro(), QDate(2003, 5, 20));
    // Coming back to the tab refills with the month in force, not with the impossible one.
    abreAba(ctl_Transmissao::AbaSubstitutivas);
    abreAba(ctl_Transmissao::AbaNormais);
    EXPECT_EQ(numeros(*janela.ListViewTransmissão), QStringList{maio});

    // Emptied and left, the box lists every month again.
    janela.txtRef->setFocus(Qt::MouseFocusReason);
    // An empty box, unlike an incomplete one, is a valid answer and means no filter.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Delete);
    janela.ListViewTransmissão->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(numeros(*janela.ListViewTransmissão), (QStringList{maio, junho, res}));
    // None of the refused months brought up a message.
    EXPECT_TRUE(dialogs.messages().isEmpty());
}

TEST_F(TransmissionWindow, ABoxClickListsEveryMonthUntilTheMonthBoxIsLeft)
{
    digita(QStringLiteral("062003"));
    ASSERT_EQ(numeros(*janela.ListViewTransmissão), (QStringList{junho, res}));
    clica(janela.ChkTransmitidas); // generated ones out
    // The rows are the same with or without the June filter, since both declarations that are not
    // generated are of June. The last box click is the one that tells the two apart.
    EXPECT_EQ(numeros(*janela.ListViewTransmissão), (QStringList{junho, res}));
    clica(janela.ChkNãoTransmitidas); // not generated ones out too: nothing left
    EXPECT_EQ(numeros(*janela.ListViewTransmissão), QStringList{});
    clica(janela.ChkTransmitidas); // only the generated one, of every month
    // The May declaration appears while the month box still reads 06/2003: the click has refilled
    // the list without the filter.
    EXPECT_EQ(numeros(*janela.ListViewTransmissão), QStringList{maio});
    EXPECT_TRUE(janela.txtRef->hasFocus());
    EXPECT_EQ(janela.txtRef->Text(), QStringLiteral("06/2003"));
    // Leaving the box puts June in force again. With only generated declarations allowed and the
    // one of them being of May, nothing is left.
    janela.ListViewTransmissão->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(numeros(*janela.ListViewTransmissão), QStringList{});
}

TEST_F(TransmissionWindow, EditOpensExactlyOneRow)
{
    QSignalSpy abre(&janela, &ctl_Transmissao::AbreQOR);
    // Rows 0 and 2 are the May declaration and the half-yearly one. Two selected rows bring a
    // message and no signal.
    seleciona(janela.ListViewTransmissão, {0, 2});
    clica(janela.EditaNormais);
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(dialogs.messages()[0].text, QStringLiteral("Selecione somente uma QOR a fim de editá-la!"));
    EXPECT_EQ(dialogs.messages()[0].title, QStringLiteral("Atenção!"));
    EXPECT_EQ(dialogs.messages()[0].icon, platform::Icon::Information);
    EXPECT_EQ(abre.count(), 0);

    seleciona(janela.ListViewTransmissão, {2});
    clica(janela.EditaNormais);
    ASSERT_EQ(abre.count(), 1);
    // The signal names the declaration by IE and reference text, the latter with the half-year as
    // the row shows it, not by number.
    EXPECT_EQ(abre[0][0].toString(), ie());
    EXPECT_EQ(abre[0][1].toString(), QStringLiteral("06/2003 (JAN/JUN)"));

    // Another tab's "Editar" works on its own list: none selected there, nothing opens.
    abreAba(ctl_Transmissao::AbaSubstitutivas);
    clica(janela.cmdEditaSubstitutivas);
    EXPECT_EQ(abre.count(), 1);

    // A double click opens the row clicked.
    QTreeWidgetItem* linha = janela.ListViewSubstitutivas->topLevelItem(0);
    ASSERT_NE(linha, nullptr);
    // A double click reaches the list as a click and then the double click.
    const QPoint centro = janela.ListViewSubstitutivas->visualItemRect(linha).center();
    QTest::mouseClick(janela.ListViewSubstitutivas->viewport(), Qt::LeftButton, {}, centro);
    QTest::mouseDClick(janela.ListViewSubstitutivas->viewport(), Qt::LeftButton, {}, centro);
    // The count rises by one for the whole gesture, so the single click that precedes the double
    // click opens nothing.
    ASSERT_EQ(abre.count(), 2);
    EXPECT_EQ(abre[1][1].toString(), QStringLiteral("05/2003"));
}

TEST_F(TransmissionWindow, TheButtonsRaiseTheirEvents)
{
    QSignalSpy fechar(&janela, &ctl_Transmissao::Fechar);
    QSignalSpy verificar(&janela, &ctl_Transmissao::VeficaConsistencia);
    // Ordered by the index of the close buttons: ButFechar[2] is on the not-consistent tab and
    // ButFechar[3] on the coligidas one. Changing either order alone would click a button on a
    // page that is not in front.
    const int abaDoFechar[] = {ctl_Transmissao::AbaNormais, ctl_Transmissao::AbaSubstitutivas,
                               ctl_Transmissao::AbaInconsistentes, ctl_Transmissao::AbaColigidas};
    for (int indice = 0; indice < 4; ++indice) {
        abreAba(abaDoFechar[indice]);
        clica(janela.ButFechar[static_cast<std::size_t>(indice)]);
        // The running total shows that each button raises the event exactly once.
        EXPECT_EQ(fechar.count(), indice + 1);
    }
    EXPECT_EQ(verificar.count(), 0);
    abreAba(ctl_Transmissao::AbaInconsistentes);
    clica(janela.VerificaConsis);
    EXPECT_EQ(verificar.count(), 1);
}

// Declarations not consistent yet: three clean ones and, between them, one whose taxpayer has no CNPJ.
class ConsistencyRun : public TransmissionWindow {
protected:
    // These rows are inserted after the window was shown, so the tab has to be entered for the
    // list to pick them up.
    ConsistencyRun()
    {
        contribuinte(QStringLiteral("100000000010"), QStringLiteral("Sem CNPJ"));
        // Without a CNPJ the declaration of this taxpayer fails the check, which gives the runs
        // one row that stays not consistent among others that pass.
        arquivo.banco->execute(QStringLiteral(R"(UPDATE "tblContribuinte" SET "CNPJ" = NULL WHERE "IE" = ?)"),
                               {QStringLiteral("100000000010")});
        marco = declaracao(1, QStringLiteral("03/2012"), false);
        semCnpj = declaracao(1, QStringLiteral("03/2012"), false, Value::null(), QStringLiteral("01"), {},
                             QStringLiteral("100000000010"));
        abril = declaracao(2, QStringLiteral("04/2012"), Value::null());
        maioDe2012 = declaracao(3, QStringLiteral("05/2012"), false);
        abreAba(ctl_Transmissao::AbaInconsistentes);
    }

    // Kept as numbers, since the stored column of a declaration is looked up by number; numero
    // turns them into texts for the lists.
    std::int32_t marco, semCnpj, abril, maioDe2012;
};

TEST_F(ConsistencyRun, NoRowChosenSinceTheTabWasEnteredChecksNothing)
{
    // semCnpj comes first although it was inserted second: its IE ends in 0 and that of the others
    // in 9.
    ASSERT_EQ(numeros(*janela.ListViewInconsistentes),
              (QStringList{numero(semCnpj), numero(marco), numero(abril), numero(maioDe2012)}));
    // A selection the user did not make on this tab does not count.
    janela.ListViewInconsistentes->topLevelItem(1)->setSelected(true);
    clica(janela.ConsisteTodas);
    EXPECT_EQ(dialogs.texts(),
              QStringList{QStringLiteral("Não foi selecionado nenhum item para consistência!")});
    EXPECT_EQ(dialogs.messages()[0].title, QStringLiteral("Atenção!"));
    // The selected declaration keeps its stored value, so the refusal came before any check.
    EXPECT_EQ(arquivo.coluna(marco, QStringLiteral("Consistente")), Value(false));

    // Chosen, then the tab left and entered again: nothing chosen any more.
    dialogs.clear();
    seleciona(janela.ListViewInconsistentes, {1});
    abreAba(ctl_Transmissao::AbaNormais);
    abreAba(ctl_Transmissao::AbaInconsistentes);
    clica(janela.ConsisteTodas);
    EXPECT_EQ(dialogs.texts(),
              QStringList{QStringLiteral("Não foi selecionado nenhum item para consistência!")});
}

TEST_F(ConsistencyRun, TheSelectedRowsAreCheckedInOrderAndTheListReloaded)
{
    seleciona(janela.ListViewInconsistentes, {0, 1, 2, 3});
    clica(janela.ConsisteTodas);
    // One closing message covers the whole run, even though the first of the four rows fails its
    // check.
    EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral("Fim do processo de consistência.")});
    EXPECT_EQ(dialogs.messages()[0].title, QStringLiteral("Sucesso!"));
    for (std::int32_t nro : {marco, abril, maioDe2012}) {
        EXPECT_EQ(arquivo.coluna(nro, QStringLiteral("Consistente")), Value(true)) << nro;
    }
    EXPECT_EQ(arquivo.coluna(semCnpj, QStringLiteral("Consistente")), Value(false));
    // The reload drops the three rows that passed; the failed one stays.
    EXPECT_EQ(numeros(*janela.ListViewInconsistentes), QStringList{numero(semCnpj)});
    // The bottom row was checked last.
    EXPECT_EQ(platform::Settings::read(platform::context::RefAtual), QStringLiteral("05/2012"));
    // Consistent now, each is listed in its type's tab.
    abreAba(ctl_Transmissao::AbaColigidas);
    EXPECT_EQ(numeros(*janela.ListViewColigidas), QStringList{numero(maioDe2012)});
}

TEST_F(ConsistencyRun, RowsAreCheckedTopToBottomAsShownWithOneReload)
{
    // The newest declaration, of the earliest month: first by reference, last by number.
    const std::int32_t janeiro = declaracao(1, QStringLiteral("01/2012"), false);
    // The file records the order in which the declarations are stamped.
    auto& banco = *arquivo.banco;
    banco.execute(QStringLiteral(R"(CREATE TABLE "Carimbos" ("NroQOR" INTEGER))"));
    // Only a change to a non-zero value is recorded. A declaration that fails, or is set back to
    // 0, leaves no entry, and comparing Null with 0 does not fire the trigger either.
    banco.execute(QStringLiteral(R"(CREATE TRIGGER "Carimbo" AFTER UPDATE OF "Consistente" ON "tblQOR"
                                    WHEN NEW."Consistente" <> 0
                                    BEGIN INSERT INTO "Carimbos" VALUES (NEW."NroQOR"); END)"));
    // janeiro was inserted after the tab was filled; leaving and entering again reloads the list
    // with it.
    abreAba(ctl_Transmissao::AbaNormais);
    abreAba(ctl_Transmissao::AbaInconsistentes);
    ListaDeclaracoes* lista = janela.ListViewInconsistentes;
    const QHeaderView* cabecalho = lista->header();
    QTest::mouseClick(cabecalho->viewport(), Qt::LeftButton, {},
                      QPoint(cabecalho->sectionViewportPosition(ListaDeclaracoes::ColReferencia) + 5,
                             cabecalho->height() / 2));
    // Sorted by month. Within 03/2012 marco comes before semCnpj, the reverse of the default
    // order.
    ASSERT_EQ(numeros(*lista), (QStringList{numero(janeiro), numero(marco), numero(semCnpj), numero(abril),
                                            numero(maioDe2012)}));
    // Row 3, abril, is left out and must therefore still be in the list after the run.
    seleciona(lista, {0, 1, 2, 4});

    // Created after the sorting click so that it counts the run's reloads alone. One reset is
    // expected for four checked rows, not one for each.
    QSignalSpy recargas(lista->model(), &QAbstractItemModel::modelReset);
    clica(janela.ConsisteTodas);
    EXPECT_EQ(recargas.count(), 1);
    EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral("Fim do processo de consistência.")});
    // The inner query puts the entries in the order they were inserted, and group_concat joins
    // them in that order.
    const Value carimbadas = banco.scalar(
        QStringLiteral(
            R"(SELECT group_concat("NroQOR", ' ') FROM (SELECT "NroQOR" FROM "Carimbos" ORDER BY rowid))"),
        {}, platform::db::FieldType::Text);
    // semCnpj was selected too but did not pass, so it has no stamp. janeiro stands first despite
    // having the highest number.
    EXPECT_EQ(carimbadas.textOrEmpty(),
              QStringList({numero(janeiro), numero(marco), numero(maioDe2012)}).join(u' '));
    EXPECT_EQ(numeros(*lista), (QStringList{numero(semCnpj), numero(abril)}));
}

} // namespace
