// A scroll bar control as those who point at its parts see it (scripts): its geometry
// and where its thumb stands.
#pragma once

#include "platform/user/controls/scroll_bar_geometry.h"
#include "platform/win16.h"

#include <optional>

namespace user::controls {

struct ScrollBarView {
    ScrollBarGeometry geometry;
    int pos;
};

// Nothing for a window that is not a scroll bar control.
std::optional<ScrollBarView> ViewOfScrollBar(HWND hwnd);

}  // namespace user::controls
