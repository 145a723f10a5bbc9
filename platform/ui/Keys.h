#pragma once

#include <QChar>
#include <QString>
#include <Qt>
#include <cstdint>

class QFocusEvent;
class QKeyEvent;
class QWidget;

namespace platform {

// The keyboard as the old forms saw it, in one place: key codes of the key-down and key-up events
// (the Windows virtual-key codes the forms test), character codes of the key-press event (the code page's
// byte, control characters for Enter, Backspace, Esc and Ctrl+letter), and the shift state (1 Shift,
// 2 Ctrl, 4 Alt).
namespace vk {
inline constexpr int Back = 8;
inline constexpr int Tab = 9;
inline constexpr int Return = 13;
inline constexpr int Shift = 16;
inline constexpr int Control = 17;
inline constexpr int Menu = 18;
inline constexpr int Escape = 27;
inline constexpr int Space = 32;
inline constexpr int Delete = 46;
inline constexpr int Numpad0 = 96;
inline constexpr int Multiply = 106;
inline constexpr int Add = 107;
inline constexpr int Separator = 108;
inline constexpr int Subtract = 109;
inline constexpr int Decimal = 110;
inline constexpr int Divide = 111;
inline constexpr int OemComma = 188;
inline constexpr int OemMinus = 189;
inline constexpr int OemPeriod = 190;
} // namespace vk

namespace ascii {
inline constexpr int CtrlA = 1;
inline constexpr int Backspace = 8;
inline constexpr int Tab = 9;
inline constexpr int LineFeed = 10;
inline constexpr int CarriageReturn = 13;
inline constexpr int CtrlZ = 26;
inline constexpr int Escape = 27;
} // namespace ascii

// The key code of a key event; 0 for a key the old forms had no code for.
int virtualKeyCode(const QKeyEvent& event);
// The shift state of the modifiers: 1 Shift, 2 Ctrl, 4 Alt.
std::int16_t shiftState(Qt::KeyboardModifiers modifiers);
// The character code a key event delivers to the key-press event; 0 when it delivers none (arrows,
// Delete, function keys, Shift alone).
std::int16_t keyAscii(const QKeyEvent& event);
// The character a key-press code stands for, as the text box receives it.
QString textOfKeyAscii(int keyAscii);

// Whether a focus change is one the old forms reported to a control as got or lost focus: another window
// or a menu taking the focus for a while is none.
bool isControlFocusChange(Qt::FocusReason reason);
// The same for the focus leaving `control`: the focus moving into a popup the control opened (a combo box's
// list) does not leave it.
bool leavesControl(const QFocusEvent& event, const QWidget* control);

// The old "send keys" to the widget that has the focus (or to `origin` while none has), delivered at once:
// Tab moves the focus on, a character arrives as a new key press.
void sendTab(QWidget* origin);
void sendCharacter(QChar character, QWidget* origin);

} // namespace platform
