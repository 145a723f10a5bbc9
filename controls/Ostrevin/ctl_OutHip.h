#pragma once

#include <QString>
#include <QVariantMap>
#include <QWidget>
#include <cstdint>
#include <optional>

class QPlainTextEdit;

namespace platform {
class Currency;
}

namespace Kesmalt {
class ctl_CurrencyBox;
}

namespace Ostrevin {

// One free row of an occurrence of the other-hypothesis kind: its description, its legal basis and its
// value side by side in three equal columns. The two texts take no line breaks; the value is a money box.
class ctl_OutHip : public QWidget {
    Q_OBJECT

public:
    static constexpr int OcorrenciaLength = 300;
    static constexpr int FLegalLength = 100;

    explicit ctl_OutHip(QWidget* parent = nullptr);

    QString FLegal() const;
    void setFLegal(const QString& text);
    QString Ocorrencia() const;
    void setOcorrencia(const QString& text);
    // The value box's text, "0,00" when it is empty.
    QString Valor() const;
    // Shown formatted by the value box.
    void setValor(const QString& value);
    std::optional<platform::Currency> value() const;
    void setValue(platform::Currency amount);

    // The text with every carriage return and every line feed replaced by one space each.
    static QString tira_enter(const QString& text);

    // Applies the stored "Ocorrência", "FLegal" and "Valor"; a missing key leaves its box as it is.
    void readProperties(const QVariantMap& stored);

    // Three equal columns as wide as the value box wants, two lines of text high, in the row's font.
    QSize sizeHint() const override;

signals:
    // From the value box, after the row's own Enter handling.
    void KeyPress(std::int16_t* KeyAscii);
    void Change();

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void valueKeyPress(std::int16_t* keyAscii);
    void keepLength(QPlainTextEdit* box, int length);

    QPlainTextEdit* txtOcorrencia_;
    QPlainTextEdit* txtFLegal_;
    Kesmalt::ctl_CurrencyBox* txtValor_;
};

} // namespace Ostrevin
