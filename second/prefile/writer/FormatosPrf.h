#pragma once

#include "platform/Currency.h"
#include "platform/Value.h"

#include <QString>
#include <cstdint>

namespace Yeltrav {

// The formats of QV's pre-formatted file that its writer shares with whoever checks such a file.

// The amount a Money field is written from (the record writes it in whole cents): Null is 0.
platform::Currency valorPrf(const platform::Value& valor);

// The code of a month's regime in record 58: "05" for "0" (ME), "06" for "1" (EPP-A), "07" for "2"
// (EPP-B), an empty text for any other.
QString CodigoRegime(const QString& regime);

// A month's character in the summary of record 55: "1" or "2" (ME without or with movement), "3" or "4"
// (EPP-A), "5" or "6" (EPP-B); an empty text for another regime, whose month then takes no place.
QString CodigoMesSumario(std::int16_t regime, bool movimento);

} // namespace Yeltrav
