/*
 * Drives the interstate entries and interstate outgoings screens through the same typed tests, so
 * a rule shared by both is written once and run twice. Each test inserts months and states into
 * the database, stores the month to show, opens the screen, and then acts through real mouse and
 * key events. Results are read back from the widgets, the recorded dialogs, the Alterou signal and
 * the tables. The last test needs no screen: it calls the two observation functions directly with
 * tables of amounts.
 */
#include "controls/Kesmalt/ctl_CurrencyBox.h"
#include "platform/ContextKeys.h"
#include "platform/Money.h"
#include "platform/Settings.h"
#include "platform/db/Database.h"
#include "platform/ui/Ui.h"
#include "second/data/database/MantemDB.h"
#include "second/editors/Abrelto/qvCtlEntradaInter.h"
#include "second/editors/Zolbrin/qvCtlSaidasInter.h"
#include "second/editors/testing/QvTelaTest.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTreeWidget>

namespace QvTela::test {

namespace {

using platform::Currency;

// The parse result is dereferenced unchecked, so the text must be a readable amount in the
// Brazilian format, such as 1.000,00.
Currency real(const char16_t* texto)
{
    return *platform::parseMoney(QString::fromUtf16(texto));
}

// What differs between the two screens in their tests: where the month's amount is typed, and a state that
// balances 1.000,00 with its tax at the 25 % limit.
struct Entradas {
    using Tela = Abrelto::qvCtlEntradaInter;
    using Estados = Abrelto::Estados;
    // Value of the Tipo column for this screen's rows. The fixture relies on it being 0 or 1,
    // since it reaches the other screen's rows with 1 - Tipo.
    static constexpr int Tipo = 0;
    static constexpr int Imposto = 3;
    static constexpr int Base = 2;
    // Box and amount: accounting value 1.000,00 = base 600,00 + other amounts 400,00; tax 150,00.
    static inline const std::vector<std::pair<int, QString>> equilibrada{
        {1, QStringLiteral("1000")}, {2, QStringLiteral("600")}, {4, QStringLiteral("400")}, {3, QStringLiteral("150")}};
    // One cent above the limit for the balanced base: 25% of 600,00 is 150,00.
    static inline const QString impostoDemais = QStringLiteral("150,01");
    static inline const QString teto = QStringLiteral("valor do Imposto deve ser menor ou igual a 25% da Base de Cálculo!");
    static inline const QString fecho =
        QStringLiteral("Caso sejam estes os valores que deseja informar, desconsidere esta observação.");
    static inline const QString aleta = QStringLiteral("coluna Entradas Interestaduais");
    // The list's width in twips with up to five states and with six or more, and its columns' widths.
    static constexpr int estreita = 10725;
    static constexpr int larga = 10981;
    // Together the columns take 400 + 4 × 1740 + 2 × 1650 = 10660 twips, which fits the narrow
    // list of 10725.
    static inline const std::vector<int> colunas{400, 1740, 1740, 1740, 1740, 1650, 1650};
};

// The outgoings counterpart must offer the same member names as Entradas, because the typed tests
// reach them through TypeParam. Here two accounting values and two bases take part in the balance,
// so the tax is amount 5 instead of 3.
struct Saidas {
    using Tela = Zolbrin::qvCtlSaidasInter;
    using Estados = Zolbrin::Estados;
    static constexpr int Tipo = 1;
    static constexpr int Imposto = 5;
    static constexpr int Base = 3;
    // 600,00 + 400,00 = 500,00 + 300,00 + other amounts 100,00 + tax by substitution 100,00; tax 200,00.
    static inline const std::vector<std::pair<int, QString>> equilibrada{
        {1, QStringLiteral("600")}, {2, QStringLiteral("400")}, {3, QStringLiteral("500")}, {4, QStringLiteral("300")},
        {6, QStringLiteral("100")}, {7, QStringLiteral("100")}, {5, QStringLiteral("200")}};
    // The limit comes from both bases together: 25% of 500,00 + 300,00 is 200,00, and this is one
    // cent more.
    static inline const QString impostoDemais = QStringLiteral("200,01");
    static inline const QString teto = QStringLiteral(
        "valor do Imposto deve ser menor ou igual a 25% da soma dos campos: Base de Cálculo (Contribuite) e Base de "
        "Cálculo (Não Contribuinte)!");
    static inline const QString fecho =
        QStringLiteral("Caso sejam estes, os valores que deseja informar, desconsidere esta observação.");
    static inline const QString aleta = QStringLiteral("coluna Saídas Interestaduais");
    static constexpr int estreita = 10960;
    static constexpr int larga = 11216;
    // The state column and seven equal amounts take 400 + 7 × 1506 = 10942 twips, within the
    // narrow width of 10960.
    static inline const std::vector<int> colunas{400, 1506, 1506, 1506, 1506, 1506, 1506, 1506};
};

// Fixture shared by both screens. Its members depend on the template parameter, which is why the
// tests reach them through this->.
template <typename Caso> class StatesScreen : public QvTelaTest {
protected:
    using Tela = typename Caso::Tela;

    // The declaration is created before any test body runs, and every row the helpers below insert
    // is keyed by it.
    StatesScreen() { declaracao = addDeclaration(QStringLiteral("100000001"), 2005); }

    // A month with its regime and the amount its states are detailed from.
    void mes(int ref, int regime, Currency valor)
    {
        // The month gets a row in both amount tables, but only the tested direction receives
        // valor; the other holds zero. With Tipo 0, an amount of 10,00 goes to tblEntradas and 0
        // to tblSaídas.
        exec(QStringLiteral("INSERT INTO \"tblReferência\" VALUES (?, ?, ?)"), {declaracao, ref, regime});
        exec(QStringLiteral("INSERT INTO \"tblEntradas\" (\"Declaração\", \"Ref\", \"EntradaInter\") VALUES (?, ?, ?)"),
             {declaracao, ref, Caso::Tipo == 0 ? valor : Currency()});
        exec(QStringLiteral("INSERT INTO \"tblSaídas\" (\"Declaração\", \"Ref\", \"SaídaInter\") VALUES (?, ?, ?)"),
             {declaracao, ref, Caso::Tipo == 1 ? valor : Currency()});
    }
    void estado(int ref, const QString& uf, int tipo = Caso::Tipo)
    {
        // No amounts are given, so a test that needs them types them or updates the row. The state
        // is stored by its code, as '11' for the one listed as RO.
        exec(QStringLiteral("INSERT INTO \"tblDetalhesInterUFs\" (\"Declaração\", \"Ref\", \"Tipo\", \"UF\") "
                            "VALUES (?, ?, ?, ?)"),
             {declaracao, ref, tipo, uf});
    }
    // Counts the rows of both directions, so a state inserted with 1 - Tipo is included.
    qint64 estados() { return count(QStringLiteral("tblDetalhesInterUFs")); }
    void abre()
    {
        // The declaration is set before the screen is activated. Tests put their rows and
        // QvReferenciaAtual in place before calling this, since the month shown on opening depends
        // on them.
        tela.setDeclaração(declaracao);
        platform::test::activate(&tela);
    }
    QStringList mesesListados() const
    {
        QStringList meses;
        for (int i = 0; i < tela.meses()->count(); ++i) {
            meses << tela.meses()->itemText(i);
        }
        return meses;
    }
    QStringList linhas() const
    {
        // Reads column 0 in display order, so comparing the result checks the sorting as well as
        // the content.
        QStringList siglas;
        for (int i = 0; i < tela.lista()->topLevelItemCount(); ++i) {
            siglas << tela.lista()->topLevelItem(i)->text(0);
        }
        return siglas;
    }
    // Novo, then the letters typed and Enter (Esc with `cancela`).
    void novo(const QString& letras, bool cancela = false)
    {
        // The click comes first because the box of state letters is disabled until an insertion is
        // open.
        QTest::mouseClick(tela.Inserir(), Qt::LeftButton);
        QLineEdit* face = tela.siglas()->lineEdit();
        QTest::keyClicks(face, letras);
        QTest::keyClick(face, cancela ? Qt::Key_Escape : Qt::Key_Return);
    }
    void digita(int k, const QString& texto)
    {
        // The screen's type depends on the template parameter, so findChild needs the template
        // keyword to be parsed as a member template.
        auto* face = tela.caixa(k)->template findChild<QLineEdit*>(QStringLiteral("Lbl"));
        face->setFocus(Qt::TabFocusReason);
        // Selecting everything makes the typed text replace the old amount instead of being added
        // to it. No Enter follows, so tests that read the table straight afterwards also prove
        // that typing alone stores the value.
        face->selectAll();
        QTest::keyClicks(face, texto);
    }
    void clica(int linha)
    {
        // Rows are counted from 1 here and from 0 in the widget: clica(2) presses item 1. The
        // event goes to the viewport, because item rectangles are in its coordinates.
        QTreeWidgetItem* item = tela.lista()->topLevelItem(linha - 1);
        QTest::mouseClick(tela.lista()->viewport(), Qt::LeftButton, {},
                          tela.lista()->visualItemRect(item).center());
    }
    QColor corDoTotal(int i) const { return tela.total(i)->palette().color(QPalette::WindowText); }

    // Constructed after the QvTelaTest base and destroyed before it, so whatever the base sets up
    // outlives the screen.
    Tela tela;
    std::int32_t declaracao = 0;
};

using Casos = ::testing::Types<Entradas, Saidas>;
// Each TYPED_TEST below runs once with Entradas and once with Saidas.
TYPED_TEST_SUITE(StatesScreen, Casos);

// Red marks a state with an observation or an accounting total that misses the month's amount;
// blue is a state without observation, and black a total with nothing to report.
const QColor Vermelho(0xFF, 0x00, 0x00);
const QColor Preto(0x00, 0x00, 0x00);
const QColor Azul(0x00, 0x00, 0x80);

} // namespace

// January has both an amount and a state yet stays out because of its regime. March is listed for
// its state alone and April for its amount alone, which shows that either one is enough.
TYPED_TEST(StatesScreen, OnlyMonthsOfEppaOrEppbWithAnAmountOrStatesAreListed)
{
    this->mes(1, 0, real(u"500,00"));  // ME: never
    this->mes(2, 1, Currency());       // no amount, no state
    this->mes(3, 2, Currency());       // no amount, one state
    this->mes(4, 1, real(u"10,00"));
    this->estado(1, QStringLiteral("11"));
    this->estado(3, QStringLiteral("12"));
    // Gives February a state of the opposite direction, so the month would be listed if the screen
    // failed to filter by Tipo.
    this->estado(2, QStringLiteral("13"), 1 - TypeParam::Tipo); // the other screen's
    platform::Settings::write(platform::context::QvReferenciaAtual, QStringLiteral("2"));
    this->abre();
    EXPECT_EQ(this->mesesListados(), (QStringList{QStringLiteral("Mar"), QStringLiteral("Abr")}));
    // The month asked for is not listed: the first listed is shown and becomes the current one.
    EXPECT_EQ(this->tela.meses()->currentText(), u"Mar");
    EXPECT_EQ(platform::Settings::read(platform::context::QvReferenciaAtual), u"3");
    EXPECT_EQ(this->linhas(), QStringList{QStringLiteral("AC")});
    EXPECT_EQ(this->tela.valorDoMes()->text(), u"0,00");
}

// The typed letters must go through three forms: "sp" as typed, SP in the list and '35' in the
// table. The new state also becomes the current one, with its first amount box ready for typing.
TYPED_TEST(StatesScreen, LettersInLowerCaseAreStoredAsTheStateInItsSortedPlace)
{
    this->mes(3, 1, real(u"1.000,00"));
    this->estado(3, QStringLiteral("11"));
    this->estado(3, QStringLiteral("14"));
    platform::Settings::write(platform::context::QvReferenciaAtual, QStringLiteral("3"));
    this->abre();
    ASSERT_EQ(this->linhas(), (QStringList{QStringLiteral("RO"), QStringLiteral("RR")}));
    // Attached after opening, so the count of one belongs to the insertion alone.
    QSignalSpy alterou(&this->tela, &TypeParam::Tela::Alterou);
    this->novo(QStringLiteral("sp"));
    EXPECT_TRUE(this->dialogs.messages().isEmpty());
    EXPECT_EQ(this->linhas(), (QStringList{QStringLiteral("RO"), QStringLiteral("RR"), QStringLiteral("SP")}));
    EXPECT_EQ(this->tela.lista()->currentItem()->text(0), u"SP");
    EXPECT_EQ(alterou.count(), 1);
    EXPECT_EQ(this->count(QStringLiteral("tblDetalhesInterUFs"),
                          QStringLiteral("\"UF\" = '35' AND \"Ref\" = 3 AND \"Tipo\" = %1").arg(TypeParam::Tipo)),
              1);
    EXPECT_TRUE(this->tela.caixa(1)->isEnabled());
    EXPECT_TRUE(hasFocusIn(this->tela.caixa(1)));
}

// The three inputs fail for different reasons: KQ is the home state, RO is already in the list and
// XX matches no state. All of them get the same message, and a refusal must leave the user inside
// the insertion with an empty box.
TYPED_TEST(StatesScreen, TheHomeStateAListedStateAndUnknownLettersAreRefusedWithTheInsertionOpen)
{
    this->mes(3, 1, real(u"1.000,00"));
    this->estado(3, QStringLiteral("11"));
    platform::Settings::write(platform::context::QvReferenciaAtual, QStringLiteral("3"));
    this->abre();
    for (const QString& letras : {QStringLiteral("kq"), QStringLiteral("RO"), QStringLiteral("XX")}) {
        // Dialogs accumulate, so they are cleared for each input to keep the expected size at one.
        this->dialogs.clear();
        this->novo(letras);
        ASSERT_EQ(this->dialogs.messages().size(), 1) << letras.toStdString();
        EXPECT_EQ(this->dialogs.texts().first(), u"UF Inválida ou já existente!");
        EXPECT_EQ(this->dialogs.messages().first().title, u"Atenção!");
        EXPECT_EQ(this->dialogs.messages().first().icon, platform::Icon::Critical);
        EXPECT_TRUE(this->tela.siglas()->isEnabled());
        EXPECT_TRUE(hasFocusIn(this->tela.siglas()));
        EXPECT_TRUE(this->tela.siglas()->currentText().isEmpty());
        EXPECT_FALSE(this->tela.Inserir()->isEnabled());
        // Leaving the emptied box gives the new state up.
        QTest::keyClick(this->tela.siglas()->lineEdit(), Qt::Key_Escape);
        EXPECT_TRUE(this->tela.Inserir()->isEnabled());
    }
    // The one remaining row is the RO inserted at the start, so no refused input reached the
    // table.
    EXPECT_EQ(this->estados(), 1);
    EXPECT_EQ(this->linhas(), QStringList{QStringLiteral("RO")});
    // The home state is never offered.
    QTest::mouseClick(this->tela.Inserir(), Qt::LeftButton);
    EXPECT_EQ(this->tela.siglas()->findText(QStringLiteral("KQ")), -1);
    EXPECT_EQ(this->tela.siglas()->findText(QStringLiteral("RO")), -1);
    // AC acts as the control: finding it proves the box was filled, so the two absences above are
    // not due to an empty list.
    EXPECT_NE(this->tela.siglas()->findText(QStringLiteral("AC")), -1);
}

TYPED_TEST(StatesScreen, EscAfterNovoCreatesNothing)
{
    this->mes(3, 1, real(u"1.000,00"));
    platform::Settings::write(platform::context::QvReferenciaAtual, QStringLiteral("3"));
    this->abre();
    QSignalSpy alterou(&this->tela, &TypeParam::Tela::Alterou);
    // AC would be a valid new state here, so only the Esc key explains why no row appears.
    this->novo(QStringLiteral("AC"), true);
    EXPECT_EQ(this->estados(), 0);
    EXPECT_EQ(alterou.count(), 0);
    EXPECT_TRUE(this->tela.Inserir()->isEnabled());
    EXPECT_FALSE(this->tela.siglas()->isEnabled());
    EXPECT_EQ(this->linhas(), QStringList{QString()}); // the month's placeholder only
}

// While the amounts are being typed the state passes through unbalanced stages; the checks wait
// until the whole set is in. A single cent of extra tax must then bring the observation back.
TYPED_TEST(StatesScreen, ABalancedStateHasNoObservationAndOneCentOfTaxTooMuchTurnsItRed)
{
    this->mes(3, 1, real(u"1.000,00"));
    this->estado(3, QStringLiteral("12"));
    platform::Settings::write(platform::context::QvReferenciaAtual, QStringLiteral("3"));
    this->abre();
    this->clica(1);
    // Created after the click, so what it counts comes from typing. The test asks only for more
    // than zero because several boxes are filled.
    QSignalSpy alterou(&this->tela, &TypeParam::Tela::Alterou);
    for (const auto& [k, texto] : TypeParam::equilibrada) {
        this->digita(k, texto);
    }
    EXPECT_TRUE(this->tela.mensagem()->text().isEmpty()) << this->tela.mensagem()->text().toStdString();
    EXPECT_EQ(this->tela.lista()->topLevelItem(0)->foreground(0).color(), Azul);
    EXPECT_EQ(this->corDoTotal(1), Preto);
    EXPECT_GT(alterou.count(), 0);
    this->digita(TypeParam::Imposto, TypeParam::impostoDemais);
    EXPECT_EQ(this->tela.mensagem()->text(), QStringLiteral("O ") + TypeParam::teto + QStringLiteral("\r\n\r\n") + TypeParam::fecho);
    // The blue was read from column 0 and the red from column 1, so the colour is checked beyond
    // the state's letters.
    EXPECT_EQ(this->tela.lista()->topLevelItem(0)->foreground(1).color(), Vermelho);
    // Stored as typed: the observation refuses nothing.
    EXPECT_EQ(platform::formatMoney(this->scalar(QStringLiteral("SELECT \"Imposto\" FROM \"tblDetalhesInterUFs\"")).toCurrency()),
              TypeParam::impostoDemais);
}

// The states here have no amounts at all, so their own figures would balance at zero. They turn
// red because the month's amount is zero, and the text appears without any row being clicked.
TYPED_TEST(StatesScreen, AMonthWithoutAnAmountMarksEveryStateAndNamesTheMonth)
{
    this->mes(5, 2, Currency());
    this->estado(5, QStringLiteral("11"));
    this->estado(5, QStringLiteral("12"));
    platform::Settings::write(platform::context::QvReferenciaAtual, QStringLiteral("5"));
    this->abre();
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(this->tela.lista()->topLevelItem(i)->foreground(0).color(), Vermelho) << i;
    }
    const QString texto = this->tela.mensagem()->text();
    EXPECT_TRUE(texto.startsWith(QStringLiteral("ATENÇÃO! \r\n=========\r\nEsta referência possui Valor Contábil igual "
                                                "a zero.")));
    EXPECT_TRUE(texto.contains(TypeParam::aleta + QStringLiteral(", \r\n      correspondente à esta referência (Mai)")));
    EXPECT_TRUE(texto.endsWith(QStringLiteral("  2) Exclua todos os detalhamentos desta referência.\r\n\r\n") + TypeParam::fecho));
}

