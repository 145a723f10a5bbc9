// The second application's build of the money box: where it differs from the main application's.
#include "controls/Kesmalt/ctl_CurrencyBox.h"
#include "controls/testing/ControlWindow.h"

#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

using Fornalt::qvCtlCurrencyBox;

namespace {

class QvCurrencyBoxTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        box = window.add(new qvCtlCurrencyBox);
        box->setMaxLenOKT(15);
        window.show();
    }

    QLineEdit* textBox() const { return box->findChild<QLineEdit*>(); }
    void enter(const QString& shown)
    {
        box->setText(shown);
        window.focus(box);
    }

    platform::test::ControlWindow window;
    qvCtlCurrencyBox* box = nullptr;
};

TEST_F(QvCurrencyBoxTest, LetsEveryKeyThroughAndFiltersTheText)
{
    enter(QString());
    // All four keys are sent and only the digits stay in the text, which leaves 12.
    QTest::keyClicks(textBox(), QStringLiteral("1a-2"));
    EXPECT_EQ(box->Text(), QStringLiteral("12"));
}

TEST_F(QvCurrencyBoxTest, PeriodKeysTypeAComma)
{
    enter(QString());
    QTest::keyClicks(textBox(), QStringLiteral("12.5"));
    EXPECT_EQ(box->Text(), QStringLiteral("12,5"));
    textBox()->clear();
    QTest::keyClicks(textBox(), QStringLiteral("3"));
    // The 12.5 above sends the main period key; this one is the keypad's and has to give the same
    // comma.
    QTest::keyClick(textBox(), Qt::Key_Period, Qt::KeypadModifier);
    QTest::keyClicks(textBox(), QStringLiteral("25"));
    EXPECT_EQ(box->Text(), QStringLiteral("3,25"));
}

TEST_F(QvCurrencyBoxTest, CtrlZIsNotSpecial)
{
    enter(QStringLiteral("1.500,00"));
    QTest::keyClicks(textBox(), QStringLiteral("32"));
    QTest::keyClick(textBox(), Qt::Key_Z, Qt::ControlModifier);
    // Only the difference is checked: the text must not go back to the amount found on entering,
    // whatever the key does instead.
    EXPECT_NE(box->Text(), QStringLiteral("1500,00"));
}

TEST_F(QvCurrencyBoxTest, LeavingRaisesChange)
{
    enter(QStringLiteral("4"));
    QTest::keyClicks(textBox(), QStringLiteral("5"));
    // The spy starts after the typing, so its one count comes from leaving, when 5 becomes 5,00.
    // The main application's box raises none there.
    QSignalSpy changes(box, &qvCtlCurrencyBox::Change);
    window.leave();
    EXPECT_EQ(box->Text(), QStringLiteral("5,00"));
    EXPECT_EQ(changes.count(), 1);
}

TEST_F(QvCurrencyBoxTest, KeepsTheLimitAndEnter)
{
    enter(QString());
    // With the limit of 15 the fourteenth digit is refused. EntendeEnter is not set in this test,
    // so Return moves on by default, and leaving formats the 13 digits.
    QTest::keyClicks(textBox(), QStringLiteral("12345678901234"));
    EXPECT_EQ(box->Text(), QStringLiteral("1234567890123"));
    QTest::keyClick(textBox(), Qt::Key_Return);
    EXPECT_EQ(window.focused(), window.next());
    EXPECT_EQ(box->Text(), QStringLiteral("1.234.567.890.123,00"));
}

TEST_F(QvCurrencyBoxTest, UsesTahoma)
{
    EXPECT_EQ(textBox()->font().family(), QStringLiteral("Tahoma"));
    // The size is compared as a double because pointSize() gives whole points only.
    EXPECT_DOUBLE_EQ(textBox()->font().pointSizeF(), 8.25);
}

} // namespace
