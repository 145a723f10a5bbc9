#pragma once

#include "controls/Kesmalt/Variant.h"

#include <QColor>
#include <QString>
#include <QVariantMap>
#include <QWidget>
#include <cstdint>
#include <optional>

class QLineEdit;

// Declared only: moc cannot read the C++20 library headers that platform/Currency.h includes.
namespace platform {
class Currency;
}

namespace KESMALT_NAMESPACE {

// The box in which the user types a money amount. While it has the focus it holds raw digits with at most
// one decimal comma and two decimals under a length limit, keeping the caret at its distance from the
// right end; when it loses the focus it shows the amount as "1.234,56". Enter can move the focus on.
class KESMALT_CURRENCY_BOX : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString Text READ Text WRITE setText USER true)
    Q_PROPERTY(std::int16_t MaxLenOKT READ MaxLenOKT WRITE setMaxLenOKT)
    Q_PROPERTY(bool EntendeEnter READ EntendeEnter WRITE setEntendeEnter)

public:
    explicit KESMALT_CURRENCY_BOX(QWidget* parent = nullptr);

    bool HasFocus() const { return hasFocus_; }

    // The text as shown: raw while the box has the focus, formatted otherwise.
    QString Text() const;
    // Shows the value formatted "#,##0.00"; an empty text stays empty, and a text that is no amount is
    // shown as it is.
    void setText(const QString& value);

    // The amount shown; nothing for an empty box or a text that is no amount.
    std::optional<platform::Currency> value() const;
    void setValue(platform::Currency amount);

    std::int16_t MaxLenOKT() const { return maxLenOkt_; }
    // 0 stands for 256.
    void setMaxLenOKT(std::int16_t length);

    bool EntendeEnter() const { return entendeEnter_; }
    void setEntendeEnter(bool moveOnEnter) { entendeEnter_ = moveOnEnter; }

    // 0 flat, 1 three-dimensional.
    std::int16_t Appearance() const { return appearance_; }
    void setAppearance(std::int16_t appearance);
    // 0 none, 1 single.
    std::int16_t BorderStyle() const { return borderStyle_; }
    void setBorderStyle(std::int16_t style);

    QColor ForeColor() const;
    void setForeColor(const QColor& color);

    QString DataMember() const { return dataMember_; }
    void setDataMember(const QString& member) { dataMember_ = member; }
    bool DataChanged() const { return dataChanged_; }
    void setDataChanged(bool changed) { dataChanged_ = changed; }

    // Applies the settings a host's design stored ("Text", "MaxLenOKT", "EntendeEnter", "Enabled",
    // "Appearance", "BorderStyle", "ForeColor", "DataMember"); a missing key takes its default. A new box
    // holds the defaults already.
    void readProperties(const QVariantMap& stored);

signals:
    void Change();
    // The host may change or cancel (0) the character before the box handles it.
    void KeyPress(std::int16_t* KeyAscii);
    void KeyDown(std::int16_t* KeyCode, std::int16_t* Shift);
    void KeyUp(std::int16_t* KeyCode, std::int16_t* Shift);
    // The host's view of the focus of the control.
    void GotFocus();
    void LostFocus();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void keyDown(int keyCode);
    // Returns the character to hand on to the text box, 0 to drop it.
    int keyPress(int keyAscii);
    // Hands a character the host or the box changed to the text box.
    void deliverKey(int keyAscii);
    void focusEntered();
    void focusLeft();
    void textChanged();
    void FormataAoSair();
    void SelecionaTudo();
    void restorePrevious();
    void setBoxText(const QString& text);
    void setCaret(int position);
    int caret() const;

    QLineEdit* box_;
    QString textoAnterior_;
#if !KESMALT_QV
    QString textoSalvo_;
#endif
    bool entendeEnter_ = true;
    std::int16_t maxLenOkt_ = 256;
    int virgulas_ = 0;
    int decimais_ = 0;
    int distanciaFim_ = 0;
    int ultimaTecla_ = 0;
    bool hasFocus_ = false;
    bool entered_ = false;
    bool clickEntering_ = false;
    std::int16_t appearance_ = 1;
    std::int16_t borderStyle_ = 1;
    QString dataMember_;
    bool dataChanged_ = false;
};

} // namespace KESMALT_NAMESPACE
