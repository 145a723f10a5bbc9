/*
 * Drives the page as a user would, by clicks and keys, while states are added, refused, given up,
 * removed and checked under a CFOP line. The usual path is to store a declaration with its lines
 * and states, bind the page with abre, clear what binding recorded, act, and compare the list, the
 * stored rows, the recorded events and the dialogs. Rows have to be stored before the page is
 * shown, since showing it is what loads them. A dialog's answer is queued before the click or key
 * that raises the question. The two aliases of the fixture only give the tests their group names.
 */
#include "data/objects/tests/FixasTrocadas.h"
#include "editors/Restova/ListaUFs.h"
#include "editors/Restova/ctl_CFOPSaida.h"
#include "editors/Restova/tests/PaginaSaidas.h"
#include "platform/ContextKeys.h"
#include "platform/InstalledData.h"
#include "platform/Settings.h"
#include "platform/db/Database.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace Restova::test {

namespace {

// Takes the texts as they stand at the call. The tests call it after pressing Inserir, because
// what the combo offers depends on the states the list holds by then.
QStringList siglas(const QComboBox* combo)
{
    QStringList todas;
    for (int i = 0; i < combo->count(); ++i) {
        todas << combo->itemText(i);
    }
    return todas;
}

// The line of the tests dated 03/2005. The December 2001 test needs a code in the form of its
// period and writes 6.11 itself.
const QString Cfop = QStringLiteral("6.101");

} // namespace

using AddingAState = PaginaSaidas;

// The amounts typed here are chosen against the line's 1.000, 600 and 72, so that those totals
// meet the line, while the ST charge, which the line lacks, ends up in red.
TEST_F(AddingAState, TheTypedStateGetsItsRowAndItsValuesAndTheTotalsFollowThem)
{
    const auto nro = declaracaoDoMes(QStringLiteral("03/2005"));
    linha(nro, Cfop,
          {{u"ValorContábil", reais(1000)}, {u"BaseCálculo", reais(600)}, {u"Imposto", reais(72)}});
    abre(nro);
    // A line without states still has one row, with empty letters. The new state must fill that
    // row instead of being added under it.
    ASSERT_EQ(siglasDaLista(), QStringList{QString()});
    // Binding the page raises events of its own, so they are dropped to make the exact comparison
    // further down possible.
    eventos.clear();

    digitaUF(QStringLiteral("ba"));
    EXPECT_EQ(siglasDaLista(), QStringList{QStringLiteral("BA")}) << "the placeholder row is filled";
    // The row is written as soon as the combo is left, before an amount is typed, and its amounts
    // start as zero instead of null.
    EXPECT_EQ(linhasUF(nro, Cfop), 1);
    EXPECT_EQ(valorUF(nro, Cfop, QStringLiteral("05"), QStringLiteral("ValorContábil_1")),
              platform::Value(platform::Currency()));
    // The order counts: the change is told first, then the free-zone answer, which is 0 here for
    // Bahia under a line with no exempt amount.
    EXPECT_EQ(eventos, QStringList({QStringLiteral("Alterou"), QStringLiteral("ZFMALC=0")}));
    // The combo is open only while a state is being added. Once the letters are accepted it is
    // locked and the first amount box takes the focus.
    EXPECT_FALSE(comboUF()->isEnabled());
    EXPECT_TRUE(botao("Inserir")->isEnabled());
    EXPECT_TRUE(botao("Remover")->isEnabled());
    EXPECT_EQ(focado(), caixa(1));
    EXPECT_EQ(texto(QStringLiteral("lblSigla")), QStringLiteral("Bahia"));

    eventos.clear();
    digitaValor(1, QStringLiteral("600"));
    digitaValor(2, QStringLiteral("600"));
    digitaValor(3, QStringLiteral("400"));
    digitaValor(5, QStringLiteral("72"));
    // The decimal mark is a comma and one decimal is enough: 1,5 is stored as 150 cents and shown
    // as 1,50.
    digitaValor(7, QStringLiteral("1,5"));
    // Cells do not follow the numbers of the boxes. Box 3, the second accounting value, stands in
    // cell 2, and box 2, the first base, in cell 3; from box 4 on the numbers agree.
    EXPECT_EQ(celulas(0),
              QStringList({QStringLiteral("BA"), QStringLiteral("600,00"), QStringLiteral("400,00"),
                           QStringLiteral("600,00"), QStringLiteral("0,00"), QStringLiteral("72,00"),
                           QStringLiteral("0,00"), QStringLiteral("1,50")}));
    EXPECT_EQ(valorUF(nro, Cfop, QStringLiteral("05"), QStringLiteral("ValorContábil_2")),
              platform::Value(reais(400)));
    EXPECT_EQ(valorUF(nro, Cfop, QStringLiteral("05"), QStringLiteral("ICMSCobradoST")),
              platform::Value(platform::Currency::fromCents(150)));
    // The total adds both accounting values of the state, 600 + 400 = 1.000, which equals the line
    // and so is not red.
    EXPECT_EQ(texto(QStringLiteral("lblValor1")), QStringLiteral("1.000,00"));
    EXPECT_FALSE(vermelho(QStringLiteral("lblValor1")));
    EXPECT_EQ(texto(QStringLiteral("lblValor2")), QStringLiteral("600,00"));
    EXPECT_FALSE(vermelho(QStringLiteral("lblValor2")));
    EXPECT_EQ(texto(QStringLiteral("lblValor3")), QStringLiteral("72,00"));
    EXPECT_EQ(texto(QStringLiteral("lblValor5")), QStringLiteral("1,50"));
    // The state has 1,50 of ST charge and the line has none, and a difference in this direction
    // also counts.
    EXPECT_TRUE(vermelho(QStringLiteral("lblValor5")));
    // A lower bound only: each of the five boxes must tell of its change, but how often one box
    // does so is left open.
    EXPECT_GE(alteracoes(), 5);

    // Entering and leaving a box shows its amount raw and formatted again: no change.
    eventos.clear();
    janela.focus(caixa(1));
    QTest::keyClick(caixa(1), Qt::Key_Tab);
    EXPECT_EQ(alteracoes(), 0);

    // The stored values come back when the page is shown again.
    mostraDeNovo();
    EXPECT_EQ(texto(QStringLiteral("lblValor1")), QStringLiteral("1.000,00"));
    EXPECT_EQ(caixa(3)->text(), QStringLiteral("400,00"));
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.texts().join(u'|').toStdString();
}

