#pragma once

#include "platform/Currency.h"

#include <QString>
#include <cstdint>

namespace platform {

// Fields of fixed-width file records.

// A number in `width` digits, zeros in front; a negative number keeps its sign in front of the digits,
// as the old "000…" format did, and a number wider than the field keeps all its digits.
QString zeroPadded(std::int64_t number, int width);

// Money as whole cents (half away from zero) in `width` digits: 1.234,56 in 8 gives "00123456".
QString zeroPaddedCents(Currency money, int width);

// Text left-aligned in `width` characters: blanks after a short text, a long one cut.
QString blankPadded(const QString& text, int width);

} // namespace platform
