/*
 * Turns a plain `QLineEdit` into a money entry box by filtering its events. On a key press,
 * `keyDown` notes the text and the caret's distance from the right end, `keyPress` lets the host
 * and the rules judge the character, the text box inserts it, and `textChanged` keeps, cleans or
 * takes back the result. That order matters, because `textChanged` relies on what the two earlier
 * steps stored. `ultimaTecla_` tells typing from text set by code: at 0 the typing rules are
 * skipped. Gaining the focus strips the text to digits and commas; leaving formats it again.
 */
#include "controls/Kesmalt/ctl_CurrencyBox.h"

#include "platform/Currency.h"
#include "platform/Money.h"
#include "platform/ui/Keys.h"

#include <QEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPalette>
#include <algorithm>

namespace KESMALT_NAMESPACE {

namespace {

int ContaVirgulas(const QString& text)
{
    return static_cast<int>(text.count(u','));
}

// The characters after the last comma; the whole length when there is none.
int ContaDecimais(const QString& text)
{
    const qsizetype comma = text.lastIndexOf(u',');
    return static_cast<int>(comma < 0 ? text.size() : text.size() - comma - 1);
}

// Digits and commas only, in their order.
QString FiltraValor(const QString& text)
{
    QString kept;
    for (const QChar c : text) {
        // The thousands points go and the comma stays, so "1.234,56" becomes "1234,56".
        if ((c >= u'0' && c <= u'9') || c == u',') {
            kept.append(c);
        }
    }
    return kept;
}

// "#,##0.00" of a value typed or given as text; an empty text stays empty and a text that is no amount
// stays as it is, as the old formatting left them.
QString formatted(const QString& value)
{
    if (value.isEmpty()) {
        return value;
    }
    const std::optional<platform::Currency> amount = platform::parseMoney(value);
    return amount ? platform::formatMoney(*amount) : value;
}

// The integer digits an amount holds: a Currency reaches 922.337.203.685.477,5807.
constexpr int MaximoDigitosInteiros = 15;

// The characters before the first comma; the whole length when there is none.
int ContaInteiros(const QString& text)
{
    const qsizetype comma = text.indexOf(u',');
    return static_cast<int>(comma < 0 ? text.size() : comma);
}

// Such a text is a started entry, not an amount: `textChanged` raises no `Change` for it and
// `FormataAoSair` turns it into "0".
bool isLoneSeparator(const QString& text)
{
    return text == u"," || text == u".";
}

} // namespace

KESMALT_CURRENCY_BOX::KESMALT_CURRENCY_BOX(QWidget* parent)
    : QWidget(parent)
    , box_(new QLineEdit(this))
{
    box_->setObjectName(QStringLiteral("Lbl"));
    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(box_, 0, 0);
    box_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
#if KESMALT_QV
    QFont tahoma(QStringLiteral("Tahoma"));
    tahoma.setPointSizeF(8.25);
    box_->setFont(tahoma);
#endif
    // Focus given to the control goes straight to the text box, whose focus events the filter
    // below turns into `GotFocus` and `LostFocus`.
    setFocusProxy(box_);
    setFocusPolicy(box_->focusPolicy());
    box_->installEventFilter(this);
    connect(box_, &QLineEdit::textChanged, this, [this] { textChanged(); });
    // `ultimaTecla_` is still 0, so the connected `textChanged` leaves the "0,00" untouched.
    box_->setText(QStringLiteral("0,00"));
    readProperties({});
}

QString KESMALT_CURRENCY_BOX::Text() const
{
    return box_->text();
}

void KESMALT_CURRENCY_BOX::setText(const QString& value)
{
    // Stored before it is shown, so that `textChanged` has this value to go back to if its rules
    // run and refuse the text.
    textoAnterior_ = formatted(value);
    setBoxText(textoAnterior_);
}

std::optional<platform::Currency> KESMALT_CURRENCY_BOX::value() const
{
    return platform::parseMoney(box_->text());
}

void KESMALT_CURRENCY_BOX::setValue(platform::Currency amount)
{
    setText(platform::formatMoney(amount));
}

void KESMALT_CURRENCY_BOX::setMaxLenOKT(std::int16_t length)
{
    maxLenOkt_ = length == 0 ? std::int16_t{256} : length;
}

void KESMALT_CURRENCY_BOX::setAppearance(std::int16_t appearance)
{
    appearance_ = appearance;
}

void KESMALT_CURRENCY_BOX::setBorderStyle(std::int16_t style)
{
    borderStyle_ = style;
    // Any style but 0 draws the frame.
    box_->setFrame(style != 0);
}

QColor KESMALT_CURRENCY_BOX::ForeColor() const
{
    return box_->palette().color(QPalette::Text);
}

void KESMALT_CURRENCY_BOX::setForeColor(const QColor& color)
{
    QPalette palette = box_->palette();
    palette.setColor(QPalette::Text, color);
    box_->setPalette(palette);
}

void KESMALT_CURRENCY_BOX::readProperties(const QVariantMap& stored)
{
    setText(stored.value(QStringLiteral("Text"), QStringLiteral("0,00")).toString());
    // A missing key gives 0, which `setMaxLenOKT` turns into 256.
    setMaxLenOKT(static_cast<std::int16_t>(stored.value(QStringLiteral("MaxLenOKT"), 0).toInt()));
    setEntendeEnter(stored.value(QStringLiteral("EntendeEnter"), true).toBool());
    setEnabled(stored.value(QStringLiteral("Enabled"), true).toBool());
    setAppearance(static_cast<std::int16_t>(stored.value(QStringLiteral("Appearance"), 1).toInt()));
    setBorderStyle(static_cast<std::int16_t>(stored.value(QStringLiteral("BorderStyle"), 1).toInt()));
    // The default is the control's own window text colour, not the `Text` colour that the text box
    // has.
    setForeColor(
        stored.value(QStringLiteral("ForeColor"), palette().color(QPalette::WindowText)).value<QColor>());
    setDataMember(stored.value(QStringLiteral("DataMember")).toString());
}

bool KESMALT_CURRENCY_BOX::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != box_) {
        return QWidget::eventFilter(watched, event);
    }
    QObject* const box = box_; // the text box's own handling first, through its public entry
    switch (event->type()) {
    case QEvent::KeyPress: {
        auto* key = static_cast<QKeyEvent*>(event);
        std::int16_t keyCode = static_cast<std::int16_t>(platform::virtualKeyCode(*key));
        std::int16_t shift = platform::shiftState(key->modifiers());
        emit KeyDown(&keyCode, &shift);
        // `KeyDown` hands out a pointer, so a code changed by the host is the one used here.
        keyDown(keyCode);
        const int character = platform::keyAscii(*key);
        if (character == 0) {
            // `Delete` leaves here without passing `keyPress`, which is why `keyDown` sets
            // `ultimaTecla_` for it.
            return false; // keys without a character (arrows, Delete) reach the text box as usual
        }
        const int handed = keyPress(character);
        if (handed == character || (handed == 0 && character == platform::ascii::Escape)) {
            return false; // as typed; an Esc the box ignores goes on to the window (a dialog's cancel)
        }
        // The original event stops here and only the changed character is delivered. An Enter, for
        // which `keyPress` returns 0, is also stopped here and so cannot press a dialog's default
        // button.
        deliverKey(handed);
        return true;
    }
    case QEvent::KeyRelease: {
        auto* key = static_cast<QKeyEvent*>(event);
        std::int16_t keyCode = static_cast<std::int16_t>(platform::virtualKeyCode(*key));
        std::int16_t shift = platform::shiftState(key->modifiers());
        emit KeyUp(&keyCode, &shift);
        return false;
    }
    case QEvent::FocusIn:
        box->event(event);
        // The press that brought the focus would put the caret under the mouse and so undo the selection.
        clickEntering_ = static_cast<QFocusEvent*>(event)->reason() == Qt::MouseFocusReason;
        focusEntered();
        // The text box has already handled the event above; returning false would deliver it a
        // second time and could disturb the new selection.
        return true;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
        // The click that enters the box selects its whole text, as a Tab does, until its button is let go.
        return clickEntering_;
    case QEvent::MouseButtonRelease:
        if (clickEntering_) {
            clickEntering_ = false;
            SelecionaTudo();
            return true;
        }
        return QWidget::eventFilter(watched, event);
    case QEvent::FocusOut:
        clickEntering_ = false;
        box->event(event);
        // For other losses of focus `entered_` stays set, so the text stays raw and the next
        // `FocusIn` raises no second `GotFocus`.
        if (platform::isControlFocusChange(static_cast<QFocusEvent*>(event)->reason())) {
            focusLeft();
        }
        return true;
    default:
        return QWidget::eventFilter(watched, event);
    }
}

