/*
 * Builds one fixed-width line in a buffer that starts as blanks. Each setter looks up its field,
 * checks the field's kind, encodes the value to exactly the field's width and hands it to put,
 * which writes the bytes and marks the field as set. The constructor does the same for the
 * constants, so line has only to check the marks before it adds the line end. Setters may be
 * called in any order, and a repeated call overwrites the earlier value.
 */
#include "prefile/layout/Record.h"

#include "platform/Cp1252.h"
#include "platform/Dates.h"
#include "platform/Error.h"
#include "platform/FixedWidth.h"

#include <algorithm>
#include <stdexcept>

namespace prefile {

namespace {

QString digitsOf(QString text)
{
    text.removeIf([](QChar c) { return c < u'0' || c > u'9'; });
    return text;
}

// No field may hold a line end: the reader takes every CR or LF for the end of the record.
QString withoutLineBreaks(QString text)
{
    // The pair goes first; otherwise each CR LF would leave two blanks instead of one.
    text.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    text.replace(u'\r', u' ');
    text.replace(u'\n', u' ');
    return text;
}

QByteArray blankFilled(QByteArray bytes, int width)
{
    // The code page has one byte per character, so cutting by bytes cannot split a character.
    bytes.truncate(width);
    return bytes.leftJustified(width, ' ');
}

} // namespace

// Keeps a pointer to the layout, not a copy, so the layout must outlive the record. Those from
// layoutOf last as long as the program.
Record::Record(const RecordLayout& layout)
    : layout_(&layout)
    , bytes_(layout.length, ' ')
    , isSet_(layout.fields.size(), false)
{
    for (const FieldLayout& field : layout.fields) {
        if (field.kind == FieldKind::Constant) {
            put(field, platform::toCp1252(field.constant.toString()));
        }
    }
}

Record& Record::setText(QStringView name, const QString& text)
{
    const FieldLayout& field = fieldOfKind(
        name, {FieldKind::Text, FieldKind::LeftDigits, FieldKind::ZeroFilledRight, FieldKind::ZeroPadded});
    switch (field.kind) {
    case FieldKind::Text:
        put(field, blankFilled(platform::toCp1252(withoutLineBreaks(text)), field.width));
        break;
    case FieldKind::LeftDigits:
        put(field, blankFilled(digitsOf(text).toLatin1(), field.width));
        break;
    case FieldKind::ZeroFilledRight: {
        const QString digits = digitsOf(text);
        // Cutting would change the code, so excess digits raise an error here, unlike in the two
        // kinds above. In a field of six, "5.102" becomes "510200".
        if (digits.size() > field.width) {
            raiseTooWide(field, text);
        }
        put(field, digits.leftJustified(field.width, u'0').toLatin1());
        break;
    }
    default: {
        QString digits = digitsOf(text);
        // Leading zeros are dropped before the width is checked, so that they cannot make a number
        // too wide: in a field of five, "0000123" becomes "00123". Text without digits leaves
        // nothing and is padded to "00000".
        qsizetype leadingZeros = 0;
        while (leadingZeros < digits.size() && digits[leadingZeros] == u'0') {
            ++leadingZeros;
        }
        digits.remove(0, leadingZeros);
        if (digits.size() > field.width) {
            raiseTooWide(field, text);
        }
        put(field, digits.rightJustified(field.width, u'0').toLatin1());
        break;
    }
    }
    return *this;
}

Record& Record::setNumber(QStringView name, std::int64_t number)
{
    const FieldLayout& field = fieldOfKind(name, {FieldKind::ZeroPadded, FieldKind::Count});
    const QString digits = platform::zeroPadded(number, field.width);
    if (number < 0 || digits.size() > field.width) {
        raiseTooWide(field, QString::number(number));
    }
    put(field, digits.toLatin1());
    return *this;
}

Record& Record::setMoney(QStringView name, platform::Currency amount)
{
    const FieldLayout& field = fieldOfKind(name, {FieldKind::Money});
    // The sign is removed before padding, so it takes up no position: -12.34 in a field of 15 is
    // written as "000000000001234".
    const QString digits = platform::zeroPaddedCents(amount.isNegative() ? -amount : amount, field.width);
    if (digits.size() > field.width) {
        raiseTooWide(field, digits);
    }
    put(field, digits.toLatin1());
    return *this;
}

Record& Record::setDate(QStringView name, QDate date)
{
    const FieldLayout& field = fieldOfKind(name, {FieldKind::Date, FieldKind::Month});
    if (!date.isValid()) {
        throw std::logic_error("a date field set with no date");
    }
    const QString text =
        field.kind == FieldKind::Date ? platform::formatYearMonthDay(date) : platform::formatYearMonth(date);
    // A text of another length would shift every field after this one.
    if (text.size() != field.width) {
        raiseTooWide(field, text);
    }
    put(field, text.toLatin1());
    return *this;
}

Record& Record::setTime(QStringView name, QTime time)
{
    const FieldLayout& field = fieldOfKind(name, {FieldKind::Time});
    if (!time.isValid()) {
        throw std::logic_error("a time field set with no time");
    }
    put(field, time.toString(QStringLiteral("HHmmss")).toLatin1());
    return *this;
}

Record& Record::setFlag(QStringView name, bool on)
{
    put(fieldOfKind(name, {FieldKind::Flag}), on ? "1" : "0");
    return *this;
}

Record& Record::setZeros(QStringView name)
{
    // Looks the field up directly because every kind but a constant is accepted, including dates
    // and times, whose own setters refuse an empty value.
    const FieldLayout& field = layout_->field(name);
    if (field.kind == FieldKind::Constant) {
        throw std::logic_error("a constant field cannot be set");
    }
    put(field, QByteArray(field.width, '0'));
    return *this;
}

QByteArray Record::field(QStringView name) const
{
    return fieldOf(bytes_, layout_->field(name));
}

QByteArray Record::line() const
{
    // Unset fields hold blanks, which would look like data once written, so the marks are checked
    // instead of the bytes.
    if (std::find(isSet_.begin(), isSet_.end(), false) != isSet_.end()) {
        throw std::logic_error("a record written with a field left unset");
    }
    return bytes_ + "\r\n";
}

const FieldLayout& Record::fieldOfKind(QStringView name, std::initializer_list<FieldKind> kinds) const
{
    const FieldLayout& field = layout_->field(name);
    if (std::find(kinds.begin(), kinds.end(), field.kind) == kinds.end()) {
        throw std::logic_error("a field set with a value its kind does not take");
    }
    return field;
}

void Record::put(const FieldLayout& field, const QByteArray& bytes)
{
    // Positions count from 1. The bytes must be exactly field.width long, since replace would
    // otherwise lengthen or shorten the record and move the fields behind.
    bytes_.replace(field.position - 1, field.width, bytes);
    // The index is the field's distance from the start of the list, so the field must be a
    // reference into this layout's own list, never a copy.
    isSet_[&field - layout_->fields.data()] = true;
}

void Record::raiseTooWide(const FieldLayout& field, const QString& value) const
{
    throw platform::Error(platform::errc::Overflow, QStringLiteral("prefile.Record"),
                          QStringLiteral("O valor %1 não cabe nas %2 posições do campo %3 do registro %4.")
                              .arg(value)
                              .arg(field.width)
                              .arg(field.name.toString(), layout_->code.toString()));
}

} // namespace prefile
