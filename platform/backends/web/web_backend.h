// The browser backend: the layer's own desktop (platform/desktop) shown in one canvas of
// the page, updating only the rectangles that changed. The browser gets its turn at every
// present of the main window (until its next animation frame, so the animation keeps the
// display's pace) and whenever the program idles.
#pragma once

#include "platform/backend.h"

#include <memory>

namespace platform {

// With `paced` false (--no-vsync) the program runs flat out and the browser gets its turn
// about once per animation frame (16 ms), still showing every present at that time.
// `scale` is the device pixels per desktop pixel asked for (--scale); 0 lets the page
// choose one that fits its screen.
std::unique_ptr<Backend> CreateWebBackend(bool paced, int scale);

}  // namespace platform
