#pragma once

#include <QByteArray>

namespace Tarvello {

// The field tests of QV's pre-formatted file reader, on the rules both programs' readers share
// (prefile/fields/FieldChecks.h, which also says where they differ). The tests that judge a value answer
// true when it is refused; HexadecimalValido answers true when the text is valid.

// A numeric field: refused when it begins or ends with a blank, is not made of digits alone (the empty
// text included) or holds "." or ","; then only the first option given applies: `b` refuses 0, `c` a text
// beginning with "8", `d` accepts only a value other than 0 of at most 12 characters, each a digit 0 to 6.
bool LefRigNumChr(QByteArrayView a, bool b = false, bool c = false, bool d = false);

// yyyymmdd with a year above 0; every year divisible by 4 is a leap year.
bool DataInvalida(const QByteArray& texto);
// hhmmss, hours up to 24.
bool HoraInvalida(const QByteArray& texto);
// The first 32 characters are all digits or letters a to f in either case.
bool HexadecimalValido(const QByteArray& texto);

} // namespace Tarvello
