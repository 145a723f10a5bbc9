/*
 * Translates Qt key events into Windows virtual-key codes, shift bits and code page 1252 character
 * codes, and turns character codes back into text. It also sends synthetic keys to the focused
 * widget and decides whether a focus change means that a control was left. The functions keep no
 * state between calls; they work from their arguments and the application's current focus widget.
 */
#include "platform/ui/Keys.h"

#include "platform/Cp1252.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

namespace platform {

namespace {

// Returns 0 for a key without a keypad code of its own, which sends virtualKeyCode on to its main
// table; the digit 5 gives Numpad0 + 5.
int keypadKeyCode(int key)
{
    if (key >= Qt::Key_0 && key <= Qt::Key_9) {
        return vk::Numpad0 + (key - Qt::Key_0);
    }
    switch (key) {
    case Qt::Key_Asterisk:
        return vk::Multiply;
    case Qt::Key_Plus:
        return vk::Add;
    case Qt::Key_Period:
        return vk::Separator;
    case Qt::Key_Minus:
        return vk::Subtract;
    case Qt::Key_Comma:
        return vk::Decimal;
    case Qt::Key_Slash:
        return vk::Divide;
    case Qt::Key_Enter:
        return vk::Return;
    default:
        return 0;
    }
}

// Both events are delivered synchronously, so the press has been handled, focus moves included,
// before the focus is read again for the release. With neither a focus widget nor an origin
// nothing is sent.
void sendKey(int key, const QString& text, QWidget* origin)
{
    QWidget* target = QApplication::focusWidget() != nullptr ? QApplication::focusWidget() : origin;
    if (target == nullptr) {
        return;
    }
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(target, &press);
    // The focus may have moved on with the key; the release goes where the key ended up, as it would.
    if (QWidget* now = QApplication::focusWidget()) {
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
        QCoreApplication::sendEvent(now, &release);
    }
}

} // namespace

int virtualKeyCode(const QKeyEvent& event)
{
    const int key = event.key();
    // The keypad comes first because Qt gives its digits the same key values as the main row; only
    // the modifier tells them apart.
    if (event.modifiers().testFlag(Qt::KeypadModifier)) {
        if (const int code = keypadKeyCode(key)) {
            return code;
        }
    }
    if ((key >= Qt::Key_0 && key <= Qt::Key_9) || (key >= Qt::Key_A && key <= Qt::Key_Z)) {
        return key; // the codes of digits and letters are their upper-case characters
    }
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24) {
        return 112 + (key - Qt::Key_F1);
    }
    switch (key) {
    case Qt::Key_Backspace:
        return vk::Back;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return vk::Tab;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return vk::Return;
    case Qt::Key_Shift:
        return vk::Shift;
    case Qt::Key_Control:
        return vk::Control;
    case Qt::Key_Alt:
        return vk::Menu;
    case Qt::Key_Escape:
        return vk::Escape;
    case Qt::Key_Space:
        return vk::Space;
    case Qt::Key_PageUp:
        return 33;
    case Qt::Key_PageDown:
        return 34;
    case Qt::Key_End:
        return 35;
    case Qt::Key_Home:
        return 36;
    case Qt::Key_Left:
        return 37;
    case Qt::Key_Up:
        return 38;
    case Qt::Key_Right:
        return 39;
    case Qt::Key_Down:
        return 40;
    case Qt::Key_Insert:
        return 45;
    case Qt::Key_Delete:
        return vk::Delete;
    case Qt::Key_Comma:
        return vk::OemComma;
    case Qt::Key_Minus:
        return vk::OemMinus;
    case Qt::Key_Period:
        return vk::OemPeriod;
    case Qt::Key_Plus:
    case Qt::Key_Equal:
        return 187;
    default:
        return 0;
    }
}

// Adds one bit for each modifier held: Shift 1, Control 2, Alt 4, so Shift with Alt gives 5.
std::int16_t shiftState(Qt::KeyboardModifiers modifiers)
{
    std::int16_t state = 0;
    if (modifiers.testFlag(Qt::ShiftModifier)) {
        state |= 1;
    }
    if (modifiers.testFlag(Qt::ControlModifier)) {
        state |= 2;
    }
    if (modifiers.testFlag(Qt::AltModifier)) {
        state |= 4;
    }
    return state;
}

std::int16_t keyAscii(const QKeyEvent& event)
{
    const int key = event.key();
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return ascii::CarriageReturn;
    case Qt::Key_Backspace:
        return ascii::Backspace;
    case Qt::Key_Escape:
        return ascii::Escape;
    default:
        break;
    }
    // Control is looked at before the text, so Ctrl+C gives 3, C being the third letter, and a key
    // that is not a letter gives 0 here.
    if (event.modifiers().testFlag(Qt::ControlModifier)) {
        return key >= Qt::Key_A && key <= Qt::Key_Z ? static_cast<std::int16_t>(key - Qt::Key_A + 1) : 0;
    }
    const QString text = event.text();
    if (text.size() != 1 || !text.at(0).isPrint()) {
        return 0;
    }
    const QByteArray byte = toCp1252(text);
    // The step through unsigned char keeps bytes from 128 up positive where char is signed: é is
    // 233, not -23.
    return static_cast<std::int16_t>(static_cast<unsigned char>(byte.at(0)));
}

// Codes below 32 become the control character of the same number, as 13 becomes CR; 0, negatives
// and codes over 255 give an empty text.
QString textOfKeyAscii(int keyAscii)
{
    if (keyAscii <= 0 || keyAscii > 255) {
        return {};
    }
    if (keyAscii < 32) {
        return QString(QChar(keyAscii));
    }
    return fromCp1252(QByteArray(1, static_cast<char>(keyAscii)));
}

bool isControlFocusChange(Qt::FocusReason reason)
{
    return reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason;
}

// Climbs from the focused widget through its parents: focus in a child of the control, or in a
// popup it opened, does not count as leaving it, while having no focus widget at all does.
bool leavesControl(const QFocusEvent& event, const QWidget* control)
{
    if (!isControlFocusChange(event.reason())) {
        return false;
    }
    // A popup is a window of its own whose parent is the widget that opened it.
    for (const QWidget* widget = QApplication::focusWidget(); widget != nullptr;
         widget = widget->parentWidget()) {
        if (widget == control) {
            return false;
        }
    }
    return true;
}

void sendTab(QWidget* origin)
{
    sendKey(Qt::Key_Tab, QStringLiteral("\t"), origin);
}

// The character's case travels in the text only: 'a' and 'A' are both sent as Key_A without a
// Shift modifier.
void sendCharacter(QChar character, QWidget* origin)
{
    // Qt's codes of the printable ASCII keys are their upper-case characters.
    sendKey(static_cast<int>(character.toUpper().unicode()), QString(character), origin);
}

} // namespace platform