// The stored amounts add up to 600,00 + 399,99 = 999,99, one cent short of the month. Retyping RO
// as 600,01 brings the total to 1.000,00 and the colour back to black.
TYPED_TEST(StatesScreen, TheAccountingTotalIsRedUntilItMatchesTheMonthsAmount)
{
    this->mes(3, 1, real(u"1.000,00"));
    this->estado(3, QStringLiteral("11"));
    this->estado(3, QStringLiteral("12"));
    // Code '11' (RO) receives 600,00 and the other state, '12' (AC), receives 399,99.
    this->exec(QStringLiteral("UPDATE \"tblDetalhesInterUFs\" SET \"ValorContábil_1\" = CASE \"UF\" WHEN '11' THEN ? "
                              "ELSE ? END"),
               {real(u"600,00"), real(u"399,99")});
    platform::Settings::write(platform::context::QvReferenciaAtual, QStringLiteral("3"));
    this->abre();
    EXPECT_EQ(this->tela.total(1)->text(), u"999,99");
    EXPECT_EQ(this->corDoTotal(1), Vermelho);
    EXPECT_EQ(this->tela.valorDoMes()->text(), u"1.000,00");
    // RO is in the second row although its code is the lower one, because the list is sorted by
    // letters. The assertion that follows guards this, since the sum works only if RO is the state
    // edited.
    this->clica(2);
    ASSERT_EQ(this->tela.siglas()->currentText(), u"RO");
    this->digita(1, QStringLiteral("600,01"));
    EXPECT_EQ(this->tela.total(1)->text(), u"1.000,00");
    EXPECT_EQ(this->corDoTotal(1), Preto);
    // Only the accounting total is weighed against the month.
    for (int i = 2; i <= 5; ++i) {
        EXPECT_EQ(this->corDoTotal(i), Preto) << i;
    }
}

