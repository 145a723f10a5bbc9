/*
 * Lays two line edits over each other: mask1_ takes the typing under the mask, while txt_ holds
 * the control's text and comes to the front when the control is left. Typing runs from mask1_
 * through maskedTextChanged into txt_, whose own change signal calls setText; a text set by
 * program goes from txt_ into mask1_. atualizando_ silences the handling of mask1_'s signal while
 * code changes that box, and entered_ keeps setText from covering it during typing.
 */
#include "controls/Calvetro/ctl_MASK.h"

#include "platform/ui/Keys.h"

#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPalette>
#include <QStyle>
#include <QStyleOptionFrame>
#include <algorithm>

namespace CALVETRO_NAMESPACE {

CALVETRO_MASK::CALVETRO_MASK(QWidget* parent)
    : QWidget(parent)
    , mask1_(new QLineEdit(this))
    , txt_(new QLineEdit(this))
{
    mask1_->setObjectName(QStringLiteral("Mask1"));
    txt_->setObjectName(QStringLiteral("txt"));
    setFocusPolicy(Qt::StrongFocus);
    setFocusProxy(mask1_);
    // A click on the showing face enters the control as a click on the masked box would.
    txt_->setFocusPolicy(Qt::ClickFocus);
    txt_->setFocusProxy(mask1_);
    mask1_->installEventFilter(this);
    connect(mask1_, &QLineEdit::textChanged, this, [this] { maskedTextChanged(); });
    connect(txt_, &QLineEdit::textChanged, this, [this] { setText(txt_->text()); });
    mask1_->raise();
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    readProperties({});
}

QSize CALVETRO_MASK::sizeHint() const
{
    const QFontMetrics metrics(mask1_->font());
    const int texto =
        std::max(metrics.horizontalAdvance(mask1_->displayText()), metrics.horizontalAdvance(txt_->text()));
    // The frame and margins of the text box around its text, and room for the caret after the last place.
    QStyleOptionFrame moldura;
    moldura.initFrom(mask1_);
    moldura.lineWidth = mask1_->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &moldura, mask1_);
    moldura.midLineWidth = 0;
    moldura.state |= QStyle::State_Sunken;
    const QMargins margens = mask1_->textMargins() + mask1_->contentsMargins();
    constexpr int MargemTexto = 2; // each side, as the text box keeps it
    constexpr int Cursor = 2;
    // A text 100 pixels wide with no margins asks for 100 + 2 + 2 * 2 = 106, to which the style
    // adds the frame.
    const QSize conteudo(texto + Cursor + 2 * MargemTexto + margens.left() + margens.right(),
                         mask1_->sizeHint().height());
    const QSize caixa = mask1_->style()->sizeFromContents(QStyle::CT_LineEdit, &moldura, conteudo, mask1_);
    // The box's own hint already includes the frame, so the height in caixa would count it twice.
    return {caixa.width(), mask1_->sizeHint().height()};
}

QSize CALVETRO_MASK::minimumSizeHint() const
{
    return sizeHint();
}

void CALVETRO_MASK::setForeColor(const QColor& color)
{
    foreColor_ = color;
#if !CALVETRO_QV
    QPalette palette = txt_->palette();
    palette.setColor(QPalette::Text, color);
    txt_->setPalette(palette);
#endif
}

bool CALVETRO_MASK::Enabled() const
{
    return txt_->isEnabled();
}

void CALVETRO_MASK::setEnabled(bool on)
{
    txt_->setEnabled(on);
    mask1_->setEnabled(on);
    QWidget::setEnabled(on);
}

QString CALVETRO_MASK::Text() const
{
    return txt_->text();
}

void CALVETRO_MASK::setText(const QString& value)
{
    // A new value makes txt_ signal, which runs this method once more, nested; that call sets the
    // same text, so no further signal follows.
    txt_->setText(value);
    updateGeometry();
    // While the user types, the masked box stays in front: the caret must stay in sight.
    if (!entered_) {
        txt_->raise();
    }
    // Clearing and restoring the mask changes mask1_'s text midway; unguarded, those passing texts
    // would be copied into txt_ and raise Change.
    atualizando_ = true;
    // The text goes in with no mask and is fitted when the mask in use comes back. A text the masked box
    // already shows needs no fitting, and then the caret of a user typing stays where it is.
    if (mask1_->displayText() != txt_->text()) {
        mask1_->setInputMask(QString());
        mask1_->setText(txt_->text());
        mask1_->setInputMask(inUse_.qtMask());
    }
    atualizando_ = false;
}

QString CALVETRO_MASK::ClipText() const
{
    // Places are matched by index, so this reads the text as the mask has fitted it, not txt_,
    // which can hold a text of another shape.
    return inUse_.clipText(mask1_->displayText());
}

std::int16_t CALVETRO_MASK::Alignment() const
{
    const Qt::Alignment horizontal = txt_->alignment() & Qt::AlignHorizontal_Mask;
    return horizontal == Qt::AlignRight ? 1 : horizontal == Qt::AlignHCenter ? 2 : 0;
}

// Any value but 1 and 2 means left, so 5 reads back as 0. Only txt_ is aligned.
void CALVETRO_MASK::setAlignment(std::int16_t alignment)
{
    const Qt::Alignment horizontal = alignment == 1   ? Qt::AlignRight
                                     : alignment == 2 ? Qt::AlignHCenter
                                                      : Qt::AlignLeft;
    txt_->setAlignment(horizontal | Qt::AlignVCenter);
}

