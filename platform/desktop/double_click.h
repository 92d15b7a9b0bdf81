// Double-clicks on the desktop's own parts (a caption, a system-menu box, an icon): the
// second press of the left button on the same part of the same window within the
// double-click time of the layer's clock and a few pixels of the first.
#pragma once

#include "platform/backend.h"
#include "platform/desktop/placement.h"
#include "platform/kernel/clock.h"

#include <cstdlib>

namespace desktop {

class DoubleClick {
public:
    // Notes a press; true when it completes a double-click (which then starts afresh).
    bool press(platform::WindowId id, Part part, int x, int y) {
        uint32_t now = kernel::Milliseconds();
        bool twice = id && id == id_ && part == part_ && now - time_ <= kernel::kDoubleClickTime &&
                     std::abs(x - x_) <= kernel::kDoubleClickDistance && std::abs(y - y_) <= kernel::kDoubleClickDistance;
        id_ = twice ? 0 : id;
        part_ = part;
        time_ = now;
        x_ = x;
        y_ = y;
        return twice;
    }

private:
    platform::WindowId id_ = 0;
    Part part_ = Part::Nowhere;
    uint32_t time_ = 0;
    int x_ = 0, y_ = 0;
};

}  // namespace desktop
