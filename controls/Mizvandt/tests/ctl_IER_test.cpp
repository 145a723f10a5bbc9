/*
 * Runs the sender list inside a shown window against a database of its own and checks what a user
 * would see and what ends up stored. The fixture creates one occurrence and hands its code to the
 * tests, which put senders straight into the table, load them with `setCódigo` and then drive the
 * control with key presses and mouse clicks. Results are read back from three sides: the grid and
 * boxes, the table through SQL, and the totals collected from `msgValor`. Message boxes are
 * scripted, so an answer has to be queued before the key or click that raises the question.
 */
#include "controls/Mizvandt/ctl_IER.h"
#include "controls/Oskavin/ctl_ListaGrid.h"
#include "controls/testing/ControlWindow.h"
#include "data/objects/IERemetente.h"
#include "data/objects/Ocorrencia.h"
#include "data/objects/tests/DeclarationFixture.h"
#include "platform/ContextKeys.h"
#include "platform/Currency.h"
#include "platform/Settings.h"
#include "platform/testing/ScriptedDialogs.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

using Mizvandt::ctl_IER;
using platform::Currency;
using platform::Value;

// An occurrence of a declaration in a database of its own, the current one, and the sender list on a shown
// window with a box after it.
class SenderListTest : public Fenlow::test::DeclarationFixture {
protected:
    SenderListTest()
    {
        // The control takes the database path from this setting when it loads an occurrence, so it
        // has to be written before any test calls `setCódigo`.
        platform::Settings::write(platform::context::DbAtual, path());
        Fenlow::Ocorrência occurrence;
        occurrence.DBIndex(path());
        occurrence.Clear();
        occurrence.set(Fenlow::Ocorrência::Field::NroQOR, addDeclaration());
        occurrence.set(Fenlow::Ocorrência::Field::CódSubItem, QStringLiteral("002.10"));
        occurrence.set(Fenlow::Ocorrência::Field::FLegal, QStringLiteral("Art. 1º"));
        occurrence.set(Fenlow::Ocorrência::Field::Ocorrência, QStringLiteral("Ocorrência"));
        occurrence.set(Fenlow::Ocorrência::Field::Valor, Currency());
        occurrence.set(Fenlow::Ocorrência::Field::opPróprias, true);
        occurrence.Create();
        // Read only after `Create`, from the same object. Every sender row and every query of the
        // tests is keyed by this code.
        code = occurrence.get(Fenlow::Ocorrência::Field::Código);
        list = window.add(new ctl_IER);
        window.show();
        connect();
    }

    // Records the total as it stands at the moment of each signal, not at the end of the test. A
    // signal sent before the total was updated would therefore show up as an old amount in
    // `totals`.
    void connect()
    {
        QObject::connect(list, &ctl_IER::msgValor, [this] { totals.push_back(list->ValorTotal()); });
    }

    // Writes a sender directly to the table, past the control. The list does not learn of it until
    // it is read again, so tests call this before `setCódigo` or while the control is hidden.
    void store(const QString& ie, Currency value)
    {
        Fenlow::IERemetente sender;
        sender.DBIndex(path());
        sender.set(Fenlow::IERemetente::Field::Código, code);
        sender.set(Fenlow::IERemetente::Field::IERemetente, ie);
        sender.set(Fenlow::IERemetente::Field::Valor, value);
        sender.Create();
    }
    // The stored value of a sender, Empty when there is no such row.
    Value stored(const QString& ie)
    {
        // Both keys are needed, since the IE alone does not name the occurrence. A row stored with
        // the value zero gives a zero Currency and a missing row gives Empty, which lets the tests
        // tell the two apart.
        return scalar(QStringLiteral("SELECT \"Valor\" FROM \"tblIEsRemetente\" WHERE \"Código\" = ? AND "
                                     "\"IERemetente\" = ?"),
                      {code, ie});
    }
    Value storedCount()
    {
        return scalar(QStringLiteral("SELECT count(*) FROM \"tblIEsRemetente\" WHERE \"Código\" = ?"),
                      {code});
    }

