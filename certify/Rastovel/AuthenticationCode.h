#pragma once

#include <QByteArray>
#include <QString>

namespace Rastovel {

// The authentication code of a declaration file written in authentication mode: the fields of its records
// 01, 05 and 10 gathered into a field text, then the three keyed digests appended to the file, whose last
// 32 characters are then the code.
class AuthenticationCode {
public:
    static constexpr int Success = 0;
    static constexpr int CannotOpen = 1;
    static constexpr int DigestFailed = 4;
    static constexpr int FieldTextTooLong = 5;

    static int stamp(const QString& path, const QByteArray& key);

    // What stamp() appends to a file of these bytes, computed in memory with no file at all: its result
    // (Success, DigestFailed, FieldTextTooLong) and, on success, the two digests and the code.
    struct Stamp {
        int result = Success;
        QByteArray tail;
    };
    static Stamp stampOf(const QByteArray& file, const QByteArray& key);

    // The characters a line contributes to the field text: columns 3-22 of record 01, 3-14 and 36-37 of
    // record 05, 3-23 and 84-98 of record 10; nothing from any other line.
    static QByteArray fieldsOf(const QByteArray& line);

private:
    // The field text and its end fit in 32,768 bytes.
    static constexpr qsizetype FieldTextCapacity = 32768;
    static constexpr qsizetype LineLength = 9999;
};

} // namespace Rastovel