// Verificar must object to a state whose amounts are all zero and send the focus to its first box.
TYPED_TEST(StatesScreen, VerificarOnZerosAsksForAmountsAndOtherwiseMovesToNovo)
{
    this->mes(3, 1, real(u"1.000,00"));
    this->estado(3, QStringLiteral("11"));
    platform::Settings::write(platform::context::QvReferenciaAtual, QStringLiteral("3"));
    this->abre();
    this->clica(1);
    QTest::mouseClick(this->tela.Consistir(), Qt::LeftButton);
    ASSERT_EQ(this->dialogs.messages().size(), 1);
    EXPECT_EQ(this->dialogs.messages().first().title, u"Atenção");
    EXPECT_EQ(this->dialogs.texts().first(), QStringLiteral("Não foi lançado nenhum valor nesta UF!\r\n\r\nLance os valores "
                                                            "correspondentes a esta UF ou remova-a da lista!\r\n\r\n"));
    EXPECT_TRUE(hasFocusIn(this->tela.caixa(1)));
    // A base of 1 with no accounting value is still unbalanced, yet it is enough for the button to
    // accept the state and move on.
    this->digita(TypeParam::Base, QStringLiteral("1"));
    QTest::mouseClick(this->tela.Consistir(), Qt::LeftButton);
    // The dialogs were not cleared, so a size still at one means the second click raised no
    // message.
    EXPECT_EQ(this->dialogs.messages().size(), 1);
    EXPECT_TRUE(hasFocusIn(this->tela.Inserir()));
}

