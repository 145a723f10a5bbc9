#pragma once

#include "platform/Error.h"

namespace Fenlow::test {

// The number of the error that `action` raises, or 0 when it raises none.
template <typename Action> int errorOf(Action&& action)
{
    try {
        action();
    } catch (const platform::Error& error) {
        return error.number();
    }
    return 0;
}

} // namespace Fenlow::test