void KESMALT_CURRENCY_BOX::keyDown(int keyCode)
{
    // The text before the edit, to which `restorePrevious` goes back when `textChanged` refuses
    // the result.
    textoAnterior_ = box_->text();
    const int length = static_cast<int>(box_->text().size());
    switch (keyCode) {
    case platform::vk::Back:
        distanciaFim_ = length - caret();
        break;
    case platform::vk::Delete:
        // Delete removes the character right of the caret, so the distance shrinks by one: in
        // "1234" with the caret after the 2 it is 1, and "124" puts the caret at 3 - 1 = 2 again.
        distanciaFim_ = length - caret() - 1;
        ultimaTecla_ = platform::vk::Delete;
        break;
#if KESMALT_QV
    case platform::vk::Separator:
    case platform::vk::OemPeriod:
        platform::sendCharacter(u',', box_);
        break;
#endif
    default:
        distanciaFim_ = length - caret();
        // Near the right end the distance is taken one shorter; at the very end it becomes -1,
        // which `setCaret` clamps. The branch for too many decimals in `textChanged` counts on
        // this and subtracts one more.
        if (distanciaFim_ <= 2) {
            --distanciaFim_;
        }
        break;
    }
}

int KESMALT_CURRENCY_BOX::keyPress(int keyAscii)
{
    std::int16_t character = static_cast<std::int16_t>(keyAscii);
    emit KeyPress(&character);
#if KESMALT_QV
    if (character == platform::ascii::CarriageReturn) {
        if (entendeEnter_) {
            platform::sendTab(box_);
        }
        ultimaTecla_ = 0;
        return 0;
    }
    // No character is filtered out here; a letter enters the text box and `FiltraValor` removes it
    // in `textChanged`.
    ultimaTecla_ = character;
    return character;
#else
    // Read again because a `KeyPress` handler may have changed the text since `keyDown`.
    textoAnterior_ = box_->text();
    switch (character) {
    case platform::ascii::CarriageReturn:
        if (entendeEnter_) {
            platform::sendTab(box_);
        }
        return 0;
    case u'+':
    case u'-':
        return 0;
    case u',':
    case platform::ascii::Backspace:
        ultimaTecla_ = character;
        return character;
    case u'.':
        platform::sendCharacter(u',', box_);
        return 0;
    case platform::ascii::CtrlZ:
        // Goes back to the raw text saved on entry, not by one step. `QLineEdit::setText` clears
        // the undo history, so the Ctrl+Z handed on has nothing left to undo.
        box_->setText(textoSalvo_);
        return character;
    case platform::ascii::CtrlA:
        SelecionaTudo();
        return 0;
    default:
        if (character >= u'0' && character <= u'9') {
            ultimaTecla_ = character;
            return character;
        }
        // Letters and other characters are dropped, Escape too, though `eventFilter` still lets an
        // Escape through to the window.
        return 0;
    }
#endif
}

