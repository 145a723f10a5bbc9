#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <cstdint>
#include <optional>

namespace prefile {

// The field tests that both programs' readers of a pre-formatted file run. The tests answer true when the
// field is refused; hexadecimalKey answers true when the text is valid.
//
// Where the two readers differ, `Reader` picks the rule, and this is where they differ:
// - a date: QOR's reader tests no length, so that a year and month "yyyymm" passes when its month is
//   valid (its last two characters then serve as the day); QV's refuses any text but eight characters;
// - a time: QOR's reads the seconds at characters 5 and 6 whatever the length; QV's refuses any text but
//   six characters.
// QV's numeric test has options of its own on top of numberRefused (second/prefile/reader/CamposPrf.h).
enum class Reader { Qor, Qv };

// A numeric field: digits alone, so the empty text, a blank, a sign, an exponent, a point or a comma is
// refused; with `zeroRefused` a value of 0 too.
bool numberRefused(QByteArrayView field, bool zeroRefused = false);
// yyyymmdd with a year above 0; every year divisible by 4 is a leap year.
bool dateRefused(const QByteArray& text, Reader reader);
// hhmmss, hours up to 24.
bool timeRefused(const QByteArray& text, Reader reader);
// The first 32 characters are all digits or letters a to f in either case.
bool hexadecimalKey(const QByteArray& text);

// The number a field of at most 18 digits denotes, or nothing when it holds anything else (a blank included).
std::optional<std::int64_t> digitsValue(QByteArrayView field);

} // namespace prefile
