#pragma once

#include "platform/Currency.h"

#include <QString>
#include <optional>

namespace platform {

// Money as screens and reports show it, "#,##0.00" in the fixed pt-BR form: "1.234,56", "0,00", "-0,50".
// Rounds to cents half away from zero.
QString formatMoney(Currency value);

// Money as users type it: blanks around the text, grouping points anywhere ("1.234,56", "1234,5"),
// a sign in front, at most one decimal comma. Digits past the fourth decimal round half away from zero.
// A blank text or anything else is not money.
std::optional<Currency> parseMoney(const QString& text);

} // namespace platform