void KESMALT_CURRENCY_BOX::deliverKey(int keyAscii)
{
    QObject* const box = box_;
    const QString text = platform::textOfKeyAscii(keyAscii);
    if (text.isEmpty()) {
        return;
    }
    // Qt's key codes for letters are those of the capitals, so "a" needs the code of "A";
    // Backspace and Enter have codes of their own, set below.
    int key = static_cast<int>(text.toUpper().at(0).unicode());
    if (keyAscii == platform::ascii::Backspace) {
        key = Qt::Key_Backspace;
    } else if (keyAscii == platform::ascii::CarriageReturn) {
        key = Qt::Key_Return;
    }
    QKeyEvent changed(QEvent::KeyPress, key, Qt::NoModifier, text);
    // Calling `event` directly bypasses the event filter, so the host gets no second `KeyDown` or
    // `KeyPress` for the same key.
    box->event(&changed);
}

void KESMALT_CURRENCY_BOX::focusEntered()
{
    if (entered_) {
        return;
    }
    entered_ = true;
    hasFocus_ = true;
    SelecionaTudo();
    virgulas_ = ContaVirgulas(box_->text());
    decimais_ = ContaDecimais(box_->text());
    // `FormataAoSair` left `ultimaTecla_` at 0, so turning "1.234,56" into "1234,56" raises no
    // `Change`.
    setBoxText(FiltraValor(box_->text()));
#if !KESMALT_QV
    textoSalvo_ = box_->text();
#endif
    // `setText` clears the selection, so the whole text has to be selected after it.
    SelecionaTudo();
    emit GotFocus();
}

