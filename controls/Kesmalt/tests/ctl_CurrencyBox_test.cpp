/*
 * Drives a money box as a user does, by keys, clicks and focus moves, and compares its text,
 * caret, signals and value at each stage. The fixture puts a box limited to 15 in a test window;
 * enter() shows an amount and gives the box the focus, type() sends keys to the inner line edit,
 * and window.leave() takes the focus away. Many amounts are therefore checked twice: raw, as
 * 1234,5, while the box has the focus, and formatted, as 1.234,50, afterwards. Two tables feed the
 * parameterised tests, one with ways of entering and one with keystrokes.
 */
#include "controls/Kesmalt/ctl_CurrencyBox.h"
#include "controls/testing/ControlWindow.h"
#include "platform/Currency.h"

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using Kesmalt::ctl_CurrencyBox;

namespace {

class CurrencyBoxTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        box = window.add(new ctl_CurrencyBox);
        // The limit counts the two decimals but not the comma: 15 leaves 13 integer digits, and 16
        // characters once a comma is there. The expected lengths in the table of keys depend on
        // it.
        box->setMaxLenOKT(15);
        window.show();
    }

    QLineEdit* textBox() const { return box->findChild<QLineEdit*>(); }
    // Shows the amount, enters the box (which selects the whole text) and puts the caret where asked.
    void enter(const QString& shown, int caret = -1)
    {
        // The text is set before the focus comes, so the box formats it first; a write to a box
        // that has the focus would go through the handling of typed text instead.
        box->setText(shown);
        window.focus(box);
        if (caret >= 0) {
            // Moving the caret drops the selection, so the next key is inserted there instead of
            // replacing the amount.
            textBox()->setCursorPosition(caret);
        }
    }
    void type(const QString& keys) { QTest::keyClicks(textBox(), keys); }

    platform::test::ControlWindow window;
    ctl_CurrencyBox* box = nullptr;
};

TEST_F(CurrencyBoxTest, EnteringShowsTheRawAmountSelectedAndLeavingFormatsIt)
{
    enter(QStringLiteral("12.345,67"));
    EXPECT_TRUE(box->HasFocus());
    EXPECT_EQ(box->Text(), QStringLiteral("12345,67"));
    EXPECT_EQ(textBox()->selectedText(), QStringLiteral("12345,67"));
    type(QStringLiteral("5"));
    EXPECT_EQ(box->Text(), QStringLiteral("5"));
    window.leave();
    EXPECT_EQ(box->Text(), QStringLiteral("5,00"));
    EXPECT_FALSE(box->HasFocus());
}

// However the focus arrives, typing replaces the amount shown instead of adding to it.
struct Entry {
    const char* name;
    void (*enter)(QLineEdit* text);
};

class CurrencyBoxEntry : public CurrencyBoxTest, public ::testing::WithParamInterface<Entry> {};

TEST_P(CurrencyBoxEntry, SelectsTheWholeTextSoTypingReplacesIt)
{
    box->setText(QStringLiteral("1.000,00"));
    GetParam().enter(textBox());
    ASSERT_TRUE(box->HasFocus());
    EXPECT_EQ(textBox()->selectedText(), QStringLiteral("1000,00"));
    type(QStringLiteral("100"));
    EXPECT_EQ(box->Text(), QStringLiteral("100"));
    window.leave();
    EXPECT_EQ(box->Text(), QStringLiteral("100,00"));
}

const Entry entries[] = {
    {"ClickNearTheEnd",
     [](QLineEdit* text) {
         QTest::mouseClick(text, Qt::LeftButton, {}, QPoint(text->width() - 4, text->height() / 2));
     }},
    {"ClickAtTheStart",
     [](QLineEdit* text) {
         QTest::mouseClick(text, Qt::LeftButton, {}, QPoint(3, text->height() / 2));
     }},
    {"Tab",
     [](QLineEdit* text) {
         text->parentWidget()->setFocus(Qt::TabFocusReason);
     }},
    {"HostSetFocus",
     [](QLineEdit* text) {
         text->parentWidget()->setFocus();
     }},
};