    Oskavin::ctl_ListaGrid* grid() const
    {
        return list->findChild<Oskavin::ctl_ListaGrid*>(QStringLiteral("ListaIER"));
    }
    // The widget that really holds the focus for the grid. Keys have to be sent here, and focus
    // checks compare with it, because the outer grid control passes its focus on.
    QWidget* gridBox() const { return grid()->focusProxy(); }
    QLineEdit* ieBox() const { return list->findChild<QLineEdit*>(QStringLiteral("txtIER")); }
    QLineEdit* valueBox() const { return list->findChild<QLineEdit*>(QStringLiteral("Lbl")); }
    QPushButton* button(const char* name) const
    {
        return list->findChild<QPushButton*>(QString::fromUtf8(name));
    }
    QString totalLabel() const { return list->findChild<QLabel*>(QStringLiteral("LblValor"))->text(); }
    QString cell(int row, int col) const { return grid()->TextMatrix(row, col); }

    // Inserts a row with the keypad's plus key on the grid and types an IE, then Enter.
    void typeNewIE(const QString& digits)
    {
        window.focus(gridBox());
        QTest::keyClick(gridBox(), Qt::Key_Plus, Qt::KeypadModifier);
        // A failed ASSERT leaves only this helper, not the test that called it, so a later failure
        // in the test may just be the consequence of this one.
        ASSERT_EQ(window.focused(), ieBox());
        QTest::keyClicks(ieBox(), digits);
        QTest::keyClick(ieBox(), Qt::Key_Return);
    }

    static Currency money(std::int64_t cents) { return Currency::fromCents(cents); }

    platform::test::ScriptedDialogs dialogs;
    platform::test::ControlWindow window;
    ctl_IER* list = nullptr;
    Value code;
    std::vector<Currency> totals;
};

// The senders are stored in descending order, so finding 123... in row 1 shows that the list
// orders them itself. Row 0 holds the headings and `Rows` counts only the listed senders. The
// total is 10,50 + 1.234,56 = 1.245,06.
TEST_F(SenderListTest, SettingTheOccurrenceListsItsSendersInOrderWithTheirTotal)
{
    store(QStringLiteral("876.543.216.110"), money(1050));
    store(QStringLiteral("123.456.785.119"), money(123456));
    list->setCódigo(code);
    EXPECT_EQ(grid()->Rows(), 2);
    EXPECT_EQ(cell(0, 0), QStringLiteral("IE do Remetente "));
    EXPECT_EQ(cell(0, 1), QStringLiteral("Valor "));
    EXPECT_EQ(cell(1, 0), QStringLiteral("123.456.785.119"));
    EXPECT_EQ(cell(1, 1), QStringLiteral("1.234,56"));
    EXPECT_EQ(cell(2, 0), QStringLiteral("876.543.216.110"));
    EXPECT_EQ(cell(2, 1), QStringLiteral("10,50"));
    EXPECT_EQ(totalLabel(), QStringLiteral("1.245,06"));
    EXPECT_EQ(list->ValorTotal(), money(124506));
    EXPECT_EQ(ieBox()->displayText(), QStringLiteral("123.456.785.119")) << "row 1 is shown";
    EXPECT_FALSE(ieBox()->isEnabled()) << "the IE of a listed row is not edited";
    EXPECT_TRUE(valueBox()->isEnabled());
    EXPECT_TRUE(button("Remover")->isEnabled());

    list->setCódigo(std::int32_t{-1});
    EXPECT_EQ(list->Código(), code);
    EXPECT_EQ(grid()->Rows(), 2) << "-1 leaves the list as it is";
}

// `Rows` is 0 here although row 1 can still be read: an empty list keeps one blank row showing
// "0,00". That row is no sender, so only Inserir stays usable.
TEST_F(SenderListTest, AnEmptyOccurrenceShowsOneBlankRowAndLocksTheBoxes)
{
    list->setCódigo(code);
    EXPECT_EQ(grid()->Rows(), 0);
    EXPECT_EQ(cell(1, 0), QString());
    EXPECT_EQ(cell(1, 1), QStringLiteral("0,00"));
    EXPECT_EQ(totalLabel(), QStringLiteral("0,00"));
    EXPECT_FALSE(ieBox()->isEnabled());
    EXPECT_FALSE(valueBox()->isEnabled());
    EXPECT_FALSE(button("Remover")->isEnabled());
    EXPECT_TRUE(button("Inserir")->isEnabled());
}

