#include "platform/Value.h"

#include "platform/Dates.h"
#include "platform/Error.h"
#include "platform/Money.h"

#include <QRegularExpression>
#include <cmath>
#include <limits>

namespace platform {

namespace {

// Day 0 of the date serials, so 31 December 1899 is 1 and 1 January 1900 is 2.
const QDate serialOrigin(1899, 12, 30);

// Declared noreturn, like the two helpers below, so that a switch case can end in the call without
// a break or a return.
[[noreturn]] void typeMismatch()
{
    throw Error(errc::TypeMismatch, QStringLiteral("Value"), QStringLiteral("Tipo incompatível"));
}

[[noreturn]] void invalidUseOfNull()
{
    throw Error(errc::InvalidUseOfNull, QStringLiteral("Value"), QStringLiteral("Uso inválido de Null"));
}

[[noreturn]] void valueOverflow()
{
    throw Error(errc::Overflow, QStringLiteral("Value"), QStringLiteral("Estouro"));
}

// Wall-clock time marked as UTC: no daylight-saving gap can make a time invalid, and day
// arithmetic does not depend on the machine's time zone.
QDateTime naive(QDate date, QTime time = QTime(0, 0))
{
    return QDateTime(date, time, Qt::UTC);
}

// The old run time's number text: no grouping, a decimal comma, no trailing zeros.
QString numberText(double number)
{
    // Fifteen significant digits hide binary noise: 0.1 + 0.2 gives "0,3". From 1e15 up the text
    // takes an exponent.
    QString text = QString::number(number, 'g', 15);
    text.replace(u'.', u',');
    return text;
}

QString currencyText(Currency money)
{
    const std::int64_t raw = money.raw();
    const std::uint64_t magnitude = raw < 0 ? 0 - static_cast<std::uint64_t>(raw) : raw;
    QString text = QString::number(magnitude / Currency::Scale);
    if (const auto fraction = magnitude % Currency::Scale; fraction != 0) {
        // Padded to four digits before the zeros are cut, or the place would be lost: raw 10500
        // leaves 500, becomes "0500", then "05", and reads "1,05".
        QString digits = QStringLiteral("%1").arg(fraction, 4, 10, QLatin1Char('0'));
        while (digits.endsWith(u'0')) {
            digits.chop(1);
        }
        text += u',' + digits;
    }
    return raw < 0 ? u'-' + text : text;
}

std::int32_t roundToLong(double number)
{
    const double rounded = std::nearbyint(number); // half to even, as the old run time's CLng
    // Written as a negated range test so that NaN, which fails every comparison, overflows as well
    // instead of reaching the cast.
    if (!(rounded >= std::numeric_limits<std::int32_t>::min() &&
          rounded <= std::numeric_limits<std::int32_t>::max())) {
        valueOverflow();
    }
    return static_cast<std::int32_t>(rounded);
}

std::optional<QDateTime> parseDateTimeText(const QString& text)
{
    static const QRegularExpression form(
        QStringLiteral(R"(^\s*(?:(\d{1,2})/)?(\d{1,2})/(\d{4})(?:\s+(\d{1,2}):(\d{2})(?::(\d{2}))?)?\s*$)"));
    const auto match = form.match(text);
    if (!match.hasMatch()) {
        return std::nullopt;
    }
    // The day may be left out: "03/2024" is 1 March 2024.
    const int day = match.captured(1).isEmpty() ? 1 : match.captured(1).toInt();
    const QDate date(match.captured(3).toInt(), match.captured(2).toInt(), day);
    // Groups that did not take part are empty and convert to 0, so a text without a time means
    // midnight.
    const QTime time(match.captured(4).toInt(), match.captured(5).toInt(), match.captured(6).toInt());
    // The pattern checks the shape alone; 31/02/2024 or 25:00 is refused here.
    if (!date.isValid() || !time.isValid()) {
        return std::nullopt;
    }
    return naive(date, time);
}

} // namespace

// Keeps the date and time as the clock showed them and drops the time zone they came with.
Value::Value(const QDateTime& dateTime)
    : data_(naive(dateTime.date(), dateTime.time()))
{}

Value::Value(QDate date)
    : data_(naive(date))
{}

// Null is not Empty: Empty converts to an empty text or zero, while Null raises in every
// conversion except textOrEmpty.
Value Value::null()
{
    return Value(NullTag{});
}

bool Value::isNumeric() const
{
    switch (type()) {
    case ValueType::Empty:
    case ValueType::Integer:
    case ValueType::Long:
    case ValueType::Currency:
    case ValueType::Double:
    case ValueType::Boolean:
        return true;
    case ValueType::Text:
        return parseMoney(std::get<QString>(data_)).has_value();
    default:
        return false;
    }
}

QString Value::toText() const
{
    switch (type()) {
    case ValueType::Empty:
        return {};
    case ValueType::Null:
        invalidUseOfNull();
    case ValueType::Integer:
        return QString::number(std::get<std::int16_t>(data_));
    case ValueType::Long:
        return QString::number(std::get<std::int32_t>(data_));
    case ValueType::Currency:
        return currencyText(std::get<Currency>(data_));
    case ValueType::Double:
        return numberText(std::get<double>(data_));
    case ValueType::Date: {
        const QDateTime& dateTime = std::get<QDateTime>(data_);
        const QString time = dateTime.time().toString(QStringLiteral("HH:mm:ss"));
        // Midnight is left out of the text. A time on day 0 stands for a time alone: 30/12/1899
        // 08:30 gives "08:30:00".
        if (dateTime.time() == QTime(0, 0)) {
            return formatDate(dateTime.date());
        }
        return dateTime.date() == serialOrigin ? time : formatDate(dateTime.date()) + u' ' + time;
    }
    case ValueType::Text:
        return std::get<QString>(data_);
    case ValueType::Boolean:
        return std::get<bool>(data_) ? QStringLiteral("Verdadeiro") : QStringLiteral("Falso");
    }
    typeMismatch();
}

QString Value::textOrEmpty() const
{
    return isNull() ? QString() : toText();
}

Currency Value::toCurrency() const
{
    // Money read as money, the common case, before the conversions.
    if (const auto* money = std::get_if<Currency>(&data_)) {
        return *money;
    }
    switch (type()) {
    case ValueType::Empty:
        return {};
    case ValueType::Null:
        invalidUseOfNull();
    case ValueType::Integer:
        return Currency::fromUnits(std::get<std::int16_t>(data_));
    case ValueType::Long:
        return Currency::fromUnits(std::get<std::int32_t>(data_));
    case ValueType::Currency:
        return std::get<Currency>(data_);
    case ValueType::Double:
        return Currency::fromDoubleRounded(std::get<double>(data_));
    case ValueType::Text:
        if (const auto money = parseMoney(std::get<QString>(data_))) {
            return *money;
        }
        typeMismatch();
    case ValueType::Boolean:
        return Currency::fromUnits(std::get<bool>(data_) ? -1 : 0);
    case ValueType::Date:
        break;
    }
    typeMismatch();
}

std::int32_t Value::toLong() const
{
    switch (type()) {
    case ValueType::Integer:
        return std::get<std::int16_t>(data_);
    case ValueType::Long:
        return std::get<std::int32_t>(data_);
    case ValueType::Double:
        return roundToLong(std::get<double>(data_));
    case ValueType::Date:
        return roundToLong(toDouble());
    // Text goes through money and then rounds half to even: "2,5" gives 2 and "3,5" gives 4. Empty
    // gives 0.
    default:
        return roundToLong(toCurrency().toDouble());
    }
}

double Value::toDouble() const
{
    switch (type()) {
    case ValueType::Double:
        return std::get<double>(data_);
    case ValueType::Date: {
        const QDateTime& dateTime = std::get<QDateTime>(data_);
        const double days = static_cast<double>(serialOrigin.daysTo(dateTime.date()));
        // The time is added even before day 0: 29/12/1899 06:00 is -1 + 0.25 = -0.75, which the
        // floor in toDateTime relies on.
        return days + dateTime.time().msecsSinceStartOfDay() / 86400000.0;
    }
    default:
        return toCurrency().toDouble();
    }
}

bool Value::toBool() const
{
    if (type() == ValueType::Boolean) {
        return std::get<bool>(data_);
    }
    // The words of both languages come first; other text must read as money, so "0,00" is false,
    // "-1" is true and any other word raises a type mismatch.
    if (type() == ValueType::Text) {
        const QString text = std::get<QString>(data_).trimmed();
        for (const auto* word : {u"True", u"Verdadeiro"}) {
            if (text.compare(QString::fromUtf16(word), Qt::CaseInsensitive) == 0) {
                return true;
            }
        }
        for (const auto* word : {u"False", u"Falso"}) {
            if (text.compare(QString::fromUtf16(word), Qt::CaseInsensitive) == 0) {
                return false;
            }
        }
    }
    if (type() == ValueType::Date) {
        typeMismatch();
    }
    return !toCurrency().isZero();
}

QDateTime Value::toDateTime() const
{
    switch (type()) {
    case ValueType::Null:
        invalidUseOfNull();
    case ValueType::Date:
        return std::get<QDateTime>(data_);
    // Text must be written as a date. "12" raises a type mismatch, though the number 12 is
    // accepted below as a serial.
    case ValueType::Text:
        if (const auto dateTime = parseDateTimeText(std::get<QString>(data_))) {
            return *dateTime;
        }
        typeMismatch();
    default: {
        const double serial = toDouble();
        // Floor, not truncation, keeps the fraction from going negative: -0.75 splits into day -1
        // and 0.25, which is 06:00 on 29 December 1899.
        const double days = std::floor(serial);
        // Bounds the day count to three million either side of day 0, roughly 8,200 years.
        if (std::abs(days) > 3e6) {
            valueOverflow();
        }
        const auto msecs = static_cast<int>(std::llround((serial - days) * 86400000.0)) % 86400000;
        return naive(serialOrigin.addDays(static_cast<qint64>(days)), QTime::fromMSecsSinceStartOfDay(msecs));
    }
    }
}

} // namespace platform
