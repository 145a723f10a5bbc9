/*
 * Tests and converts the raw text fields of the records. The tests hand their text to the shared
 * checks in prefile or scan it themselves; numberOf is the strict way from text to number and
 * leadingNumberOf the lenient one. A CFOP takes two steps: TiraZeros cuts its digits out of the
 * field and MascaraCFOP puts the dots in. Both need the same reference, since the layout changes
 * after 200212.
 */
#include "prefile/reader/FieldTests.h"

#include "platform/Error.h"
#include "platform/Money.h"
#include "prefile/fields/FieldChecks.h"

#include <QList>
#include <QStringLiteral>

namespace Grasko {

namespace {

[[noreturn]] void typeMismatch(const QByteArray& field)
{
    throw platform::Error(platform::errc::TypeMismatch, QStringLiteral("Grasko.ConsistePrefor"),
                          QStringLiteral("Tipo incompatível: \"%1\" não é um número.")
                              .arg(QString::fromLatin1(field)));
}

// Each @ takes the next digit. When the digits run out its place is left empty but the literals
// still go in, so "12" under the CNPJ mask gives "12../-"; digits beyond the last @ are dropped.
QString masked(const QByteArray& digits, const char* mask)
{
    QString out;
    qsizetype next = 0;
    for (const char* m = mask; *m; ++m) {
        if (*m == '@') {
            if (next < digits.size()) {
                out += QChar::fromLatin1(digits[next++]);
            }
        } else {
            out += QChar::fromLatin1(*m);
        }
    }
    return out;
}

} // namespace

QString mascaraIE(const QByteArray& digits)
{
    return masked(digits, "@@@.@@@.@@@.@@@");
}

QString mascaraCNPJ(const QByteArray& digits)
{
    return masked(digits, "@@.@@@.@@@/@@@@-@@");
}

bool LefRigNumChr(const QByteArray& field, bool zeroRefused)
{
    return prefile::numberRefused(field, zeroRefused);
}

bool TemLetra(const QByteArray& text)
{
    for (const char c : text) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) {
            return true;
        }
    }
    return false;
}

bool DataInvalida(const QByteArray& text)
{
    return prefile::dateRefused(text, prefile::Reader::Qor);
}

bool HoraInvalida(const QByteArray& text)
{
    return prefile::timeRefused(text, prefile::Reader::Qor);
}

bool SoHexadecimais(const QByteArray& text)
{
    return prefile::hexadecimalKey(text);
}

std::int64_t numberOf(const QByteArray& field)
{
    // Blanks around the digits are tolerated here, although LefRigNumChr refuses them; the error
    // text quotes the field untrimmed.
    const auto number = prefile::digitsValue(field.trimmed());
    if (!number) {
        typeMismatch(field);
    }
    return *number;
}

std::int64_t leadingNumberOf(const QByteArray& field)
{
    std::int64_t number = 0;
    // Stops at the first character that is no digit instead of raising: "12A4" gives 12, and a
    // leading blank gives 0.
    for (const char c : field) {
        if (c < '0' || c > '9') {
            break;
        }
        number = number * 10 + (c - '0');
    }
    return number;
}

QString FomataValor(const QByteArray& field)
{
    return platform::formatMoney(platform::Currency::fromCents(numberOf(field)));
}

QString TiraZeros(const QByteArray& field, const QByteArray& ref)
{
    if (ref > "200212") {
        return QString::fromLatin1(field.left(4));
    }
    std::int32_t number = 0;
    for (const char c : field.left(6)) {
        // Zeros are dropped wherever they stand: "510200" leaves 5, 1 and 2 and so gives 512,
        // which MascaraCFOP shows as "5.12".
        if (c == '0') {
            continue;
        }
        if (c < '0' || c > '9') {
            typeMismatch(field);
        }
        number = number * 10 + (c - '0');
        if (number > 32767) {
            throw platform::Error(platform::errc::Overflow, QStringLiteral("Grasko.ConsistePrefor"),
                                  QStringLiteral("Estouro: o CFOP %1 não cabe no campo.")
                                      .arg(QString::fromLatin1(field)));
        }
    }
    return QString::number(number);
}

QString MascaraCFOP(const QString& cfop, const QByteArray& ref)
{
    QString digits = cfop;
    digits.removeIf([](QChar c) { return !c.isDigit(); });
    // The number the digits form, laid into a pattern of digit places and literal dots; places the number
    // does not reach take zeros, digits beyond the places stand in front.
    const auto pattern = [&digits](int places, QList<int> dotsAfter) {
        QString number = QString::number(digits.toLongLong());
        number = number.rightJustified(places, u'0');
        // A number longer than the places puts its surplus in front: 15102 in four places gives
        // "15.102".
        const qsizetype extra = number.size() - places;
        QString out = number.left(extra);
        for (int i = 0; i < places; ++i) {
            out += number[extra + i];
            if (dotsAfter.contains(i + 1)) {
                out += u'.';
            }
        }
        return out;
    };
    if (ref > "200212") {
        return pattern(4, {1});
    }
    if (cfop.isNull()) {
        return {};
    }
    // Up to 200212 the layout follows the dots already present, so a dotted CFOP comes out
    // unchanged; without dots the length decides, "5991" becoming "5.99.1".
    const qsizetype dots = cfop.count(u'.');
    if (dots == 1) {
        return pattern(3, {1});
    }
    if (dots == 2) {
        return pattern(4, {1, 3});
    }
    if (cfop.size() == 4) {
        return pattern(4, {1, 3});
    }
    if (cfop.size() == 3) {
        return pattern(3, {1});
    }
    return {};
}

QString conjuntoDe(const QByteArray& ref)
{
    if (ref <= "200212") {
        return QStringLiteral("1");
    }
    // As conjunto, 200312 still gives "2" and 200401 gives "3".
    return leadingNumberOf(ref) <= 200312 ? QStringLiteral("2") : QStringLiteral("3");
}

} // namespace Grasko