void KESMALT_CURRENCY_BOX::focusLeft()
{
    if (!entered_) {
        return;
    }
    entered_ = false;
    // Formatting comes before the signals, so a host that reads `Text` on `LostFocus` finds the
    // formatted amount; `HasFocus` stays true until it is done.
    FormataAoSair();
#if KESMALT_QV
    emit Change();
#endif
    hasFocus_ = false;
    emit LostFocus();
}

void KESMALT_CURRENCY_BOX::FormataAoSair()
{
    const QString text = box_->text();
    if (text.isEmpty() || isLoneSeparator(text)) {
        // `formatted` leaves an empty text empty, so a zero has to be put in first.
        setBoxText(QStringLiteral("0"));
    }
    // Must precede the next line: with a typed key still noted, `textChanged` would filter the
    // thousands points out of the formatted text again.
    ultimaTecla_ = 0;
    setBoxText(formatted(box_->text()));
}

void KESMALT_CURRENCY_BOX::SelecionaTudo()
{
    box_->setSelection(0, static_cast<int>(box_->text().size()));
}

// The rules of a typed amount, run on every change of the text, nested when a step rewrites it.
void KESMALT_CURRENCY_BOX::textChanged()
{
    // Text set by code is not checked; only emptying the box raises `Change` on this path.
    if (ultimaTecla_ == 0 || box_->text().isEmpty()) {
        if (box_->text().isEmpty()) {
            emit Change();
        }
        return;
    }
    if (box_->text().endsWith(u'\n') || box_->text().endsWith(u'\r')) {
        restorePrevious();
        return;
    }
    virgulas_ = ContaVirgulas(box_->text());
    const int length = static_cast<int>(box_->text().size());
    // The limit leaves room for a comma and two decimals. With `MaxLenOKT` 10, a text without a
    // comma may have 8 characters, as "12345678", and one with a comma 11, as "12345678,90".
    if ((virgulas_ == 1 && length > maxLenOkt_ + 1) || (virgulas_ == 0 && length > maxLenOkt_ - 2)) {
        restorePrevious();
        return;
    }
    // Whatever the length limit, the box never holds more than an amount can be.
    if (ContaInteiros(FiltraValor(box_->text())) > MaximoDigitosInteiros) {
        restorePrevious();
        return;
    }
    if (virgulas_ == 2) {
        // There is no return here: the restored text runs through the remaining steps, which place
        // the caret.
        restorePrevious();
        virgulas_ = 1;
    }
    if (virgulas_ > 0) {
        decimais_ = ContaDecimais(box_->text());
        if (decimais_ > 2) {
            restorePrevious();
            decimais_ = 2;
            // Puts the caret back where it was. In "12,34" with the caret after the comma the
            // distance 2 was stored as 1; a typed 5 is taken back, and 5 - 1 - 1 = 3 is the old
            // place.
            setCaret(static_cast<int>(box_->text().size()) - distanciaFim_ - 1);
            return;
        }
    }
    setBoxText(FiltraValor(box_->text()));
    // `setText` moves the caret to the end, so it is placed again from the right: a 5 typed after
    // the 1 of "1234" has distance 3, and "15234" gives 5 - 3 = 2, just after the 5.
    const int position = static_cast<int>(box_->text().size()) - distanciaFim_;
    // A digit typed over a selected "0,00" has distance 4 and leaves one character; the result,
    // -3, is skipped and the caret stays at the end.
    if (position >= 0) {
        setCaret(position);
    }
    if (!isLoneSeparator(box_->text())) {
        emit Change();
    }
}

void KESMALT_CURRENCY_BOX::restorePrevious()
{
    // If the text differs, `textChanged` runs nested before this returns, so callers that go on
    // set their counts after the call. An equal text raises no signal, which ends the nesting.
    setBoxText(textoAnterior_);
}

void KESMALT_CURRENCY_BOX::setBoxText(const QString& text)
{
    box_->setText(text);
}

void KESMALT_CURRENCY_BOX::setCaret(int position)
{
    // The position can fall outside the text, for example one past the end when the stored
    // distance is -1.
    box_->setCursorPosition(std::clamp(position, 0, static_cast<int>(box_->text().size())));
}

// The caret as the old box counted it: the start of the selection when there is one.
int KESMALT_CURRENCY_BOX::caret() const
{
    return box_->hasSelectedText() ? static_cast<int>(box_->selectionStart()) : box_->cursorPosition();
}

} // namespace KESMALT_NAMESPACE
