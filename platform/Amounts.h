#pragma once

#include "platform/Currency.h"

#include <QString>

namespace platform {

class Value;

// Amounts where a missing one counts as zero, as the screens and the checks add them up.

// A box's, a label's or a cell's text: an empty text, "." or anything that is no money counts as zero.
Currency moneyOrZero(const QString& text);

// A stored amount: Null and Empty count as zero; any other value converts as the stored value does.
Currency amountOrZero(const Value& value);

// The 25 % caps of a tax over its base, three rules: exceeding is strictly greater, so a tax of exactly a
// quarter passes.

// The tax above a quarter of the base taken exactly, as tax × 4 > base (the CFOP lines and the months).
bool aboveQuarterOf(Currency tax, Currency base);

// The tax above a quarter of the base rounded to the ten-thousandth, halves away from zero (the interstate
// lines and the monthly screens of the second program).
bool aboveRoundedQuarterOf(Currency tax, Currency base);

// The tax above a quarter of the base rounded to the cent, halves away from zero (the CFOP lines of a
// pre-formatted file, whose amounts are whole cents).
bool aboveCentRoundedQuarterOf(Currency tax, Currency base);

} // namespace platform
