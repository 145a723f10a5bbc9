/*
 * Builds a row of two text boxes and a money box, and keeps line breaks and excess length out of
 * the texts. Break keys are swallowed in eventFilter, pasted breaks become spaces before
 * insertion, and breaks that get in otherwise are replaced on a focus loss that
 * platform::isControlFocusChange accepts. Text changes, typed or set by code, pass through
 * keepLength. Keys of the money box reach the host through valueKeyPress.
 */
#include "controls/Ostrevin/ctl_OutHip.h"

#include "controls/Kesmalt/ctl_CurrencyBox.h"
#include "platform/Currency.h"
#include "platform/ui/Keys.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QPlainTextEdit>
#include <algorithm>

namespace Ostrevin {

namespace {

// A text box that takes a pasted text as it came: the editor would turn a CR LF into a single line break,
// and leaving the box joins every CR and every LF with a space of its own.
class RowTextBox final : public QPlainTextEdit {
public:
    using QPlainTextEdit::QPlainTextEdit;

protected:
    void insertFromMimeData(const QMimeData* source) override
    {
        // Data without text inserts nothing. For "a\r\nb" the box gets "a  b", with two spaces.
        if (source->hasText()) {
            insertPlainText(ctl_OutHip::tira_enter(source->text()));
        }
    }
};

QPlainTextEdit* textBox(const QString& name, QWidget* parent)
{
    auto* box = new RowTextBox(parent);
    box->setObjectName(name);
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Without this, Tab would put a tab character into the text instead of moving to the next box.
    box->setTabChangesFocus(true);
    return box;
}

} // namespace

ctl_OutHip::ctl_OutHip(QWidget* parent)
    : QWidget(parent)
    , txtOcorrencia_(textBox(QStringLiteral("txtOcorrência"), this))
    , txtFLegal_(textBox(QStringLiteral("txtFLegal"), this))
    , txtValor_(new Kesmalt::ctl_CurrencyBox(this))
{
    txtValor_->setObjectName(QStringLiteral("txtValor"));
    txtValor_->setMaxLenOKT(15);
    txtValor_->setEntendeEnter(true);
    // Focus given to the row as a whole lands in its first box.
    setFocusProxy(txtOcorrencia_);
    setFocusPolicy(Qt::StrongFocus);
    QWidget::setTabOrder(txtOcorrencia_, txtFLegal_);
    QWidget::setTabOrder(txtFLegal_, txtValor_);
    for (QPlainTextEdit* box : {txtOcorrencia_, txtFLegal_}) {
        box->installEventFilter(this);
    }
    connect(txtOcorrencia_, &QPlainTextEdit::textChanged, this,
            [this] { keepLength(txtOcorrencia_, OcorrenciaLength); });
    connect(txtFLegal_, &QPlainTextEdit::textChanged, this, [this] { keepLength(txtFLegal_, FLegalLength); });
    connect(txtValor_, &Kesmalt::ctl_CurrencyBox::KeyPress, this,
            [this](std::int16_t* key) { valueKeyPress(key); });
    connect(txtValor_, &Kesmalt::ctl_CurrencyBox::Change, this, &ctl_OutHip::Change);
    // No host can have connected to the row yet, so this starting value reaches no listener of
    // Change.
    txtValor_->setText(QStringLiteral("0,00"));
}

QString ctl_OutHip::FLegal() const
{
    return txtFLegal_->toPlainText();
}

void ctl_OutHip::setFLegal(const QString& text)
{
    txtFLegal_->setPlainText(text);
}

QString ctl_OutHip::Ocorrencia() const
{
    return txtOcorrencia_->toPlainText();
}

void ctl_OutHip::setOcorrencia(const QString& text)
{
    txtOcorrencia_->setPlainText(text);
}

QString ctl_OutHip::Valor() const
{
    const QString text = txtValor_->Text();
    return text.isEmpty() ? QStringLiteral("0,00") : text;
}

void ctl_OutHip::setValor(const QString& value)
{
    txtValor_->setText(value);
}

std::optional<platform::Currency> ctl_OutHip::value() const
{
    return txtValor_->value();
}

void ctl_OutHip::setValue(platform::Currency amount)
{
    txtValor_->setValue(amount);
}

QString ctl_OutHip::tira_enter(const QString& text)
{
    QString joined = text;
    // Each character is replaced one for one, so the text keeps its length and positions in it
    // stay valid.
    joined.replace(u'\r', u' ');
    joined.replace(u'\n', u' ');
    return joined;
}

void ctl_OutHip::readProperties(const QVariantMap& stored)
{
    setOcorrencia(stored.value(QStringLiteral("Ocorrência"), Ocorrencia()).toString());
    setFLegal(stored.value(QStringLiteral("FLegal"), FLegal()).toString());
    // The fallback is the box's own text, not Valor(), so an empty box stays empty when the key is
    // missing instead of being filled with "0,00".
    setValor(stored.value(QStringLiteral("Valor"), txtValor_->Text()).toString());
}

// The host gets the key by pointer and may change it. Enter is cleared afterwards only if it is
// still 13; a key the host has replaced goes back to the box as the host left it.
void ctl_OutHip::valueKeyPress(std::int16_t* keyAscii)
{
    const bool enter = *keyAscii == platform::ascii::CarriageReturn;
    if (enter) {
        platform::sendTab(txtValor_);
    }
    emit KeyPress(keyAscii);
    // The focus has moved on already: the box must not move it a second time.
    if (enter && *keyAscii == platform::ascii::CarriageReturn) {
        *keyAscii = 0;
    }
}

// Cuts from the end, not at the caret: typing at position 10 of a full 100-character text makes
// 101, drops the last character and leaves the caret at 11. Setting the cut text raises
// textChanged again, but that nested call finds the length within the limit and returns at once.
void ctl_OutHip::keepLength(QPlainTextEdit* box, int length)
{
    const QString text = box->toPlainText();
    if (text.size() <= length) {
        return;
    }
    // Read before setPlainText, which puts the caret back to the start; capped because the old
    // position may lie beyond the cut.
    const int caret = std::min(box->textCursor().position(), length);
    box->setPlainText(text.left(length));
    QTextCursor cursor = box->textCursor();
    cursor.setPosition(caret);
    box->setTextCursor(cursor);
}

// Returning true swallows the event before the box sees it; other keys return false and are typed
// as usual.
bool ctl_OutHip::eventFilter(QObject* watched, QEvent* event)
{
    auto* box = qobject_cast<QPlainTextEdit*>(watched);
    if (box == nullptr) {
        return QWidget::eventFilter(watched, event);
    }
    if (event->type() == QEvent::KeyPress) {
        const int character = platform::keyAscii(*static_cast<QKeyEvent*>(event));
        // Line breaks are never typed into the two texts.
        return character == platform::ascii::CarriageReturn || character == platform::ascii::LineFeed ||
               static_cast<QKeyEvent*>(event)->key() == Qt::Key_Enter ||
               static_cast<QKeyEvent*>(event)->key() == Qt::Key_Return;
    }
    if (event->type() == QEvent::FocusOut &&
        platform::isControlFocusChange(static_cast<QFocusEvent*>(event)->reason())) {
        // Line breaks that came in by pasting become spaces.
        if (const QString joined = tira_enter(box->toPlainText()); joined != box->toPlainText()) {
            // Written back only when something was joined, because setPlainText resets the caret
            // and the undo history.
            box->setPlainText(joined);
        }
    }
    return QWidget::eventFilter(watched, event);
}

QSize ctl_OutHip::sizeHint() const
{
    const QFontMetrics metrics(txtOcorrencia_->font());
    const int frame = 2 * txtOcorrencia_->frameWidth();
    const int height = std::max(txtValor_->sizeHint().height(),
                                2 * metrics.lineSpacing() + frame +
                                    2 * static_cast<int>(txtOcorrencia_->document()->documentMargin()));
    return {3 * txtValor_->sizeHint().width(), height};
}

void ctl_OutHip::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The columns are placed by hand, without a layout. Integer division leaves up to two pixels
    // free at the right: a width of 100 gives columns of 33 at 0, 33 and 66.
    const int third = width() / 3;
    txtOcorrencia_->setGeometry(0, 0, third, height());
    txtFLegal_->setGeometry(third, 0, third, height());
    txtValor_->setGeometry(2 * third, 0, third, height());
}

} // namespace Ostrevin
