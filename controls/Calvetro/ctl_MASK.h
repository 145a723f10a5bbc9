#pragma once

#include "controls/Calvetro/InputMask.h"
#include "controls/Calvetro/Variant.h"

#include <QColor>
#include <QFont>
#include <QString>
#include <QVariantMap>
#include <QWidget>
#include <cstdint>

class QLineEdit;

namespace CALVETRO_NAMESPACE {

// The box for a value of fixed shape, such as a month under "##/####". Two faces lie over each other: the
// masked box `Mask1`, in front while the control has the focus, and the plain box `txt`, which shows the
// value otherwise. The text includes the mask's literals and the "_" of places not typed; Enter moves the
// focus on, and so does filling the mask while `AutoTab` is on.
class CALVETRO_MASK : public QWidget {
    Q_OBJECT
#if CALVETRO_QV
    Q_PROPERTY(QString Text READ Text WRITE setText)
#else
    Q_PROPERTY(QString Text READ Text WRITE setText USER true)
#endif
    Q_PROPERTY(QString Mask READ Mask WRITE setMask)

public:
    explicit CALVETRO_MASK(QWidget* parent = nullptr);

    QColor BackColor() const
    {
        return backColor_;
    }
    void setBackColor(const QColor& color)
    {
        backColor_ = color;
    }
    QColor ForeColor() const
    {
        return foreColor_;
    }
    void setForeColor(const QColor& color);
    // The plain box's enabled state.
    bool Enabled() const;
    // Sets the enabled state of both boxes and of the control (through QWidget the boxes follow changes).
    void setEnabled(bool on);
    QFont Font() const
    {
        return font_;
    }
    void setFont(const QFont& font)
    {
        font_ = font;
    }
    std::int16_t BackStyle() const
    {
        return backStyle_;
    }
    void setBackStyle(std::int16_t style)
    {
        backStyle_ = style;
    }
    std::int16_t BorderStyle() const
    {
        return borderStyle_;
    }
    void setBorderStyle(std::int16_t style)
    {
        borderStyle_ = style;
    }
    void Refresh() {}
    bool AutoTab() const
    {
        return autoTab_;
    }
    void setAutoTab(bool on)
    {
        autoTab_ = on;
    }

    // The text as the plain box shows it.
    QString Text() const;
    // Shows the value and fits it into the mask in use; raises no `Change`.
    void setText(const QString& value);

    // The mask as last set or loaded. Setting it does not change the mask in use, which comes only with
    // readProperties.
    QString Mask() const
    {
        return mask_;
    }
    void setMask(const QString& mask)
    {
        mask_ = mask;
    }
    std::int32_t SelStart() const
    {
        return selStart_;
    }
    void setSelStart(std::int32_t start)
    {
        selStart_ = start;
    }
    std::int32_t SelLength() const
    {
        return selLength_;
    }
    void setSelLength(std::int32_t length)
    {
        selLength_ = length;
    }
    QString Format() const
    {
        return format_;
    }
    void setFormat(const QString& format)
    {
        format_ = format;
    }
    // The masked box's text without the mask's literals and the places not typed.
    QString ClipText() const;
    // 0 left, 1 right, 2 centre.
    std::int16_t Alignment() const;
    void setAlignment(std::int16_t alignment);

    // Applies the settings a host's design stored ("AutoTab", "Text", "BackColor", "ForeColor", "Enabled",
    // "Font", "BackStyle", "BorderStyle", "Mask", "Format", "SelStart", "SelLength", "Alignment"); a missing
    // key takes its default. The mask in use comes from here.
    void readProperties(const QVariantMap& stored);

    // As wide as what the control shows in its font (the mask with its places, or a longer text) and as
    // high as a text box; it takes no less.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void Change();
    // Declared for hosts; the control raises only Change and KeyPress.
    void Click();
    void DblClick();
    void KeyDown(std::int16_t* KeyCode, std::int16_t* Shift);
    // The host may change or cancel (0) the character before the masked box receives it.
    void KeyPress(std::int16_t* KeyAscii);
    void KeyUp(std::int16_t* KeyCode, std::int16_t* Shift);
    void MouseDown(std::int16_t* Button, std::int16_t* Shift, float* X, float* Y);
    void MouseMove(std::int16_t* Button, std::int16_t* Shift, float* X, float* Y);
    void MouseUp(std::int16_t* Button, std::int16_t* Shift, float* X, float* Y);
    // The host's view of the focus of the control.
    void GotFocus();
    void LostFocus();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void focusEntered();
    void focusLeft();
    void maskedTextChanged();
    // Whether the key is taken here; otherwise it reaches the masked box as usual.
    bool keyPressed(QKeyEvent* key);
    void setMaskInUse(const QString& mask);

    QLineEdit* mask1_;
    QLineEdit* txt_;
    InputMask inUse_;
    bool atualizando_ = false;
    bool entered_ = false;
    bool autoTab_ = true;
    QColor backColor_;
    QColor foreColor_;
    QFont font_;
    std::int16_t backStyle_ = 0;
    std::int16_t borderStyle_ = 0;
    QString mask_;
    QString format_;
    std::int32_t selStart_ = 0;
    std::int32_t selLength_ = 0;
};

} // namespace CALVETRO_NAMESPACE