// Both the typed letters and those in the table may be in lower case. The state still has to be
// found, stored under its code and left out of the next offer.
TEST_F(AddingAState, TheStatesLettersMatchInEitherCase)
{
    // A fixed-table file that carries some letters in lower case.
    ASSERT_TRUE(Fenlow::test::ligaFixasTrocadas(*banco, platform::installedDataDir() + QStringLiteral("/tblFixas.fix"),
                                                ambiente.path(QStringLiteral("tblFixasMinusculas.fix")),
                                                [](platform::db::Database& fixas) {
                                                    // Code 15 is the state typed below as pa. Bahia is
                                                    // not touched, so one table holds both spellings and
                                                    // BA must still be offered in capitals.
                                                    fixas.execute(QStringLiteral(
                                                        R"(UPDATE "tblEstados" SET "Sigla" = lower("Sigla")
                                                           WHERE "Código" IN ('15', '26'))"));
                                                }));
    const auto nro = declaracaoDoMes(QStringLiteral("03/2005"));
    linha(nro, Cfop, {{u"ValorContábil", reais(1000)}});
    abre(nro);
    ASSERT_EQ(siglasDaLista(), QStringList{QString()});
    // If the page raised the typed letters to capitals and then compared them exactly with the
    // table, this state would be refused and the dialog check below would fail.
    digitaUF(QStringLiteral("pa"));
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.texts().join(u'|').toStdString();
    EXPECT_EQ(linhasUF(nro, Cfop), 1);
    EXPECT_EQ(valorUF(nro, Cfop, QStringLiteral("15"), QStringLiteral("ValorContábil_1")),
              platform::Value(platform::Currency()));
    // A click on its row shows the state's name.
    QTest::mouseClick(lista()->viewport(), Qt::LeftButton, {},
                      lista()->visualItemRect(lista()->topLevelItem(0)).center());
    EXPECT_EQ(texto(QStringLiteral("lblSigla")), QString::fromUtf16(u"Pará"));

    // Starting another state fills the combo again, now with the state just added to be left out.
    QTest::mouseClick(botao("Inserir"), Qt::LeftButton);
    const QStringList oferecidas = siglas(comboUF());
    EXPECT_TRUE(oferecidas.contains(QStringLiteral("BA")));
    EXPECT_FALSE(oferecidas.contains(QStringLiteral("kq"))) << "the home state is never offered";
    EXPECT_FALSE(oferecidas.contains(QStringLiteral("pa"))) << "listed already";
}

// The list has no tax column before 2002, so box 6 shows in cell 5 and box 7 in cell 6, where the
// 2005 list uses cells 6 and 7. The boxes, the stored columns and the total labels keep their
// numbers.
TEST_F(AddingAState, BeforeTheCutOverTheOthersAndTheStChargeMoveOneCellLeft)
{
    const auto nro = declaracaoDoMes(QStringLiteral("12/2001"));
    linha(nro, QStringLiteral("6.11"), {{u"Outras", reais(7)}});
    abre(nro);
    digitaUF(QStringLiteral("BA"));
    digitaValor(6, QStringLiteral("7"));
    digitaValor(7, QStringLiteral("2"));
    EXPECT_EQ(celulas(0), QStringList({QStringLiteral("BA"), QStringLiteral("0,00"), QStringLiteral("0,00"),
                                       QStringLiteral("0,00"), QStringLiteral("0,00"), QStringLiteral("7,00"),
                                       QStringLiteral("2,00")}));
    EXPECT_EQ(valorUF(nro, QStringLiteral("6.11"), QStringLiteral("05"), QStringLiteral("Outras")),
              platform::Value(reais(7)));
    // The others are total 4 in both periods. The 7,00 typed equals the line's 7,00, hence no red.
    EXPECT_EQ(texto(QStringLiteral("lblValor4")), QStringLiteral("7,00"));
    EXPECT_FALSE(vermelho(QStringLiteral("lblValor4")));
    EXPECT_EQ(texto(QStringLiteral("lblValor5")), QStringLiteral("2,00"));
}

TEST_F(AddingAState, TheStateComboOffersNeitherTheHomeStateNorTheListedOnes)
{
    const auto nro = declaracaoDoMes(QStringLiteral("03/2005"));
    linha(nro, Cfop);
    linha(nro, QStringLiteral("6.102"));
    // Acre is stored under the line the page opens on and Bahia under the other one, so only Acre
    // may be missing from the offer.
    estado(nro, Cfop, QStringLiteral("01"));
    estado(nro, QStringLiteral("6.102"), QStringLiteral("05"));
    abre(nro);
    QTest::mouseClick(botao("Inserir"), Qt::LeftButton);
    const QStringList oferecidas = siglas(comboUF());
    // Of the 27 states two are left out, the home state and Acre, which leaves 25.
    EXPECT_EQ(oferecidas.size(), 27 - 2);
    EXPECT_FALSE(oferecidas.contains(QStringLiteral("KQ")));
    EXPECT_FALSE(oferecidas.contains(QStringLiteral("AC")));
    EXPECT_TRUE(oferecidas.contains(QStringLiteral("BA"))) << "listed under another CFOP only";
    // No state is chosen beforehand, so the user has to type or pick one.
    EXPECT_TRUE(comboUF()->currentText().isEmpty());
}

// One text that the state combo must refuse; the suite runs once for each.
struct Recusa {
    const char16_t* digitado;
};

// The page fixture is not parameterised itself, so the parameter interface is added beside it, as
// TEST_P requires.
class RefusedStates : public PaginaSaidas, public ::testing::WithParamInterface<Recusa> {};

// Whatever the reason for the refusal, the outcome is the same: one critical message, no new row,
// no event, and an emptied combo that keeps the focus.
TEST_P(RefusedStates, AreToldAndNothingIsWritten)
{
    const auto nro = declaracaoDoMes(QStringLiteral("03/2005"));
    linha(nro, Cfop);
    estado(nro, Cfop, QStringLiteral("01"));
    abre(nro);
    eventos.clear();

    digitaUF(QString::fromUtf16(GetParam().digitado));
    // The lines below read the first message by index, so the test must stop here if there is
    // none.
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(dialogs.messages()[0].text, QStringLiteral("UF Inválida ou já existente!"));
    EXPECT_EQ(dialogs.messages()[0].title, QStringLiteral("Atenção!"));
    EXPECT_EQ(dialogs.messages()[0].icon, platform::Icon::Critical);
    // The one row is the Acre stored before the page was opened.
    EXPECT_EQ(linhasUF(nro, Cfop), 1);
    EXPECT_TRUE(eventos.isEmpty());
    EXPECT_EQ(focado(), comboUF()) << "the combo keeps the focus";
    // The emptied text matters for the next step: leaving an empty combo gives the state up,
    // whereas refused letters still standing there would be checked again.
    EXPECT_TRUE(comboUF()->currentText().isEmpty());

    // Leaving the emptied combo gives the new state up.
    QTest::keyClick(comboUF(), Qt::Key_Tab);
    EXPECT_EQ(siglasDaLista(), QStringList{QStringLiteral("AC")});
    EXPECT_FALSE(comboUF()->isEnabled());
    EXPECT_TRUE(botao("Inserir")->isEnabled());
    // The index counts rows from 1, so giving up returns the selection to Acre, the first row.
    EXPECT_EQ(platform::Settings::read(platform::context::IndiceSaidas), QStringLiteral("1"));
    // Still the message of the refusal alone: leaving the empty combo raises no second one.
    EXPECT_EQ(dialogs.messages().size(), 1);
}

// The home state in both cases, letters that belong to no state, and the state already listed,
// typed in lower case.
INSTANTIATE_TEST_SUITE_P(Cases, RefusedStates,
                         ::testing::Values(Recusa{u"KQ"}, Recusa{u"kq"}, Recusa{u"XX"}, Recusa{u"ac"}));

// A state may appear once under each CFOP, not once in the declaration. This test also leaves the
// combo with Tab, which must accept the letters just as Return does.
TEST_F(AddingAState, TheSameStateUnderAnotherCfopIsAccepted)
{
    const auto nro = declaracaoDoMes(QStringLiteral("03/2005"));
    linha(nro, Cfop);
    linha(nro, QStringLiteral("6.102"));
    estado(nro, QStringLiteral("6.102"), QStringLiteral("01"));
    abre(nro);
    digitaUF(QStringLiteral("AC"), Qt::Key_Tab);
    EXPECT_EQ(siglasDaLista(), QStringList{QStringLiteral("AC")});
    EXPECT_EQ(linhasUF(nro, Cfop), 1);
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.texts().join(u'|').toStdString();
}

TEST_F(AddingAState, EscGivesTheNewStateUp)
{
    const auto nro = declaracaoDoMes(QStringLiteral("03/2005"));
    linha(nro, Cfop);
    estado(nro, Cfop, QStringLiteral("05"));
    abre(nro);
    eventos.clear();
    // Minas Gerais is valid and not listed yet, so Esc alone explains why it is not added.
    digitaUF(QStringLiteral("MG"), Qt::Key_Escape);
    EXPECT_EQ(siglasDaLista(), QStringList{QStringLiteral("BA")});
    EXPECT_EQ(linhasUF(nro, Cfop), 1);
    EXPECT_FALSE(comboUF()->isEnabled());
    // Esc sends the focus back to the list, whereas an accepted state sends it to the first box.
    EXPECT_EQ(focado(), lista());
    EXPECT_TRUE(eventos.isEmpty());
    EXPECT_TRUE(dialogs.messages().isEmpty());
}

// The answer becomes 1 when a free-zone state meets an exempt amount on its line. Here the line
// has 10,00 exempt and adding Amazonas completes the pair.
TEST_F(AddingAState, AFreeZoneStateUnderAnExemptLineCallsForTheFreeZonePage)
{
    const auto nro = declaracaoDoMes(QStringLiteral("03/2005"));
    linha(nro, Cfop, {{u"IsentasNãoTrib", reais(10)}});
    abre(nro);
    eventos.clear();
    digitaUF(QStringLiteral("AM"));
    EXPECT_EQ(avisos(), QStringList{QStringLiteral("ZFMALC=1")});
}

// ---- Removing a state

using RemovingAState = PaginaSaidas;

TEST_F(RemovingAState, TakesItsFreeZoneInvoicesWithItAfterSayingSo)
{
    const auto nro = declaracaoDoMes(QStringLiteral("03/2005"));
    linha(nro, Cfop, {{u"IsentasNãoTrib", reais(10)}, {u"ValorContábil", reais(5)}});
    // The states' 3,00 and 2,00 add up to the line's 5,00, so removing Amazonas must turn the
    // total red.
    estado(nro, Cfop, QStringLiteral("04"), {{u"ValorContábil_1", reais(3)}}); // AM
    estado(nro, Cfop, QStringLiteral("05"), {{u"ValorContábil_1", reais(2)}}); // BA
    notaZFM(nro, Cfop, QStringLiteral("04"));
    notaZFM(nro, Cfop, QStringLiteral("04"));
    abre(nro);
    // The page opens on the first row, so the Remover button acts on Amazonas without a click in
    // the list.
    ASSERT_EQ(comboUF()->currentText(), QStringLiteral("AM"));
    eventos.clear();

    // The question is answered while the click is being handled, so the answer has to be waiting
    // beforehand.
    dialogs.answerNext(platform::Answer::No);
    QTest::mouseClick(botao("Remover"), Qt::LeftButton);
    ASSERT_EQ(dialogs.messages().size(), 1);
    const platform::MessageRequest& pergunta = dialogs.messages()[0];
    EXPECT_TRUE(pergunta.text.startsWith(
        QStringLiteral("A exclusão desta UF implicará na exclusão automática das informações associadas a "
                       "mesma: \r\n\r\n")))
        << pergunta.text.toStdString();
    // The two invoices are counted in the text with three digits.
    EXPECT_TRUE(pergunta.text.contains(QStringLiteral("002")));
    EXPECT_TRUE(pergunta.text.endsWith(
        QStringLiteral("\r\n\r\nDeseja realmente remover as informações referentes a UF AM?")));
    EXPECT_EQ(pergunta.title, QStringLiteral("Atenção!"));
    EXPECT_EQ(pergunta.buttons, platform::Buttons::YesNo);
    // The default is the second button, No, so a hasty Enter removes nothing.
    EXPECT_EQ(pergunta.defaultButton, 2);
    EXPECT_EQ(notasZFM(nro, Cfop), 2) << "No removes nothing";
    EXPECT_TRUE(eventos.isEmpty());
    EXPECT_EQ(focado(), lista());

    dialogs.answerNext(platform::Answer::Yes);
    QTest::mouseClick(botao("Remover"), Qt::LeftButton);
    EXPECT_EQ(notasZFM(nro, Cfop), 0);
    EXPECT_EQ(linhasUF(nro, Cfop), 1);
    EXPECT_EQ(siglasDaLista(), QStringList{QStringLiteral("BA")});
    // Only Bahia's 2,00 is left against the line's 5,00.
    EXPECT_EQ(texto(QStringLiteral("lblValor1")), QStringLiteral("2,00"));
    EXPECT_TRUE(vermelho(QStringLiteral("lblValor1")));
    // The line still has 10,00 exempt, but no free-zone state is left under it, so the answer
    // falls to 0.
    EXPECT_EQ(eventos, QStringList({QStringLiteral("Alterou"), QStringLiteral("ZFMALC=0")}));
    // Bahia has moved up to the first row and is now the one selected.
    EXPECT_EQ(platform::Settings::read(platform::context::IndiceSaidas), QStringLiteral("1"));

    // A state without invoices is asked about alone; the last one leaves the placeholder.
    dialogs.clear();
    // The messages were cleared just before because they add up over the test and the count below
    // expects only the new question.
    dialogs.answerNext(platform::Answer::Yes);
    QTest::mouseClick(botao("Remover"), Qt::LeftButton);
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(dialogs.messages()[0].text,
              QStringLiteral("Deseja realmente remover as informações referentes a UF BA?"));
    EXPECT_EQ(siglasDaLista(), QStringList{QString()});
    // With only the placeholder left there is no state to remove or check, so both buttons are
    // disabled.
    EXPECT_FALSE(botao("Remover")->isEnabled());
    EXPECT_FALSE(botao("Consistir")->isEnabled());
    EXPECT_EQ(texto(QStringLiteral("lblValor1")), QStringLiteral("0,00"));
}

TEST_F(RemovingAState, KeepsTheFreeZoneCallWhileAnotherExitKeepsAFreeZoneState)
{
    const auto nro = declaracaoDoMes(QStringLiteral("03/2005"));
    linha(nro, Cfop, {{u"IsentasNãoTrib", reais(10)}});
    linha(nro, QStringLiteral("6.102"), {{u"IsentasNãoTrib", reais(10)}});
    estado(nro, Cfop, QStringLiteral("03"));
    estado(nro, QStringLiteral("6.102"), QStringLiteral("24"));
    notaZFM(nro, QStringLiteral("6.102"), QStringLiteral("24"));
    abre(nro);
    eventos.clear();
    dialogs.answerNext(platform::Answer::Yes);
    QTest::mouseClick(botao("Remover"), Qt::LeftButton);
    EXPECT_EQ(linhasUF(nro, Cfop), 0);
    EXPECT_EQ(notasZFM(nro, QStringLiteral("6.102")), 1) << "only the removed state's invoices go";
    EXPECT_EQ(avisos(), QStringList{QStringLiteral("ZFMALC=1")});
}

// ---- The check

TEST_F(PaginaSaidas, TheCheckAsksForAValueInTheStateShown)
{
    // Two states, one without amounts and one with a single cent: the check looks only at the
    // state shown and any amount, however small, satisfies it.
    const auto nro = declaracaoDoMes(QStringLiteral("03/2005"));
    linha(nro, Cfop);
    estado(nro, Cfop, QStringLiteral("05"));
    estado(nro, Cfop, QStringLiteral("14"), {{u"Outras", platform::Currency::fromCents(1)}});
    abre(nro);

    QTest::mouseClick(botao("Consistir"), Qt::LeftButton);
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(dialogs.messages()[0].text,
              QStringLiteral("Não foi lançado nenhum valor nesta UF!\r\n\r\n"
                             "Lance os valores correspondentes a esta UF ou remova-a da lista!\r\n\r\n"));
    EXPECT_EQ(dialogs.messages()[0].title, QStringLiteral("Atenção"));
    // The focus goes to the first box, where the missing amount can be typed at once.
    EXPECT_EQ(focado(), caixa(1));

    QTest::mouseClick(lista()->viewport(), Qt::LeftButton, {},
                      lista()->visualItemRect(lista()->topLevelItem(1)).center());
    EXPECT_EQ(comboUF()->currentText(), QStringLiteral("MG"));
    // The click also stores the new position, 2 for the second row.
    EXPECT_EQ(platform::Settings::read(platform::context::IndiceSaidas), QStringLiteral("2"));
    QTest::mouseClick(botao("Consistir"), Qt::LeftButton);
    // The count has not grown, so Minas Gerais passed on its one cent in Outras, and the focus
    // moves to Inserir for the next state.
    EXPECT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(focado(), botao("Inserir"));
}

} // namespace Restova::test