// A missing key takes its fallback, so the constructor's empty map sets the defaults.
void CALVETRO_MASK::readProperties(const QVariantMap& stored)
{
    const auto read = [&stored](const char* key, const QVariant& fallback) {
        return stored.value(QString::fromLatin1(key), fallback);
    };
    setAutoTab(read("AutoTab", true).toBool());
    txt_->setText(read("Text", QString()).toString());
    setBackColor(read("BackColor", QColor(Qt::black)).value<QColor>());
    foreColor_ = read("ForeColor", QColor(Qt::black)).value<QColor>();
    txt_->setEnabled(read("Enabled", true).toBool());
    setFont(
        read("Font", parentWidget() != nullptr ? parentWidget()->font() : QWidget::font()).value<QFont>());
    setBackStyle(static_cast<std::int16_t>(read("BackStyle", 0).toInt()));
    setBorderStyle(static_cast<std::int16_t>(read("BorderStyle", 0).toInt()));
    // The text above went in under the previous mask; this fits it to the stored one.
    setMaskInUse(read("Mask", QString()).toString());
    setMask(inUse_.source());
    setFormat(read("Format", QString()).toString());
    setSelStart(read("SelStart", 0).toInt());
    setSelLength(read("SelLength", 0).toInt());
    setAlignment(static_cast<std::int16_t>(read("Alignment", 0).toInt()));
}

void CALVETRO_MASK::setMaskInUse(const QString& mask)
{
    inUse_ = InputMask(mask);
    atualizando_ = true;
    mask1_->setInputMask(inUse_.qtMask());
    atualizando_ = false;
    updateGeometry();
}

bool CALVETRO_MASK::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != mask1_) {
        return QWidget::eventFilter(watched, event);
    }
    QObject* const masked = mask1_; // the masked box's own handling first, through its public entry
    switch (event->type()) {
    case QEvent::KeyPress:
        return keyPressed(static_cast<QKeyEvent*>(event));
    case QEvent::FocusIn:
        // Calling event() directly does not pass through event filters, so this does not recurse.
        // It comes before focusEntered because the line edit's own focus handling may move the
        // caret and undo the selection made there.
        masked->event(event);
        focusEntered();
        return true;
    case QEvent::FocusOut:
        masked->event(event);
        // For other focus losses entered_ stays true, so the focus coming back raises no second
        // GotFocus.
        if (platform::isControlFocusChange(static_cast<QFocusEvent*>(event)->reason())) {
            focusLeft();
        }
        return true;
    default:
        return QWidget::eventFilter(watched, event);
    }
}

bool CALVETRO_MASK::keyPressed(QKeyEvent* key)
{
    const int original = platform::keyAscii(*key);
    if (original == 0) {
        return false;
    }
    if (original == platform::ascii::CarriageReturn) {
        platform::sendTab(mask1_);
    }
    std::int16_t character = static_cast<std::int16_t>(original);
    // A handler may write another character through the pointer. It points to a local, so the slot
    // must run before emit returns, not queued.
    emit KeyPress(&character);
    if (character == platform::ascii::CarriageReturn && character == original) {
        // Enter has moved the focus on; it must not also press a dialog's default button.
        static_cast<QObject*>(mask1_)->event(key);
        key->accept();
        return true;
    }
    if (character == original) {
        return false; // the key goes on to the masked box as typed
    }
    // The key code comes from the upper-case letter, so "b" gives 66, Qt's code for B, while the
    // text stays "b". Direct delivery avoids a second KeyPress signal; a character without text
    // drops the key.
    if (const QString text = platform::textOfKeyAscii(character); !text.isEmpty()) {
        QKeyEvent changed(QEvent::KeyPress, text.toUpper().at(0).unicode(), Qt::NoModifier, text);
        static_cast<QObject*>(mask1_)->event(&changed);
    }
    return true;
}

void CALVETRO_MASK::focusEntered()
{
    if (entered_) {
        return;
    }
    entered_ = true;
    atualizando_ = true;
    mask1_->raise();
    mask1_->setSelection(0, static_cast<int>(mask1_->displayText().size()));
    atualizando_ = false;
    emit GotFocus();
}

void CALVETRO_MASK::focusLeft()
{
    if (!entered_) {
        return;
    }
    // Cleared before txt_ changes, so that the nested setText sees the control as left. The raise
    // below is still needed, as an equal text sends no signal.
    entered_ = false;
    txt_->setText(mask1_->displayText());
    txt_->raise();
    emit LostFocus();
}

void CALVETRO_MASK::maskedTextChanged()
{
    if (atualizando_) {
        return;
    }
    // Copied before Change is emitted, so a handler reading Text() gets the new text.
    txt_->setText(mask1_->displayText());
    emit Change();
    // Under "##/##", "12/3_" stays and "12/34" moves on. The focus is tested after Change, whose
    // handler may already have moved it.
    if (autoTab_ && mask1_->hasFocus() && inUse_.isFull(mask1_->displayText())) {
        platform::sendTab(mask1_);
    }
}

void CALVETRO_MASK::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Both boxes fill the control, so the stacking order alone decides which is seen.
    mask1_->setGeometry(rect());
    txt_->setGeometry(rect());
}

void CALVETRO_MASK::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::EnabledChange) {
        // A box disabled by its own setEnabled(false) stays disabled when its parent is enabled
        // again, so both must be set in each direction.
        txt_->setEnabled(isEnabled());
        mask1_->setEnabled(isEnabled());
    }
}

} // namespace CALVETRO_NAMESPACE
