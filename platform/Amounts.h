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

} // namespace platform
