// Scroll bar geometry: arrows, track, thumb and page areas of a control bar.
#include "platform/user/controls/scroll_bar_geometry.h"

#include <algorithm>

namespace user::controls {

// Computes the layout of a bar from its size and range, then maps between positions, pixel offsets
// and parts. Arrows are capped at half the length so that they cannot overlap, and a thumb needs a
// track at least one arrow long. At thickness 16, length 40 leaves a track of 8 and no thumb,
// while 48 gives a thumb with no room to move.
ScrollBarGeometry::ScrollBarGeometry(int width, int height, bool vertical, ScrollRange range)
    : vertical_(vertical),
      length_(std::max(0, vertical ? height : width)),
      thickness_(std::max(0, vertical ? width : height)),
      arrow_(std::min(thickness_, length_ / 2)),
      range_(range),
      hasThumb_(!range.empty() && arrow_ > 0 && length_ - 2 * arrow_ >= arrow_) {}

int ScrollBarGeometry::thumbOffset(int pos) const {
    if (!hasThumb_) return 0;
    long span = long(range_.max) - range_.min;
    long from = std::clamp<long>(pos, range_.min, range_.max) - range_.min;
    // Adding half the divisor rounds to the nearest pixel: range 0 to 10, room 45, pos 1 gives 100
    // / 20 = 5.
    return int((2 * from * room() + span) / (2 * span));
}

int ScrollBarGeometry::positionAtOffset(int offset) const {
    // A thumb that fills the track has room 0, which would otherwise be divided by below.
    if (!hasThumb_ || room() == 0) return range_.min;
    long span = long(range_.max) - range_.min;
    long clamped = std::clamp(offset, 0, room());
    return int(range_.min + clamped * span / room());
}

int ScrollBarGeometry::offsetForPosition(int pos) const {
    if (!hasThumb_) return 0;
    long span = long(range_.max) - range_.min;
    long from = std::clamp<long>(pos, range_.min, range_.max) - range_.min;
    // Rounds up to make up for the truncation in positionAtOffset. With range 0 to 10 and room 44,
    // pos 1 gives offset 5, which reads back as 1; thumbOffset gives 4, which reads back as 0.
    return int((from * room() + span - 1) / span);
}

gdi::Rect ScrollBarGeometry::span(int from, int to) const {
    return vertical_ ? gdi::Rect{0, from, thickness_, to} : gdi::Rect{from, 0, to, thickness_};
}

gdi::Rect ScrollBarGeometry::partRect(ScrollPart part, int pos) const {
    // Without a thumb the track is split in the middle between the two page areas.
    int thumbFrom = hasThumb_ ? thumbStart(pos) : (trackStart() + trackEnd()) / 2;
    int thumbTo = hasThumb_ ? thumbFrom + thumbLength() : thumbFrom;
    switch (part) {
    case ScrollPart::LineUp: return span(0, arrow_);
    case ScrollPart::PageUp: return span(trackStart(), thumbFrom);
    case ScrollPart::Thumb: return hasThumb_ ? span(thumbFrom, thumbTo) : gdi::Rect{};
    case ScrollPart::PageDown: return span(thumbTo, trackEnd());
    case ScrollPart::LineDown: return span(trackEnd(), length_);
    case ScrollPart::None: break;
    }
    return {};
}

ScrollPart ScrollBarGeometry::partAt(int x, int y, int pos) const {
    for (ScrollPart part : {ScrollPart::LineUp, ScrollPart::LineDown, ScrollPart::Thumb, ScrollPart::PageUp,
                            ScrollPart::PageDown})
        if (partRect(part, pos).contains(x, y)) return part;
    return ScrollPart::None;
}

bool ScrollBarGeometry::farFromBar(int x, int y) const {
    int a = along(x, y), across = vertical_ ? x : y;
    // The margin is one thickness past each end and two to either side: at thickness 16, across
    // counts as near from -32 to 47.
    return a < -thickness_ || a >= length_ + thickness_ || across < -2 * thickness_ ||
           across >= 3 * thickness_;
}

void ScrollBarGeometry::pointAlong(int distance, int& x, int& y) const {
    int middle = thickness_ / 2;
    x = vertical_ ? middle : distance;
    y = vertical_ ? distance : middle;
}

}  // namespace user::controls
