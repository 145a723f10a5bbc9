/*
 * Drives the masked box inside a test window with real key, mouse and focus events and compares
 * what its two faces show. The fixture's `load` creates the box, applies the stored settings and
 * shows the window; the tests then type into `Mask1`, move the focus and read `Text`, `ClipText`
 * and the signals. Two parameterised suites run one body over a table, one for typed values and
 * one for the ways the focus arrives. The remaining tests cover width, host-set text, Enter,
 * `AutoTab`, the enabled state and the host's hold on typed characters.
 */
#include "controls/Calvetro/ctl_MASK.h"
#include "controls/testing/ControlWindow.h"
#include "platform/testing/ClippedTexts.h"

#include <QDialog>
#include <QLineEdit>
#include <QMetaProperty>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

using Calvetro::ctl_MASK;

namespace {

// `box` is null until `load` or the test itself assigns it, so `masked()` and `plain()` may be
// called only after that.
class MaskTest : public ::testing::Test {
protected:
    void load(const QString& mask, const QString& text)
    {
        // The mask in use comes only with `readProperties`, so the settings are applied before the
        // window is shown.
        box = window.add(new ctl_MASK);
        box->readProperties({{QStringLiteral("Mask"), mask}, {QStringLiteral("Text"), text}});
        window.show();
    }
    // The faces are found by object name; renaming "Mask1" or "txt" in the control makes these
    // return null.
    QLineEdit* masked() const { return box->findChild<QLineEdit*>(QStringLiteral("Mask1")); }
    QLineEdit* plain() const { return box->findChild<QLineEdit*>(QStringLiteral("txt")); }

