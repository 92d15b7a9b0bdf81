// The pump behind PeekMessage: presents changed windows, polls the desktop and any
// other input driver (scripts), turns input into messages one event at a time, and
// hands out WM_TIMER and WM_PAINT only when nothing else is waiting.
#pragma once

#include "platform/backends/backend.h"
#include "platform/win16.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace user {

// A source of input besides the desktop, asked each time the pump polls. Its events go
// the same way as the desktop's.
class InputDriver {
public:
    virtual ~InputDriver() = default;
    virtual void poll(std::vector<platform::InputEvent>& out) = 0;
};

void SetInputDriver(std::unique_ptr<InputDriver> driver);

// How many times PeekMessage has found nothing to return: the program's idle frames.
uint64_t IdleFrames();

// The window's surface as it is shown: with the open menu popup drawn over it.
void ComposeForPresent(HWND top, gdi::Surface& out);

}  // namespace user