namespace Restova::test {

// ---- Keys and focus

TEST_F(PaginaSaidas, TheKeypadKeysInsertAndRemoveAndTheTabCycleStaysOnThePage)
{
    const auto nro = declaracaoDoMes(QStringLiteral("03/2005"));
    linha(nro, QStringLiteral("6.101"));
    estado(nro, QStringLiteral("6.101"), QStringLiteral("05"));
    abre(nro);
    ASSERT_EQ(focado(), lista());

    // Enter in the list moves on as Tab does: the state combo is disabled, the first box takes it.
    QTest::keyClick(lista(), Qt::Key_Return);
    EXPECT_EQ(focado(), caixa(1));

    // The key is sent to an amount box, so the shortcut has to work from inside a field and must
    // not end up as text there.
    QTest::keyClick(caixa(1), Qt::Key_Plus, Qt::KeypadModifier);
    EXPECT_EQ(focado(), comboUF()) << "keypad plus starts a new state";
    EXPECT_FALSE(botao("Inserir")->isEnabled());
    // Bahia is still in the list at this point, yet it must not be offered for removal until the
    // new state is finished or given up.
    QTest::keyClick(comboUF(), Qt::Key_Minus, Qt::KeypadModifier);
    EXPECT_TRUE(dialogs.messages().isEmpty()) << "keypad minus does nothing while a state is being added";
    QTest::keyClick(comboUF(), Qt::Key_Escape);
    EXPECT_EQ(focado(), lista());
    EXPECT_EQ(siglasDaLista(), QStringList{QStringLiteral("BA")});

    // Answering No keeps Bahia in the list, since only the raising of the question is tested here.
    dialogs.answerNext(platform::Answer::No);
    QTest::keyClick(lista(), Qt::Key_Minus, Qt::KeypadModifier);
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(dialogs.messages()[0].text.endsWith(QStringLiteral("UF BA?")));

    botao("Inserir")->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(botao("Inserir"), Qt::Key_Tab);
    EXPECT_EQ(focado(), comboCFOP()) << "past the last button the CFOP combo comes back";
    // Shift with Tab reaches Qt widgets as the Backtab key, so that is the key sent.
    QTest::keyClick(comboCFOP(), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(focado(), botao("Inserir")) << "and backwards the last button";
}

// Reading a form without the number must leave the page unbound and raise nothing. Reading one
// that has it binds the page to that declaration.
TEST_F(PaginaSaidas, AStoredFormWithoutTheNumberShowsNothingUntilTheHostSetsIt)
{
    pagina->readProperties({});
    EXPECT_TRUE(eventos.isEmpty());
    EXPECT_TRUE(pagina->NroQOR().isEmpty());
    const auto nro = declaracaoDoMes(QStringLiteral("03/2005"));
    pagina->readProperties({{QStringLiteral("NroQOR"), nro}});
    EXPECT_EQ(pagina->NroQOR(), platform::Value(nro));
}

} // namespace Restova::test