// March has no amount and is listed only through its RO state, so deleting that state must also
// take the month out of the list. April has an amount and no state, which leaves a month to fall
// back on.
TYPED_TEST(StatesScreen, RemovingAStateAsksDeletesItAndRaisesAlterou)
{
    this->mes(3, 1, Currency());
    this->mes(4, 1, real(u"1,00"));
    this->estado(3, QStringLiteral("11"));
    // A row of the opposite direction in the same month; it must survive the removal and must not
    // keep March listed.
    this->estado(3, QStringLiteral("12"), 1 - TypeParam::Tipo);
    platform::Settings::write(platform::context::QvReferenciaAtual, QStringLiteral("3"));
    this->abre();
    ASSERT_EQ(this->tela.meses()->currentText(), u"Mar");
    this->clica(1);
    QSignalSpy alterou(&this->tela, &TypeParam::Tela::Alterou);
    QTest::mouseClick(this->tela.Remover(), Qt::LeftButton); // answered with the default, No
    EXPECT_EQ(this->estados(), 2);
    // The answer is queued before the click because the question is asked while the click is being
    // handled.
    this->dialogs.answerNext(platform::Answer::Yes);
    QTest::mouseClick(this->tela.Remover(), Qt::LeftButton);
    ASSERT_EQ(this->dialogs.messages().size(), 2);
    const platform::MessageRequest& pedido = this->dialogs.messages().last();
    EXPECT_EQ(pedido.text, u"Deseja realmente remover as informações referentes a UF RO?");
    EXPECT_EQ(pedido.buttons, platform::Buttons::YesNo);
    // The second of the Yes and No buttons is No, in line with the first click above, which
    // deleted nothing.
    EXPECT_EQ(pedido.defaultButton, 2);
    EXPECT_EQ(pedido.icon, platform::Icon::Critical);
    EXPECT_EQ(this->estados(), 1); // the other direction's state stays
    EXPECT_EQ(alterou.count(), 1);
    // March had nothing but that state: it is no longer listed, and April is shown.
    EXPECT_EQ(this->mesesListados(), QStringList{QStringLiteral("Abr")});
    EXPECT_EQ(this->tela.meses()->currentText(), u"Abr");
}