// Follows one insertion through both of its stages. Enter in the IE box stores the sender at once
// with the value zero, and after that each accepted change of the value box updates the row, the
// total and the table.
TEST_F(SenderListTest, ATypedIEIsStoredAndItsValueIsStoredAndTotalledAsTyped)
{
    store(QStringLiteral("876.543.216.110"), money(1000));
    list->setCódigo(code);
    typeNewIE(QStringLiteral("123456785119"));
    EXPECT_EQ(stored(QStringLiteral("123.456.785.119")), Value(Currency()));
    EXPECT_EQ(window.focused(), valueBox()) << "Enter moves on to the value";
    EXPECT_EQ(grid()->Rows(), 2);
    EXPECT_EQ(cell(1, 0), QStringLiteral("123.456.785.119"));
    EXPECT_EQ(grid()->RowSel(), 1);
    EXPECT_FALSE(ieBox()->isEnabled());
    EXPECT_TRUE(button("Inserir")->isEnabled());
    EXPECT_TRUE(button("Remover")->isEnabled());

    // With 10,00 already listed, the first key makes the value 1,00 and the total 11,00, which is
    // the 1100 cents expected below. The full text "1234,5" is 1.234,50 and brings the total to
    // 1.244,50.
    QTest::keyClicks(valueBox(), QStringLiteral("1234,5"));
    EXPECT_EQ(stored(QStringLiteral("123.456.785.119")), Value(money(123450)));
    EXPECT_EQ(stored(QStringLiteral("876.543.216.110")), Value(money(1000)));
    EXPECT_EQ(cell(1, 1), QStringLiteral("1.234,50"));
    EXPECT_EQ(totalLabel(), QStringLiteral("1.244,50"));
    ASSERT_FALSE(totals.empty());
    EXPECT_EQ(totals.front(), money(1100)) << "the first digit, with the total already updated";
    EXPECT_EQ(totals.back(), money(124450));
    EXPECT_EQ(list->ValorTotal(), money(124450));
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.texts().join(u'|').toStdString();

    list->setCódigo(code);
    EXPECT_EQ(cell(1, 1), QStringLiteral("1.234,50")) << "what was shown was stored";
    EXPECT_EQ(list->ValorTotal(), money(124450));
}

struct Refusal {
    const char* name;
    const char16_t* typed;
    const char16_t* message; // nullptr: none
};

// Adds the parameter to the sender fixture, so each refusal runs with a fresh occurrence and
// control.
class SenderRefusalTest : public SenderListTest, public ::testing::WithParamInterface<Refusal> {};

// One sender of 5,00 is listed beforehand, so the checks can show that the refused row went away
// and that the old row, its value and the total stayed as they were. Enter alone triggers the
// check of the typed IE.
TEST_P(SenderRefusalTest, ARefusedIETakesTheNewRowAwayAndStoresNothing)
{
    store(QStringLiteral("123.456.785.119"), money(500));
    list->setCódigo(code);
    typeNewIE(QString::fromUtf16(GetParam().typed));
    if (GetParam().message == nullptr) {
        EXPECT_TRUE(dialogs.messages().isEmpty());
    } else {
        ASSERT_EQ(dialogs.messages().size(), 1);
        EXPECT_EQ(dialogs.messages().front().text, QString::fromUtf16(GetParam().message));
        EXPECT_EQ(dialogs.messages().front().title, QStringLiteral("Atenção!"));
        EXPECT_EQ(dialogs.messages().front().icon, platform::Icon::Critical);
    }
    EXPECT_EQ(storedCount(), Value(std::int32_t{1}));
    EXPECT_EQ(grid()->Rows(), 1);
    EXPECT_EQ(cell(1, 0), QStringLiteral("123.456.785.119"));
    EXPECT_EQ(list->ValorTotal(), money(500));
    EXPECT_FALSE(ieBox()->isEnabled());
    EXPECT_TRUE(button("Inserir")->isEnabled());
}

