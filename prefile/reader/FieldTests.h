#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>

namespace Grasko {

// The tests and conversions that every record of the pre-formatted file goes through. The tests that judge
// a value answer true when the value is NOT acceptable; TemLetra and SoHexadecimais answer true when the
// text has the property. None shows anything; the conversions raise platform::Error (type mismatch 13,
// overflow 6) for a text they cannot convert.

// A numeric field: refused when it begins with a blank or a minus, ends with a blank, is not made of digits
// alone, holds "." or ",", or, with `zeroRefused`, denotes zero. The empty text is refused.
bool LefRigNumChr(const QByteArray& field, bool zeroRefused = false);
// True as soon as one character lies in A to Z or a to z.
bool TemLetra(const QByteArray& text);
// yyyymmdd; every year divisible by 4 is a leap year. A six-character year and month passes when its
// month is valid (its last two characters then serve as the day).
bool DataInvalida(const QByteArray& text);
// hhmmss, hour 24 accepted.
bool HoraInvalida(const QByteArray& text);
// True when the first 32 characters are all hexadecimal digits.
bool SoHexadecimais(const QByteArray& text);

// The number a field of digits denotes; raises type mismatch (13) when it holds anything else.
std::int64_t numberOf(const QByteArray& field);
// The leading digits of a text as a number, 0 without any: how the counts of the recount are read.
std::int64_t leadingNumberOf(const QByteArray& field);

// Cents of a money field as the amount text "1.234,56".
QString FomataValor(const QByteArray& field);
// The CFOP digits of a six-character CFOP field: its first four characters after 12/2002 (`ref` compared
// as text with "200212"), otherwise its digits other than "0" read as one 16-bit number (overflow 6 past
// 32767).
QString TiraZeros(const QByteArray& field, const QByteArray& ref);
// The dotted CFOP ("5.102"; "5.12", "5.99.1" up to 12/2002), or the empty text.
QString MascaraCFOP(const QString& cfop, const QByteArray& ref);
// The CFOP set of a reference: "1" up to 12/2002, "2" in 2003, "3" afterwards.
QString conjuntoDe(const QByteArray& ref);

// The 12 digits of a state registration as "123.456.785.119"; the 14 of a CNPJ as "11.222.333/0001-81".
QString mascaraIE(const QByteArray& digits);
QString mascaraCNPJ(const QByteArray& digits);

} // namespace Grasko
