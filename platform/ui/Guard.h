#pragma once

#include <functional>
#include <type_traits>
#include <utility>

namespace platform {

// Runs an event handler so that no error crosses the event loop: an error that escapes it is shown to the
// user in an "Atenção!" box, and the handler's work simply ends there. Returns whether it ran through.
bool guarded(const std::function<void()>& handler);

// A signal's handler run inside `guarded`, with the signal's arguments when it takes them: what the windows
// connect, so that no handler of any window lets an error escape.
template <typename Handler> auto guard(Handler handler)
{
    return [handler = std::move(handler)](auto&&... arguments) mutable -> void {
        guarded([&] {
            if constexpr (std::is_invocable_v<Handler&, decltype(arguments)...>) {
                handler(std::forward<decltype(arguments)>(arguments)...);
            } else {
                handler();
            }
        });
    };
}

} // namespace platform
