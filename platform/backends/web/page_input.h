// Input gathered by the page, as the layer's events in desktop coordinates.
#pragma once

#include "platform/backend.h"

#include <vector>

namespace platform::web {

// Appends the page's pending events; `window` is set on each (0 when the desktop decides).
// Page resizes are left out and reported through `resized`.
void TakePageInput(WindowId window, std::vector<InputEvent>& out, bool* resized = nullptr);

}  // namespace platform::web
