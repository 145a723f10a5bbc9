#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringView>
#include <array>

namespace prefile {

// How a field of the pre-formatted declaration file holds its value. Every field is one byte per
// character, Windows-1252.
enum class FieldKind {
    Constant,        // the layout's literal, always
    ZeroPadded,      // a number's digits, right-aligned, "0" in front
    LeftDigits,      // the digits of a stored text, left-aligned, blanks after, cut when longer
    ZeroFilledRight, // the digits of a stored text, left-aligned, "0" after (the CFOP: "5.102" is "510200")
    Money,           // an amount in whole cents, without sign, "0" in front
    Date,            // yyyymmdd
    Month,           // yyyymm
    Time,            // hhmmss
    Count,           // how many child records follow, "0" in front
    Flag,            // "0" or "1"
    Text,            // a stored text, left-aligned, blanks after, cut when longer; line breaks become blanks
};

struct FieldLayout {
    QStringView name;
    int position; // of the first character, counted from 1
    int width;
    FieldKind kind;
    QStringView constant = {}; // the literal of a Constant field
};

// A count field of a record and the code of the records it counts; they follow the record in the order of
// its count fields.
struct ChildCount {
    QStringView field;
    QStringView code;
};

// One record of the file: a line of `length` characters followed by CR LF. The reader's messages name a
// record by its table number and its code ("Tabela 2, CR=05"), and the line end as the field
// "Separadores" at position length + 1.
struct RecordLayout {
    QStringView code;
    int table;
    int length;
    QList<FieldLayout> fields;
    QList<ChildCount> children = {};

    // The field of that name; raises std::logic_error for a name the record lacks.
    const FieldLayout& field(QStringView name) const;
};

// The characters of a field in a record's line (the line end may follow or not); of a short line, those
// it has.
QByteArray fieldOf(const QByteArray& line, const FieldLayout& field);
// The same, without a copy: valid while `line` is unchanged.
QByteArrayView fieldViewOf(const QByteArray& line, const FieldLayout& field);
// The `width` characters of `line` from `position` (counted from 1), or those it has; without a copy.
QByteArrayView charactersOf(const QByteArray& line, int position, int width);

// A record that begins with its code in the field CR, for the tables of a file's records.
RecordLayout codedRecord(QStringView code, int table, int length, QList<FieldLayout> fields,
                         QList<ChildCount> children = {});
// The record of that code among `layouts`, or nullptr.
const RecordLayout* findIn(const QList<RecordLayout>& layouts, QStringView code);

// What both programs' files hold alike. The main program's record 14 and QV's record 75 give a state's
// interstate amounts at the same places, from position 5 to 109 (record 14 goes on with amounts of its
// own); its record 30 and QV's 80 are one municipal-share record but for how the code is held.
QList<FieldLayout> interstateAmounts();
RecordLayout municipalShareRecord(QStringView code, FieldKind shareCodeKind);

// The records of one program's file, found by their two-digit code: the readers ask at every field they
// read.
class FileLayout {
public:
    // `unknownCode` is what layoutOf raises for a code the file does not have.
    FileLayout(QList<RecordLayout> records, const char* unknownCode);
    FileLayout(const FileLayout&) = delete;
    FileLayout& operator=(const FileLayout&) = delete;

    const QList<RecordLayout>& records() const { return records_; }
    // The record of that code, or nullptr.
    const RecordLayout* find(QStringView code) const;
    // The record of that code; raises std::logic_error for a code the file does not have.
    const RecordLayout& layoutOf(QStringView code) const;

private:
    const QList<RecordLayout> records_;
    std::array<const RecordLayout*, 100> byNumber_{};
    const char* unknownCode_;
};

// The thirteen records, in the order the file nests them: 01, 05, 07, 10, 14, 18, 20, 25, 26, 27, 28, 30, 31.
const QList<RecordLayout>& recordLayouts();

// The record of that code, or nullptr.
const RecordLayout* findLayout(QStringView code);
// The record of that code; raises std::logic_error for a code the file does not have.
const RecordLayout& layoutOf(QStringView code);

} // namespace prefile