// The boxes follow the state a drag in the list ends on, and the one the keys move to, as they follow a
// click: what is typed there is stored on the state the list shows it on.
TYPED_TEST(StatesScreen, TheStateADragOrTheKeysEndOnIsTheOneValued)
{
    this->mes(3, 1, real(u"1.000,00"));
    this->estado(3, QStringLiteral("11"));
    this->estado(3, QStringLiteral("12"));
    platform::Settings::write(platform::context::QvReferenciaAtual, QStringLiteral("3"));
    this->abre();
    QTreeWidget* lista = this->tela.lista();
    // The list is sorted by letters, so row 0 is AC (code '12') and row 1 is RO (code '11'). The
    // drag starts on AC and ends on RO, which therefore receives the 5.
    const QPoint de = lista->visualItemRect(lista->topLevelItem(0)).center();
    const QPoint ate = lista->visualItemRect(lista->topLevelItem(1)).center();
    QTest::mousePress(lista->viewport(), Qt::LeftButton, {}, de);
    QTest::mouseMove(lista->viewport(), ate);
    QTest::mouseRelease(lista->viewport(), Qt::LeftButton, {}, ate);
    ASSERT_EQ(lista->currentItem(), lista->topLevelItem(1));
    EXPECT_EQ(this->tela.siglas()->currentText(), u"RO");
    this->digita(1, QStringLiteral("5"));
    // The last typing left the focus in an amount box; without this the list would not be where
    // the keyboard focus is when Home moves to row 0.
    lista->setFocus(Qt::TabFocusReason);
    QTest::keyClick(lista, Qt::Key_Home);
    EXPECT_EQ(this->tela.siglas()->currentText(), u"AC");
    this->digita(1, QStringLiteral("7"));
    // Looks the amount up by state code, independently of the list, so a value stored on the wrong
    // state shows up even if the rows look right.
    const auto valor = [this](const char* uf) {
        return platform::formatMoney(
            this->scalar(QStringLiteral("SELECT \"ValorContábil_1\" FROM \"tblDetalhesInterUFs\" WHERE \"UF\" = ?"),
                         {QString::fromLatin1(uf)})
                .toCurrency());
    };
    EXPECT_EQ(valor("11"), u"5,00");
    EXPECT_EQ(valor("12"), u"7,00");
    EXPECT_EQ(lista->topLevelItem(0)->text(1), u"7,00");
    EXPECT_EQ(lista->topLevelItem(1)->text(1), u"5,00");
}

