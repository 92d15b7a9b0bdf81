// A press on a scroll bar, its drag and its repeats, in the bar's own coordinates.
#include "platform/user/controls/scroll_bar_tracking.h"

namespace user::controls {

// Stores the held part and the latest pointer position, against which later drags and repeats are
// judged. The caller passes geometry and position each time, so a thumb that has moved is taken
// into account.
ScrollPart ScrollBarTracking::press(const ScrollBarGeometry& g, int x, int y, int pos) {
    part_ = g.partAt(x, y, pos);
    x_ = x;
    y_ = y;
    if (part_ == ScrollPart::Thumb) {
        grab_ = g.along(x, y) - g.thumbStart(pos);
        startPos_ = pos;
    }
    return part_;
}

std::optional<int> ScrollBarTracking::drag(const ScrollBarGeometry& g, int x, int y) {
    x_ = x;
    y_ = y;
    if (part_ != ScrollPart::Thumb) return std::nullopt;
    if (g.farFromBar(x, y)) return startPos_;
    // Taking off the grab distance stops the thumb jumping to the pointer: along 40, grab 3, track
    // start 16 gives offset 21.
    return g.positionAtOffset(g.along(x, y) - grab_ - g.trackStart());
}

bool ScrollBarTracking::pointerOnHeld(const ScrollBarGeometry& g, int pos) const {
    return part_ != ScrollPart::None && g.partAt(x_, y_, pos) == part_;
}

bool ScrollBarTracking::repeats(const ScrollBarGeometry& g, int pos) const {
    return part_ != ScrollPart::Thumb && pointerOnHeld(g, pos);
}

}  // namespace user::controls
