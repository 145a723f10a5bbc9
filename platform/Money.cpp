/*
 * Turns money into pt-BR text and typed text back into money, both through whole integers so that
 * no binary fraction creeps in. Input digits gather into one integer across the comma, which is
 * then scaled to four decimals.
 */
#include "platform/Money.h"

#include <cstdlib>

namespace platform {

QString formatMoney(Currency value)
{
    const std::int64_t cents = value.centsRoundedHalfAwayFromZero();
    // Negated as unsigned, because the lowest 64-bit integer has no positive counterpart.
    const std::uint64_t magnitude = cents < 0 ? 0 - static_cast<std::uint64_t>(cents) : cents;
    const QString units = QString::number(magnitude / 100);

    QString grouped;
    for (qsizetype i = 0; i < units.size(); ++i) {
        // A point goes in wherever the digits still to come are a multiple of three: 1234567 gets
        // one before the 2 and one before the 5.
        if (i > 0 && (units.size() - i) % 3 == 0) {
            grouped += u'.';
        }
        grouped += units[i];
    }
    const QString fraction = QStringLiteral("%1").arg(magnitude % 100, 2, 10, QLatin1Char('0'));
    return (cents < 0 ? QStringLiteral("-") : QString()) + grouped + u',' + fraction;
}

std::optional<Currency> parseMoney(const QString& text)
{
    const QString trimmed = text.trimmed();
    qsizetype at = 0;
    bool negative = false;
    if (at < trimmed.size() && (trimmed[at] == u'-' || trimmed[at] == u'+')) {
        negative = trimmed[at] == u'-';
        ++at;
    }

    std::int64_t raw = 0;
    int decimals = -1; // -1 before the comma
    bool anyDigit = false;
    bool roundUp = false;
    for (; at < trimmed.size(); ++at) {
        const QChar c = trimmed[at];
        if (c == u'.' && decimals < 0) {
            continue;
        }
        if (c == u',' && decimals < 0) {
            decimals = 0;
            continue;
        }
        // isDigit also accepts other scripts' digits, which the bound at 9 refuses; a point or a
        // second comma after the decimal comma ends here too.
        if (!c.isDigit() || c.unicode() > u'9') {
            return std::nullopt;
        }
        anyDigit = true;
        const int digit = c.unicode() - u'0';
        // The fifth decimal alone decides the rounding; later ones must still be digits.
        if (decimals >= 4) {
            if (decimals == 4) {
                roundUp = digit >= 5;
            }
            ++decimals;
            continue;
        }
        if (raw > (INT64_MAX - digit) / 10) {
            return std::nullopt;
        }
        raw = raw * 10 + digit;
        if (decimals >= 0) {
            ++decimals;
        }
    }
    if (!anyDigit) {
        return std::nullopt;
    }
    // "1234,5" arrives as 12345 with one decimal, so three more tens make it 12345000.
    for (int d = decimals < 0 ? 0 : decimals; d < 4; ++d) {
        if (raw > INT64_MAX / 10) {
            return std::nullopt;
        }
        raw *= 10;
    }
    if (roundUp) {
        ++raw;
    }
    return Currency::fromRaw(negative ? -raw : raw);
}

} // namespace platform