// The names become part of the test names, so they have to be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Focus, CurrencyBoxEntry, ::testing::ValuesIn(entries),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CurrencyBoxTest, AClickInsideTheFocusedBoxPlacesTheCaretAndCtrlASelectsAll)
{
    box->setText(QStringLiteral("1.000,00"));
    QTest::mouseClick(textBox(), Qt::LeftButton, {}, QPoint(textBox()->width() - 4, textBox()->height() / 2));
    QTest::mouseClick(textBox(), Qt::LeftButton, {}, QPoint(textBox()->width() - 4, textBox()->height() / 2));
    EXPECT_FALSE(textBox()->hasSelectedText()) << "the second click is an ordinary one";
    QTest::keyClick(textBox(), Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(textBox()->selectedText(), QStringLiteral("1000,00"));
    type(QStringLiteral("1100"));
    EXPECT_EQ(box->Text(), QStringLiteral("1100"));
    window.leave();
    EXPECT_EQ(box->Text(), QStringLiteral("1.100,00"));
}

struct Typing {
    const char* name;
    const char16_t* shown; // the text before entering
    int caret;             // -1: the whole text stays selected
    const char16_t* keys;
    const char16_t* raw; // the text while the box has the focus
    int caretAfter;
    const char16_t* left; // the text after leaving
};

class CurrencyBoxTyping : public CurrencyBoxTest, public ::testing::WithParamInterface<Typing> {};

TEST_P(CurrencyBoxTyping, KeepsTheRulesOfAnAmount)
{
    const Typing& t = GetParam();
    enter(QString::fromUtf16(t.shown), t.caret);
    type(QString::fromUtf16(t.keys));
    EXPECT_EQ(box->Text(), QString::fromUtf16(t.raw));
    EXPECT_EQ(textBox()->cursorPosition(), t.caretAfter);
    window.leave();
    EXPECT_EQ(box->Text(), QString::fromUtf16(t.left));
}

// With 123,45 and the caret at 1, a 9 gives 1923,45 and caret 2: five characters follow the caret
// before and after. A refused key leaves both text and caret alone, as the 9 typed into 1,23 at 3,
// which would have made a third decimal. The rows that reach 13 digits or 16 characters rest on
// the limit of 15 set in SetUp.
const Typing typings[] = {
    {"CommaAccepted", u"", -1, u"1234,5", u"1234,5", 6, u"1.234,50"},
    {"PeriodTypesAComma", u"", -1, u"12.5", u"12,5", 4, u"12,50"},
    {"PlusMinusAndLettersDropped", u"", -1, u"-1+2a", u"12", 2, u"12,00"},
    {"SecondCommaRefused", u"", -1, u"1,2,", u"1,2", 3, u"1,20"},
    {"ThirdDecimalRefused", u"", -1, u"1,234", u"1,23", 4, u"1,23"},
    {"ThirdDecimalInsideRefusedCaretKept", u"1,23", 3, u"9", u"1,23", 3, u"1,23"},
    {"DigitInsideKeepsDistanceFromEnd", u"123,45", 1, u"9", u"1923,45", 2, u"1.923,45"},
    {"ThirteenDigitsAccepted", u"", -1, u"1234567890123", u"1234567890123", 13, u"1.234.567.890.123,00"},
    {"FourteenthDigitRefused", u"", -1, u"12345678901234", u"1234567890123", 13, u"1.234.567.890.123,00"},
    {"SixteenWithACommaAccepted", u"", -1, u"1234567890123,45", u"1234567890123,45", 16,
     u"1.234.567.890.123,45"},
    {"SeventeenthWithACommaRefused", u"1234567890123,45", 0, u"9", u"1234567890123,45", 0,
     u"1.234.567.890.123,45"},
    {"LoneCommaLeftAsZero", u"", -1, u",", u",", 1, u"0,00"},
};

INSTANTIATE_TEST_SUITE_P(Keys, CurrencyBoxTyping, ::testing::ValuesIn(typings),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CurrencyBoxTest, NeverTakesMoreIntegerDigitsThanAnAmountHolds)
{
    // A limit of 256 no longer stops the digits, so what stops them here is the amount itself: 15
    // integer digits stay of the 20 typed.
    box->setMaxLenOKT(256);
    enter(QString());
    type(QStringLiteral("12345678901234567890"));
    EXPECT_EQ(box->Text(), QStringLiteral("123456789012345"));
    type(QStringLiteral(",99"));
    textBox()->setCursorPosition(0);
    type(QStringLiteral("7"));
    EXPECT_EQ(box->Text(), QStringLiteral("123456789012345,99")) << "not in front either";
    window.leave();
    EXPECT_EQ(box->Text(), QStringLiteral("123.456.789.012.345,99"));
    // Raw values count ten-thousandths: 123456789012345,99 times 10000 is 1234567890123459900.
    EXPECT_EQ(box->value(), platform::Currency::fromRaw(1234567890123459900));
}

TEST_F(CurrencyBoxTest, BackspaceAndDeleteKeepTheCaretInPlace)
{
    // The caret at 3 stands between the 3 and the 4. Backspace takes the 3 and moves the caret to
    // 2; Delete then takes the 4 after it and leaves it at 2.
    enter(QStringLiteral("12.345"), 3);
    ASSERT_EQ(box->Text(), QStringLiteral("12345,00"));
    QTest::keyClick(textBox(), Qt::Key_Backspace);
    EXPECT_EQ(box->Text(), QStringLiteral("1245,00"));
    EXPECT_EQ(textBox()->cursorPosition(), 2);
    QTest::keyClick(textBox(), Qt::Key_Delete);
    EXPECT_EQ(box->Text(), QStringLiteral("125,00"));
    EXPECT_EQ(textBox()->cursorPosition(), 2);
}

TEST_F(CurrencyBoxTest, ChangeIsRaisedForTypingAndRefusalsButNotForUntouchedHostWrites)
{
    QSignalSpy changes(box, &ctl_CurrencyBox::Change);
    // 12345000 ten-thousandths are 1.234,50. The box does not have the focus yet, and this write
    // stays silent.
    box->setValue(platform::Currency::fromRaw(12345000));
    EXPECT_EQ(box->Text(), QStringLiteral("1.234,50"));
    EXPECT_EQ(changes.count(), 0);
    box->setText(QString());
    EXPECT_EQ(changes.count(), 1) << "an emptied box is a change";

    enter(QStringLiteral("0,00"));
    changes.clear();
    type(QStringLiteral("12"));
    EXPECT_EQ(changes.count(), 2) << "one per accepted key";
    changes.clear();
    type(QStringLiteral("+"));
    EXPECT_EQ(changes.count(), 0) << "a dropped key changes nothing";
    // These eleven digits fill the 13 that the limit allows, which makes the 4 below the first key
    // to be refused.
    type(QStringLiteral("34567890123"));
    changes.clear();
    type(QStringLiteral("4"));
    EXPECT_EQ(changes.count(), 1) << "the previous text coming back is a change";
    EXPECT_EQ(box->Text(), QStringLiteral("1234567890123"));
    changes.clear();
    box->setText(QStringLiteral("1234,5"));
    EXPECT_EQ(changes.count(), 2) << "a host write while the user types runs the whole handling";
    EXPECT_EQ(box->Text(), QStringLiteral("1234,50"));
    changes.clear();
    window.leave();
    EXPECT_EQ(changes.count(), 0);
    EXPECT_EQ(box->value(), platform::Currency::fromRaw(12345000));
}

TEST_F(CurrencyBoxTest, EnterMovesOnOnlyWhenAsked)
{
    std::vector<int> pressed;
    // The key arrives by pointer. 13 is recorded for Return both times, so KeyPress comes whether
    // or not Enter moves the focus.
    QObject::connect(box, &ctl_CurrencyBox::KeyPress, [&](std::int16_t* key) { pressed.push_back(*key); });
    box->setEntendeEnter(false);
    enter(QStringLiteral("7"));
    QTest::keyClick(textBox(), Qt::Key_Return);
    EXPECT_EQ(window.focused(), textBox());
    EXPECT_EQ(box->Text(), QStringLiteral("7,00"));
    box->setEntendeEnter(true);
    QTest::keyClick(textBox(), Qt::Key_Return);
    EXPECT_EQ(window.focused(), window.next());
    EXPECT_EQ(box->Text(), QStringLiteral("7,00"));
    EXPECT_EQ(pressed, (std::vector<int>{13, 13}));
}

TEST_F(CurrencyBoxTest, HostMayCancelOrChangeTheCharacter)
{
    // The handler runs before the box filters the character: 2 passes, 1 is cancelled by the zero,
    // and x becomes a 9 although the letter itself would be dropped, which leaves 29.
    QObject::connect(box, &ctl_CurrencyBox::KeyPress, [](std::int16_t* key) {
        if (*key == u'1') {
            *key = 0;
        } else if (*key == u'x') {
            *key = u'9';
        }
    });
    enter(QString());
    type(QStringLiteral("21x"));
    EXPECT_EQ(box->Text(), QStringLiteral("29"));
}

TEST_F(CurrencyBoxTest, CtrlZPutsBackTheTextFoundOnEntering)
{
    enter(QStringLiteral("1.500,00"));
    // The keys first replace the selected 1500,00 by 32. Ctrl+Z goes back over both keys at once,
    // and to the raw form, not to 1.500,00.
    type(QStringLiteral("32"));
    QTest::keyClick(textBox(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(box->Text(), QStringLiteral("1500,00"));
}

TEST_F(CurrencyBoxTest, PastedLineBreakIsRefusedOnceTypingStarted)
{
    enter(QStringLiteral("8"));
    textBox()->setText(QStringLiteral("12\n"));
    EXPECT_EQ(box->Text(), QStringLiteral("12\n"))
        << "no key typed yet: the text stays until the focus leaves";
    // The two keys move the kept text on to 8, the one before the 5, and that is what the refusal
    // restores rather than 85.
    textBox()->clear();
    type(QStringLiteral("85"));
    textBox()->setText(QStringLiteral("85\n"));
    EXPECT_EQ(box->Text(), QStringLiteral("8")) << "the text before the last key comes back";
}

TEST_F(CurrencyBoxTest, KeyDownReportsTheKeyCode)
{
    std::vector<int> codes;
    QObject::connect(box, &ctl_CurrencyBox::KeyDown,
                     [&](std::int16_t* code, std::int16_t*) { codes.push_back(*code); });
    enter(QString());
    // These are key codes, not characters: the keypad plus gives 107 although the box drops the
    // sign, and 46 is Delete.
    QTest::keyClick(textBox(), Qt::Key_Plus, Qt::KeypadModifier);
    QTest::keyClick(textBox(), Qt::Key_5);
    QTest::keyClick(textBox(), Qt::Key_Delete);
    EXPECT_EQ(codes, (std::vector<int>{107, 53, 46}));
}

TEST(CurrencyBoxInDialog, EscReachesTheDialogAndEnterDoesNotPressItsDefaultButton)
{
    QDialog dialog;
    auto* layout = new QVBoxLayout(&dialog);
    auto* box = new ctl_CurrencyBox;
    box->setEntendeEnter(false);
    layout->addWidget(box);
    auto* ok = new QPushButton(QStringLiteral("OK"));
    // A QDialog presses its default button for an Enter that reaches it, so no click means the box
    // kept the key, even with EntendeEnter off.
    ok->setDefault(true);
    layout->addWidget(ok);
    QSignalSpy pressed(ok, &QPushButton::clicked);
    QSignalSpy rejected(&dialog, &QDialog::rejected);
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    box->setFocus(Qt::TabFocusReason);
    QLineEdit* text = box->findChild<QLineEdit*>(QStringLiteral("Lbl"));
    QTest::keyClick(text, Qt::Key_Return);
    EXPECT_EQ(pressed.count(), 0);
    QTest::keyClick(text, Qt::Key_Escape);
    EXPECT_EQ(rejected.count(), 1);
}

TEST_F(CurrencyBoxTest, ZeroLimitStandsFor256)
{
    // Zero is stored as 256, the same limit a new box starts with.
    box->setMaxLenOKT(0);
    EXPECT_EQ(box->MaxLenOKT(), 256);
    ctl_CurrencyBox fresh;
    EXPECT_EQ(fresh.MaxLenOKT(), 256);
    EXPECT_TRUE(fresh.EntendeEnter());
    EXPECT_EQ(fresh.Text(), QStringLiteral("0,00"));
}

} // namespace
