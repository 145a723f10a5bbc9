#pragma once

#include "platform/Currency.h"
#include "prefile/layout/RecordLayout.h"

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>
#include <QTime>
#include <cstdint>

namespace prefile {

// One record of the pre-formatted file as it is built: its constants are filled in, every other field
// waits for its value, which each setter encodes by the field's kind.
//
// A value that does not fit its field (a number or an amount with more digits than the field, a count past
// 9999) raises overflow (6) and leaves the field as it was. Setting a field with a setter its kind does not
// take, naming a field the record lacks, and asking for the line while a field is unset are faults of the
// caller and raise std::logic_error.
class Record {
public:
    explicit Record(const RecordLayout& layout);
    explicit Record(QStringView code)
        : Record(layoutOf(code))
    {}

    const RecordLayout& layout() const { return *layout_; }

    // Text: the text in the code page (a character it lacks becomes "?"), every CR LF, then every other CR
    // or LF, becoming one blank; left-aligned, blanks after, cut when longer.
    // LeftDigits: the text's characters 0 to 9, left-aligned, blanks after, cut when longer.
    // ZeroFilledRight: the text's characters 0 to 9, "0" after.
    // ZeroPadded: the number the text's characters 0 to 9 spell (0 when there is none), "0" in front.
    Record& setText(QStringView field, const QString& text);
    // ZeroPadded and Count; a negative number does not fit.
    Record& setNumber(QStringView field, std::int64_t number);
    // Money: rounded to whole cents, half away from zero, written without its sign.
    Record& setMoney(QStringView field, platform::Currency amount);
    // Date and Month, of a valid date.
    Record& setDate(QStringView field, QDate date);
    // Time, of a valid time.
    Record& setTime(QStringView field, QTime time);
    // Flag: "1" for true, "0" for false.
    Record& setFlag(QStringView field, bool on);
    // Any field but a constant: "0" in each of its positions.
    Record& setZeros(QStringView field);

    // The characters of a field as set.
    QByteArray field(QStringView name) const;
    // The record's line with its CR LF.
    QByteArray line() const;

private:
    const FieldLayout& fieldOfKind(QStringView name, std::initializer_list<FieldKind> kinds) const;
    void put(const FieldLayout& field, const QByteArray& bytes);
    [[noreturn]] void raiseTooWide(const FieldLayout& field, const QString& value) const;

    const RecordLayout* layout_;
    QByteArray bytes_;
    QList<bool> isSet_;
};

} // namespace prefile