TYPED_TEST(StatesScreen, ShowingAndClickingWriteNothing)
{
    this->mes(3, 1, real(u"1.000,00"));
    this->estado(3, QStringLiteral("11"));
    this->estado(3, QStringLiteral("12"));
    platform::Settings::write(platform::context::QvReferenciaAtual, QStringLiteral("3"));
    // Attached before opening, unlike in the other tests, because here a signal raised by the
    // opening itself would also be a failure.
    QSignalSpy alterou(&this->tela, &TypeParam::Tela::Alterou);
    // SQLite's total_changes() counts the rows inserted, updated or deleted since the connection
    // was opened, and reading does not raise it. An update that rewrites the same value would
    // still be caught.
    const auto mudancas = [this] { return this->scalar(QStringLiteral("SELECT total_changes()")).toLong(); };
    // Taken after the test's rows and setting are written, so those do not count.
    const std::int32_t antes = mudancas();
    this->abre();
    this->clica(2);
    this->clica(1);
    this->tela.hide();
    this->tela.show();
    EXPECT_EQ(mudancas(), antes);
    EXPECT_EQ(alterou.count(), 0);
}

TYPED_TEST(StatesScreen, SixStatesWidenTheListWhichStillFitsTheMainWindowAt800By600)
{
    // A sixth state in the fixed tables, linked again as at every opening.
    Marsolt::MantemDB().Db_close(this->current());
    this->addFixedRows(u"tblEstados", {QStringLiteral("15\tPA\tPará")});
    Marsolt::MantemDB().Db_Open(this->current());
    this->mes(3, 1, real(u"1.000,00"));
    // Five states are the most the narrow width serves; PA, inserted later through the screen, is
    // the sixth that calls for the wide one.
    for (const char* uf : {"11", "12", "13", "14", "35"}) {
        this->estado(3, QString::fromLatin1(uf));
    }
    platform::Settings::write(platform::context::QvReferenciaAtual, QStringLiteral("3"));
    this->abre();
    QTreeWidget* lista = this->tela.lista();
    EXPECT_EQ(lista->width(), platform::twipsToPixels(TypeParam::estreita));
    for (std::size_t k = 0; k < TypeParam::colunas.size(); ++k) {
        EXPECT_EQ(lista->columnWidth(static_cast<int>(k)), platform::twipsToPixels(TypeParam::colunas[k]))
            << k;
    }
    this->novo(QStringLiteral("PA"));
    ASSERT_EQ(this->linhas().size(), 6);
    // The wide width is checked after the screen is hidden and shown again, and it exceeds the
    // narrow one by 256 twips in both cases.
    this->tela.hide();
    this->tela.show();
    EXPECT_EQ(lista->width(), platform::twipsToPixels(TypeParam::larga));
    // 764 pixels: the width the main window's tab page leaves its screens at 800 x 600.
    EXPECT_LE(this->tela.minimumSizeHint().width(), 764);
}

