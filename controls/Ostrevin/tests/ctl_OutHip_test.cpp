/*
 * Drives the row through real key, clipboard and focus events in a shown window, and checks its
 * texts, limits, value and signals. The fixture puts one row before the window's closing box, so
 * leaving the row has a known target. The inner boxes are found by object name, which ties these
 * tests to the names the controls set.
 */
#include "controls/Kesmalt/ctl_CurrencyBox.h"
#include "controls/Ostrevin/ctl_OutHip.h"
#include "controls/testing/ControlWindow.h"
#include "platform/Currency.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

using Ostrevin::ctl_OutHip;

namespace {

class OutHipTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The window's layout makes the row a child of the window, which deletes it; the fixture
        // must not.
        row = window.add(new ctl_OutHip);
        window.show();
    }
    QPlainTextEdit* text(const char* name) const
    {
        // The names hold accented letters, so they are read as UTF-8.
        return row->findChild<QPlainTextEdit*>(QString::fromUtf8(name));
    }
    // Keys are sent to the line edit inside the money box, since that is the widget that takes the
    // focus.
    QLineEdit* value() const { return row->findChild<QLineEdit*>(QStringLiteral("Lbl")); }

    platform::test::ControlWindow window;
    ctl_OutHip* row = nullptr;
};

TEST(OutHip, TiraEnterTurnsEveryLineBreakCharacterIntoASpace)
{
    EXPECT_EQ(ctl_OutHip::tira_enter(QStringLiteral("a\r\nb\nc\rd")), QStringLiteral("a  b c d"));
}

TEST_F(OutHipTest, StartsEmptyWithZeroAndReadsZeroWhenEmptied)
{
    EXPECT_EQ(row->Ocorrencia(), QString());
    EXPECT_EQ(row->FLegal(), QString());
    EXPECT_EQ(row->Valor(), QStringLiteral("0,00"));
    row->setValor(QString());
    EXPECT_EQ(row->Valor(), QStringLiteral("0,00"));
    row->setValor(QStringLiteral("1234,5"));
    EXPECT_EQ(row->Valor(), QStringLiteral("1.234,50"));
    // The raw amount counts ten-thousandths: 1234.50 times 10000 is 12345000.
    EXPECT_EQ(row->value(), platform::Currency::fromRaw(12345000));
}

TEST_F(OutHipTest, TextsTakeNoTypedLineBreaksAndJoinPastedLines)
{
    window.focus(text("txtOcorrência"));
    QTest::keyClicks(text("txtOcorrência"), QStringLiteral("Saida"));
    QTest::keyClick(text("txtOcorrência"), Qt::Key_Return);
    QTest::keyClick(text("txtOcorrência"), Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(row->Ocorrencia(), QStringLiteral("Saida"));
    // A direct insertion does not pass through the paste handling, so the line feed really enters
    // the box and is joined only when Tab takes the focus away.
    text("txtOcorrência")->insertPlainText(QStringLiteral("\nlinha dois"));
    QTest::keyClick(text("txtOcorrência"), Qt::Key_Tab);
    EXPECT_EQ(window.focused(), text("txtFLegal")) << "Tab goes on to the legal basis";
    EXPECT_EQ(row->Ocorrencia(), QStringLiteral("Saida linha dois"));
    QTest::keyClicks(text("txtFLegal"), QStringLiteral("Art. 1"));
    QTest::keyClick(text("txtFLegal"), Qt::Key_Return);
    QTest::keyClick(text("txtFLegal"), Qt::Key_Tab);
    EXPECT_EQ(row->FLegal(), QStringLiteral("Art. 1"));
    EXPECT_EQ(window.focused(), value());
}

TEST_F(OutHipTest, PastedLinesAreJoinedWithASpaceForEachLineBreakCharacter)
{
    // The two spaces expected below prove that the text is joined before insertion; the editor's
    // own paste would keep a single break and so yield one space.
    QGuiApplication::clipboard()->setText(QStringLiteral("Saida\r\nlinha dois"));
    window.focus(text("txtOcorrência"));
    QTest::keyClick(text("txtOcorrência"), Qt::Key_V, Qt::ControlModifier);
    window.leave();
    EXPECT_EQ(row->Ocorrencia(), QStringLiteral("Saida  linha dois"));
}

TEST_F(OutHipTest, IsSizedFromItsFont)
{
    const QSize hint = row->sizeHint();
    EXPECT_GE(hint.width(), 3 * value()->sizeHint().width());
    EXPECT_GE(hint.height(), 2 * text("txtFLegal")->fontMetrics().lineSpacing());
}

TEST_F(OutHipTest, TextsKeepTheirLengths)
{
    // Setting the text by code meets the same limit as typing, since both raise textChanged.
    row->setFLegal(QString(150, u'x'));
    EXPECT_EQ(row->FLegal().size(), 100);
    row->setOcorrencia(QString(400, u'y'));
    EXPECT_EQ(row->Ocorrencia().size(), 300);
}

TEST_F(OutHipTest, EnterInTheValueMovesOnOnceAndTheHostStillGetsIt)
{
    std::vector<int> pressed;
    // The code is copied while the signal runs, so 13 is recorded before the row clears it.
    QObject::connect(row, &ctl_OutHip::KeyPress, [&](std::int16_t* key) { pressed.push_back(*key); });
    QSignalSpy changes(row, &ctl_OutHip::Change);
    window.focus(value());
    QTest::keyClicks(value(), QStringLiteral("25"));
    QTest::keyClick(value(), Qt::Key_Return);
    // A second move would have carried the focus on past this box.
    EXPECT_EQ(window.focused(), window.next());
    EXPECT_EQ(row->Valor(), QStringLiteral("25,00"));
    EXPECT_EQ(pressed, (std::vector<int>{u'2', u'5', 13}));
    // One change for each typed digit: the text ends as "25,00", yet formatting it adds no third
    // signal.
    EXPECT_EQ(changes.count(), 2);
}

TEST_F(OutHipTest, StoredPropertiesFillTheBoxes)
{
    // No "FLegal" key is stored below, so this text must survive.
    row->setFLegal(QStringLiteral("kept"));
    row->readProperties({{QStringLiteral("Ocorrência"), QStringLiteral("Outras")},
                         {QStringLiteral("Valor"), QStringLiteral("10")}});
    EXPECT_EQ(row->Ocorrencia(), QStringLiteral("Outras"));
    EXPECT_EQ(row->FLegal(), QStringLiteral("kept"));
    EXPECT_EQ(row->Valor(), QStringLiteral("10,00"));
}

} // namespace