    platform::test::ControlWindow window;
    ctl_MASK* box = nullptr;
};

// One row of the typing table: `empty` is both the stored text and what the box shows before the
// first key, and `full` tells whether `keys` fill the mask.
struct Typing {
    const char* name;
    const char16_t* mask;
    const char16_t* empty;
    const char16_t* keys;
    const char16_t* text;
    const char16_t* clip;
    bool full;
};

class MaskTyping : public MaskTest, public ::testing::WithParamInterface<Typing> {};

TEST_P(MaskTyping, ShowsLiteralsAndPromptsAndClipsThem)
{
    const Typing& t = GetParam();
    load(QString::fromUtf16(t.mask), QString::fromUtf16(t.empty));
    EXPECT_EQ(box->Text(), QString::fromUtf16(t.empty));
    QSignalSpy changes(box, &ctl_MASK::Change);
    window.focus(box);
    QTest::keyClicks(masked(), QString::fromUtf16(t.keys));
    // Keys are counted, not accepted characters: "0a3" leaves only two digits in the mask yet
    // expects three `Change` signals.
    EXPECT_EQ(changes.count(), QString::fromUtf16(t.keys).size()) << "one change per typed character";
    EXPECT_EQ(box->ClipText(), QString::fromUtf16(t.clip));
    // Read before `leave()`, since afterwards the focus would have gone in the partly filled rows
    // too.
    EXPECT_EQ(window.focused() == window.next(), t.full) << "a full mask moves the focus on";
    window.leave();
    // After the focus is gone the plain face is in front, so the typed text must have been carried
    // over to it, prompts included.
    EXPECT_EQ(box->Text(), QString::fromUtf16(t.text));
    EXPECT_EQ(plain()->text(), QString::fromUtf16(t.text));
    EXPECT_EQ(box->ClipText(), QString::fromUtf16(t.clip));
}

// `text` keeps literals and prompts while `clip` has neither: "12345" under "###.###.###.###"
// shows "123.45_.___.___" and clips to "12345".
const Typing typings[] = {
    {"MonthPartly", u"##/####", u"__/____", u"032", u"03/2___", u"032", false},
    {"MonthFully", u"##/####", u"__/____", u"032013", u"03/2013", u"032013", true},
    {"RegistrationPartly", u"###.###.###.###", u"___.___.___.___", u"12345", u"123.45_.___.___", u"12345",
     false},
    {"RegistrationFully", u"###.###.###.###", u"___.___.___.___", u"123456789012", u"123.456.789.012",
     u"123456789012", true},
    {"LettersRefusedByTheMask", u"##/####", u"__/____", u"0a3", u"03/____", u"03", false},
};

INSTANTIATE_TEST_SUITE_P(Keys, MaskTyping, ::testing::ValuesIn(typings),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MaskTest, IsNeverNarrowerThanWhatItShows)
{
    load(QStringLiteral("99.999.999/9999-99"), QStringLiteral("__.___.___/____-__"));
    // The width with only prompts showing is the base against which the longer text is measured
    // below.
    const int vazia = box->width();
    EXPECT_GE(vazia, box->fontMetrics().horizontalAdvance(QStringLiteral("__.___.___/____-__")));
    box->setText(QStringLiteral("12.345.678/0001-95 e mais um texto"));
    window.window()->resize(40, window.window()->height()); // squeezed: the box keeps its room
    // The new size hint and the resize take effect through posted layout events, so these must run
    // before the width is read.
    QCoreApplication::processEvents();
    EXPECT_GT(box->width(), vazia) << "a longer text widens it";
    EXPECT_EQ(platform::test::clippedTexts(*window.window()), QStringList());
}

TEST_F(MaskTest, HostTextFillsBothFacesWithoutChange)
{
    load(QStringLiteral("##/####"), QStringLiteral("__/____"));
    QSignalSpy changes(box, &ctl_MASK::Change);
    box->setText(QStringLiteral("03/2013"));
    EXPECT_EQ(box->Text(), QStringLiteral("03/2013"));
    EXPECT_EQ(masked()->displayText(), QStringLiteral("03/2013"));
    EXPECT_EQ(box->ClipText(), QStringLiteral("032013"));
    // Digits without the slash are accepted: "052003" fills the places in order and the mask
    // supplies the "/".
    box->setText(QStringLiteral("052003"));
    EXPECT_EQ(masked()->displayText(), QStringLiteral("05/2003")) << "the mask fits the digits in";
    // No letter fits a "#" place, so the faces part here: `Text` gives "abc" from the plain box
    // while the masked box shows only prompts.
    box->setText(QStringLiteral("abc"));
    EXPECT_EQ(box->Text(), QStringLiteral("abc"));
    EXPECT_EQ(masked()->displayText(), QStringLiteral("__/____"));
    EXPECT_EQ(changes.count(), 0);
}

// However the focus arrives, typing replaces the value shown.
struct Entry {
    // `enter` is a plain function pointer, so the lambdas in the table must capture nothing; each
    // one receives the loaded box.
    const char* name;
    void (*enter)(ctl_MASK* box);
};

class MaskEntry : public MaskTest, public ::testing::WithParamInterface<Entry> {};

TEST_P(MaskEntry, SelectsTheWholeTextAndTypingReplacesIt)
{
    load(QStringLiteral("##/####"), QStringLiteral("03/2013"));
    GetParam().enter(box);
    EXPECT_EQ(masked()->selectedText(), QStringLiteral("03/2013"));
    // The single digit replaces all seven selected characters and leaves "1_/____"; the next five
    // keys then fill the remaining places to "12/2014".
    QTest::keyClicks(masked(), QStringLiteral("1"));
    EXPECT_EQ(box->Text(), QStringLiteral("1_/____"));
    QTest::keyClicks(masked(), QStringLiteral("22014"));
    EXPECT_EQ(box->Text(), QStringLiteral("12/2014"));
}

// The click lands on whichever face is in front at the point.
void clickAt(ctl_MASK* box, QPoint point)
{
    QWidget* face = box->childAt(point);
    // A failed assertion leaves only this helper, not the calling test, which goes on to its own
    // checks.
    ASSERT_NE(face, nullptr);
    QTest::mouseClick(face, Qt::LeftButton, {}, face->mapFrom(box, point));
}

// The two clicks would put the caret at different places, at x = 4 and in the middle, yet both
// must end with the whole text selected.
const Entry entries[] = {
    {"Tab",
     [](ctl_MASK* box) {
         box->setFocus(Qt::TabFocusReason);
     }},
    {"HostSetFocus",
     [](ctl_MASK* box) {
         box->setFocus();
     }},
    {"ClickInTheMiddle",
     [](ctl_MASK* box) {
         clickAt(box, QPoint(box->width() / 2, box->height() / 2));
     }},
    {"ClickNearTheStart",
     [](ctl_MASK* box) {
         clickAt(box, QPoint(4, box->height() / 2));
     }},
};

INSTANTIATE_TEST_SUITE_P(Focus, MaskEntry, ::testing::ValuesIn(entries),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MaskTest, EnterMovesOnAndTheHostStillGetsIt)
{
    load(QStringLiteral("##/####"), QStringLiteral("__/____"));
    std::vector<int> pressed;
    QObject::connect(box, &ctl_MASK::KeyPress, [&](std::int16_t* key) { pressed.push_back(*key); });
    window.focus(box);
    QTest::keyClick(masked(), Qt::Key_Return);
    EXPECT_EQ(window.focused(), window.next());
    // Exactly one `KeyPress` with 13 is expected: the host sees the Enter although it also moves
    // the focus.
    EXPECT_EQ(pressed, std::vector<int>{13});
}

// A `QDialog` clicks its default button on an Enter that reaches it, so the box has to consume the
// key. The focus still moves to `ok`, the next widget, without a click.
TEST(MaskInDialog, EnterDoesNotPressTheDefaultButton)
{
    QDialog dialog;
    auto* layout = new QVBoxLayout(&dialog);
    auto* box = new ctl_MASK;
    // The layout makes the dialog the parent of both widgets, so they are destroyed with it.
    layout->addWidget(box);
    auto* ok = new QPushButton(QStringLiteral("OK"));
    ok->setDefault(true);
    layout->addWidget(ok);
    QSignalSpy pressed(ok, &QPushButton::clicked);
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    box->setFocus(Qt::TabFocusReason);
    QTest::keyClick(box->findChild<QLineEdit*>(QStringLiteral("Mask1")), Qt::Key_Return);
    EXPECT_EQ(pressed.count(), 0);
    EXPECT_EQ(QApplication::focusWidget(), ok);
}

TEST_F(MaskTest, AutoTabOffKeepsTheFocus)
{
    load(QStringLiteral("##/####"), QStringLiteral("__/____"));
    // Set after `load`, because `readProperties` gives a missing "AutoTab" its default again.
    box->setAutoTab(false);
    window.focus(box);
    QTest::keyClicks(masked(), QStringLiteral("032013"));
    EXPECT_EQ(window.focused(), masked());
}

TEST_F(MaskTest, MaskSetAtRunTimeIsOnlyKept)
{
    load(QStringLiteral("##/####"), QStringLiteral("__/____"));
    box->setMask(QStringLiteral("##/##/####"));
    EXPECT_EQ(box->Mask(), QStringLiteral("##/##/####"));
    // Eight digits would fill the new mask, but "##/####" is still in use and takes the first six,
    // 010120, shown as "01/0120".
    box->setText(QStringLiteral("01012013"));
    EXPECT_EQ(masked()->displayText(), QStringLiteral("01/0120"));
}

// The stored "Enabled" and `setEnabled` act differently: a box loaded disabled reports `Enabled()`
// false from its plain face, while its masked face stays enabled and takes the focus.
// `setEnabled(false)` disables both faces and the control.
TEST_F(MaskTest, LoadedDisabledStillTakesTheFocus)
{
    box = window.add(new ctl_MASK);
    box->readProperties(
        {{QStringLiteral("Mask"), QStringLiteral("##/####")}, {QStringLiteral("Enabled"), false}});
    window.show();
    EXPECT_FALSE(box->Enabled());
    EXPECT_TRUE(masked()->isEnabled());
    window.focus(box);
    EXPECT_EQ(window.focused(), masked());
    box->setEnabled(true);
    EXPECT_TRUE(box->Enabled());
    box->setEnabled(false);
    EXPECT_FALSE(masked()->isEnabled());
    EXPECT_FALSE(plain()->isEnabled());
    EXPECT_FALSE(box->isEnabled());
}

TEST_F(MaskTest, HostMayChangeTheCharacter)
{
    load(QStringLiteral("##/####"), QStringLiteral("__/____"));
    QObject::connect(box, &ctl_MASK::KeyPress, [](std::int16_t* key) {
        // The change must come before the mask judges the key: "##/####" would refuse an "x" but
        // accepts the 7 put in its place.
        if (*key == u'x') {
            *key = u'7';
        }
    });
    window.focus(box);
    QTest::keyClicks(masked(), QStringLiteral("x"));
    EXPECT_EQ(box->Text(), QStringLiteral("7_/____"));
}

TEST_F(MaskTest, TextIsTheUserPropertyAndForeColorColoursThePlainFace)
{
    load(QString(), QString());
    EXPECT_STREQ(box->metaObject()->userProperty().name(), "Text");
    box->setForeColor(Qt::red);
    EXPECT_EQ(plain()->palette().color(QPalette::Text), QColor(Qt::red));
    EXPECT_EQ(box->ForeColor(), QColor(Qt::red));
}

} // namespace
