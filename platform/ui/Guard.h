#pragma once

#include <functional>

namespace platform {

// Runs an event handler so that no error crosses the event loop: an error that escapes it is shown to the
// user in an "Atenção!" box, and the handler's work simply ends there. Returns whether it ran through.
bool guarded(const std::function<void()>& handler);

} // namespace platform