// Extra height and width must not stretch the measured rows: every figure taken at the preferred
// size has to be the same after the screen grows.
TYPED_TEST(StatesScreen, AScreenGivenMoreRoomKeepsItsHeadingsListAndButtonsAtTheirHeight)
{
    this->mes(3, 1, real(u"1.000,00"));
    this->estado(3, QStringLiteral("11"));
    platform::Settings::write(platform::context::QvReferenciaAtual, QStringLiteral("3"));
    this->abre();
    QTreeWidget* lista = this->tela.lista();
    // The rows above and below the list, the list, and the buttons: their heights and their places.
    const auto alturas = [&] {
        QList<int> medidas;
        for (QLabel* rotulo : lista->parentWidget()->findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
            // Keeps the labels above the list and those directly below it, and drops the ones
            // further down. If the list ended at 200 and a label were 20 high, its bottom could be
            // at most 224.
            if (rotulo->geometry().bottom() <= lista->geometry().bottom() + rotulo->height() + 4) {
                medidas << rotulo->y() << rotulo->height();
            }
        }
        for (QPushButton* botao : lista->parentWidget()->findChildren<QPushButton*>()) {
            // A button contributes its height alone, so its position is not compared.
            medidas << botao->height();
        }
        return medidas << lista->y() << lista->height();
    };
    this->tela.resize(this->tela.sizeHint());
    // Qt posts layout requests instead of handling them at once, so they are delivered here;
    // otherwise the measures could come from a layout not yet redone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    const QList<int> antes = alturas();
    this->tela.resize(this->tela.width() + 220, this->tela.height() + 160); // 1024 x 768
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    EXPECT_EQ(alturas(), antes);
}

