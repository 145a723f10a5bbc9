#pragma once

namespace Fenlow {

// The errors the business objects raise themselves, with the old engine's and run time's numbers.
[[noreturn]] void raiseNoCurrentRecord();
[[noreturn]] void raiseNotBound();
[[noreturn]] void raiseTypeMismatch();

} // namespace Fenlow
