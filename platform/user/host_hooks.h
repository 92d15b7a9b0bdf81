// What the host (the player around the program) may observe and hold back: desktop
// input it keeps for itself, every present, and the program's idle time.
#pragma once

#include "platform/backends/backend.h"
#include "platform/win16.h"

#include <functional>

namespace user {

struct HostHooks {
    // Sees each desktop event first; true keeps it from the program.
    std::function<bool(const platform::InputEvent&)> takeInput;
    // Called after a top-level window's surface has been shown.
    std::function<void(HWND, const gdi::Surface&)> presented;
    // False holds the program's idle time back: PeekMessage then waits for a message.
    std::function<bool()> idleAllowed;
};

void SetHostHooks(HostHooks hooks);
const HostHooks& Hooks();

}  // namespace user