// The observation of a state under a month with an amount, for both screens' rules.
TEST(StateObservation, WeighsTheAccountingValueAgainstItsPartsAndTheTaxAgainstAQuarterOfTheBase)
{
    // The sum named in the text comes from the third case: 500,00 + 400,00 = 900,00 against
    // 1.000,00.
    const QString entradasVC = QStringLiteral("O Valor Contábil (R$1.000,00) não é igual a soma dos valores de Base "
                                              "de Cálculo, Outras, Petróleo e Energia, e Outros Produtos (R$900,00)!");
    // Index 0 is a filler, so that positions match the amount numbers. In the third case both
    // rules fail, as 25% of 500,00 is 125,00 and the tax is 150,00, so the two sentences are
    // joined.
    const struct {
        std::array<const char16_t*, 7> valores; // amounts 1 to 6
        QString texto;
    } entradas[] = {
        {{u"", u"1.000,00", u"600,00", u"150,00", u"400,00", u"0", u"0"}, QString()},
        {{u"", u"1.000,00", u"600,00", u"150,01", u"400,00", u"0", u"0"}, QStringLiteral("O ") + Entradas::teto},
        {{u"", u"1.000,00", u"500,00", u"150,00", u"400,00", u"0", u"0"},
         entradasVC + QStringLiteral(" Além disso, ") + Entradas::teto},
        // Petroleum and energy and the other products count in the sum; the tax does not.
        {{u"", u"1.000,00", u"500,00", u"0", u"300,00", u"150,00", u"50,00"}, QString()},
        // The quarter of 0,0006 is 0,00015, which rounds to 0,0002 in exact ten-thousandths.
        {{u"", u"0,0006", u"0,0006", u"0,0002", u"0", u"0", u"0"}, QString()},
        {{u"", u"0,0006", u"0,0006", u"0,0003", u"0", u"0", u"0"}, QStringLiteral("O ") + Entradas::teto},
    };
    // Starts at 1, so the empty filler is not parsed and a[0] stays at its default.
    for (const auto& caso : entradas) {
        std::array<Currency, 7> a{};
        for (int k = 1; k <= 6; ++k) {
            a[static_cast<std::size_t>(k)] = real(caso.valores[static_cast<std::size_t>(k)]);
        }
        EXPECT_EQ(Abrelto::Estados::observacao(a), caso.texto);
    }

    // Here the accounting side is itself a sum, 600,00 + 400,00, and the parts of the third case
    // give 400,00 + 300,00 + 100,00 + 100,00 = 900,00.
    const QString saidasVC = QStringLiteral(
        "O Valor Contábil(Contribuinte) + Valor Contábil (Não Contribuinte) (R$1.000,00) não é igual a soma dos "
        "valores de Base de Cálculo (Contribuinte), Base de Cálculo (Não Contribuinte), Outras, e Imposto Cobrado "
        "por ST (R$900,00)!");
    // The tax is amount 5 and its limit uses amounts 3 and 4 together. In the third case 25% of
    // 700,00 is 175,00, below the tax of 200,00. In the last two, the bases add up to 0,0006, so
    // 0,0002 passes and 0,0003 does not.
    const struct {
        std::array<const char16_t*, 8> valores; // amounts 1 to 7
        QString texto;
    } saidas[] = {
        {{u"", u"600,00", u"400,00", u"500,00", u"300,00", u"200,00", u"100,00", u"100,00"}, QString()},
        {{u"", u"600,00", u"400,00", u"500,00", u"300,00", u"200,01", u"100,00", u"100,00"},
         QStringLiteral("O ") + Saidas::teto},
        {{u"", u"600,00", u"400,00", u"400,00", u"300,00", u"200,00", u"100,00", u"100,00"},
         saidasVC + QStringLiteral(" Além disso, ") + Saidas::teto},
        {{u"", u"0,0006", u"0", u"0,0004", u"0,0002", u"0,0002", u"0", u"0"}, QString()},
        {{u"", u"0,0006", u"0", u"0,0004", u"0,0002", u"0,0003", u"0", u"0"}, QStringLiteral("O ") + Saidas::teto},
    };
    // The same walk as for the entries, with seven amounts instead of six.
    for (const auto& caso : saidas) {
        std::array<Currency, 8> a{};
        for (int k = 1; k <= 7; ++k) {
            a[static_cast<std::size_t>(k)] = real(caso.valores[static_cast<std::size_t>(k)]);
        }
        EXPECT_EQ(Zolbrin::Estados::observacao(a), caso.texto);
    }
}

} // namespace QvTela::test