// The duplicate is the very IE the test has stored. The wrong one differs from it only in the
// tenth and eleventh digits, and the short one leaves the mask unfilled. Leaving the box empty is
// a plain cancellation, hence no message.
INSTANTIATE_TEST_SUITE_P(
    Refusals, SenderRefusalTest,
    ::testing::Values(
        Refusal{"Duplicate", u"123456785119",
                u"IE já existe, não pode haver IE em duplicidade!\r\n\r\nEsta operação será cancelada."},
        Refusal{"WrongCheckDigits", u"123456785259", u"IE Inválida!\r\n\r\nEsta operação será cancelada."},
        Refusal{"PartlyTyped", u"1234", u"IE Inválida!\r\n\r\nEsta operação será cancelada."},
        Refusal{"Empty", u"", nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

// The typed "12345" is incomplete and would bring up the invalid IE message if it were checked, so
// the absence of a message shows that Esc drops the insertion without checking. As it was the only
// row, the list goes back from 1 to 0 with the blank row in its place.
TEST_F(SenderListTest, EscInTheIEBoxCancelsTheInsertionOfTheOnlyRow)
{
    list->setCódigo(code);
    window.focus(button("Inserir"));
    QTest::keyClick(button("Inserir"), Qt::Key_Space);
    ASSERT_EQ(window.focused(), ieBox());
    EXPECT_EQ(grid()->Rows(), 1);
    QTest::keyClicks(ieBox(), QStringLiteral("12345"));
    QTest::keyClick(ieBox(), Qt::Key_Escape);
    EXPECT_TRUE(dialogs.messages().isEmpty());
    EXPECT_EQ(storedCount(), Value(std::int32_t{0}));
    EXPECT_EQ(grid()->Rows(), 0);
    EXPECT_EQ(cell(1, 0), QString());
    EXPECT_EQ(ieBox()->displayText(), QStringLiteral("___.___.___.___"));
    EXPECT_FALSE(ieBox()->isEnabled());
    EXPECT_FALSE(button("Remover")->isEnabled());
    EXPECT_NE(window.focused(), ieBox());
}

// Removes by both routes, the keypad's minus key and the button, and goes down to an empty list.
// The second button is the default, so pressing Enter by reflex answers No.
TEST_F(SenderListTest, RemovingAsksAndOnYesDeletesTheRowAndLowersTheTotal)
{
    store(QStringLiteral("123.456.785.119"), money(500));
    store(QStringLiteral("876.543.216.110"), money(250));
    list->setCódigo(code);
    window.focus(gridBox());
    QTest::keyClick(gridBox(), Qt::Key_Down);
    ASSERT_EQ(grid()->RowSel(), 2);
    EXPECT_EQ(ieBox()->displayText(), QStringLiteral("876.543.216.110"));

    dialogs.answerNext(platform::Answer::No);
    QTest::keyClick(gridBox(), Qt::Key_Minus, Qt::KeypadModifier);
    ASSERT_EQ(dialogs.messages().size(), 1);
    const platform::MessageRequest& question = dialogs.messages().front();
    EXPECT_EQ(question.text,
              QStringLiteral("Deseja realmente remover este IE do Remetente: 876.543.216.110?"));
    EXPECT_EQ(question.buttons, platform::Buttons::YesNo);
    EXPECT_EQ(question.defaultButton, 2);
    EXPECT_EQ(question.icon, platform::Icon::Critical);
    EXPECT_EQ(question.title, QStringLiteral("Atenção!"));
    EXPECT_EQ(storedCount(), Value(std::int32_t{2})) << "No keeps the row";

    // Row 2 is still selected after the refusal, so the button acts on the same sender. Taking
    // 2,50 away from 7,50 leaves 5,00, and the boxes move on to the remaining row.
    dialogs.answerNext(platform::Answer::Yes);
    QTest::mouseClick(button("Remover"), Qt::LeftButton);
    EXPECT_EQ(stored(QStringLiteral("876.543.216.110")), Value());
    EXPECT_EQ(grid()->Rows(), 1);
    EXPECT_EQ(cell(1, 0), QStringLiteral("123.456.785.119"));
    EXPECT_EQ(ieBox()->displayText(), QStringLiteral("123.456.785.119"));
    EXPECT_EQ(list->ValorTotal(), money(500));
    EXPECT_EQ(totals.back(), money(500));

    dialogs.answerNext(platform::Answer::Yes);
    QTest::mouseClick(button("Remover"), Qt::LeftButton);
    EXPECT_EQ(storedCount(), Value(std::int32_t{0}));
    EXPECT_EQ(grid()->Rows(), 0);
    EXPECT_EQ(cell(1, 0), QString());
    EXPECT_EQ(cell(1, 1), QStringLiteral("0,00"));
    EXPECT_EQ(totalLabel(), QStringLiteral("0,00"));
    EXPECT_EQ(list->ValorTotal(), Currency());
    EXPECT_FALSE(button("Remover")->isEnabled());
    EXPECT_FALSE(valueBox()->isEnabled()) << "nothing is left to edit";

    // Earlier questions are dropped first; otherwise the check for no messages would find them.
    dialogs.clear();
    window.focus(gridBox());
    QTest::keyClick(gridBox(), Qt::Key_Minus, Qt::KeypadModifier);
    EXPECT_TRUE(dialogs.messages().isEmpty()) << "the keypad's minus does nothing while Remover is off";
}

// Typing 7 over the selected 5,00 is stored as 7,00. Backspace then empties the box, which is no
// amount, so the table and the total stay at the last accepted 7,00 and do not fall back to 5,00.
TEST_F(SenderListTest, ClearingAnAcceptedValueIsRefusedAndKeepsTheFocusAndTheStoredValue)
{
    store(QStringLiteral("123.456.785.119"), money(500));
    list->setCódigo(code);
    window.focus(gridBox());
    QTest::keyClick(gridBox(), Qt::Key_Return);
    ASSERT_EQ(window.focused(), valueBox()) << "Enter on the grid moves on; the IE box is locked";
    valueBox()->selectAll();
    QTest::keyClick(valueBox(), Qt::Key_7);
    EXPECT_EQ(stored(QStringLiteral("123.456.785.119")), Value(money(700)));
    EXPECT_EQ(list->ValorTotal(), money(700));
    QTest::keyClick(valueBox(), Qt::Key_Backspace);
    ASSERT_EQ(dialogs.texts(), QStringList{QStringLiteral("Valor Inválido!")});
    EXPECT_EQ(dialogs.messages().front().icon, platform::Icon::Critical);
    EXPECT_EQ(dialogs.messages().front().title, QStringLiteral("Atenção!"));
    EXPECT_EQ(window.focused(), valueBox());
    EXPECT_EQ(stored(QStringLiteral("123.456.785.119")), Value(money(700)));
    EXPECT_EQ(list->ValorTotal(), money(700));
}

// The sender is added while the control is hidden and `setCódigo` is not called again, so only the
// showing itself can have brought the row in.
TEST_F(SenderListTest, TheListIsReadAgainWhenTheControlIsShownAgain)
{
    list->setCódigo(code);
    list->hide();
    store(QStringLiteral("100.000.020.117"), money(300));
    list->show();
    EXPECT_EQ(grid()->Rows(), 1);
    EXPECT_EQ(cell(1, 0), QStringLiteral("100.000.020.117"));
    EXPECT_EQ(list->ValorTotal(), money(300));
}

// The window has another box after the control, so landing on the grid shows that Tab goes round
// inside the control instead of leaving it.
TEST_F(SenderListTest, TabFromTheLastButtonComesBackToTheGrid)
{
    store(QStringLiteral("123.456.785.119"), money(500));
    list->setCódigo(code);
    window.focus(button("Inserir"));
    QTest::keyClick(button("Inserir"), Qt::Key_Tab);
    EXPECT_EQ(window.focused(), gridBox());
}

// Between the one "in" and the one "out" the focus moves from the grid to the value box and a
// message box comes up. Neither may reach the host as a signal; only `leave` takes the focus out
// of the control.
TEST_F(SenderListTest, TheHostSeesTheFocusComeInAndGoOutOfTheControlOnce)
{
    store(QStringLiteral("123.456.785.119"), money(500));
    list->setCódigo(code);
    std::vector<const char*> seen;
    QObject::connect(list, &ctl_IER::GotFocus, [&seen] { seen.push_back("in"); });
    QObject::connect(list, &ctl_IER::LostFocus, [&seen] { seen.push_back("out"); });
    list->setFocus(Qt::OtherFocusReason);
    EXPECT_EQ(window.focused(), gridBox()) << "the host's focus lands on the grid";
    QTest::keyClick(gridBox(), Qt::Key_Return);
    ASSERT_EQ(window.focused(), valueBox());
    valueBox()->selectAll();
    QTest::keyClick(valueBox(), Qt::Key_7);
    QTest::keyClick(valueBox(), Qt::Key_Backspace);
    ASSERT_EQ(dialogs.texts(), QStringList{QStringLiteral("Valor Inválido!")});
    window.leave();
    EXPECT_EQ(seen, (std::vector<const char*>{"in", "out"}));
}

} // namespace
