#pragma once

#include "data/objects/BoundDatabase.h"

#include <optional>

namespace Fenlow {

// The code of the state whose letters are `sigla` in the fixed table `tblEstados`, in either case ("sp" is
// SP), or nothing.
std::optional<platform::Value> stateCode(const BoundDatabase& database, const platform::Value& sigla);

} // namespace Fenlow
