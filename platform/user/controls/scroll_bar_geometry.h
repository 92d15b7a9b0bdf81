// Where the parts of a scroll bar control lie, which part a point falls on, and how
// thumb offsets and positions map onto each other. "Along" runs down a vertical bar
// and across a horizontal one; the arrow buttons are squares at the two ends.
#pragma once

#include "platform/gdi/surface.h"

namespace user::controls {

enum class ScrollPart { None, LineUp, PageUp, Thumb, PageDown, LineDown };

struct ScrollRange {
    int min = 0, max = 0;
    bool empty() const { return max <= min; }
};

class ScrollBarGeometry {
public:
    ScrollBarGeometry(int width, int height, bool vertical, ScrollRange range);

    bool vertical() const { return vertical_; }
    ScrollRange range() const { return range_; }
    int length() const { return length_; }
    int thickness() const { return thickness_; }
    int arrow() const { return arrow_; }
    int trackStart() const { return arrow_; }
    int trackEnd() const { return length_ - arrow_; }
    // The thumb shows when the range is not empty and the track can hold it.
    bool hasThumb() const { return hasThumb_; }
    int thumbLength() const { return arrow_; }
    // How far the thumb can travel: the track less the thumb.
    int room() const { return hasThumb_ ? trackEnd() - trackStart() - thumbLength() : 0; }

    // The thumb's distance from the start of the track: (pos - min) * room / (max - min),
    // rounded half up.
    int thumbOffset(int pos) const;
    int thumbStart(int pos) const { return trackStart() + thumbOffset(pos); }
    // The position a thumb at this offset from the track's start stands for: truncated,
    // and kept in the range.
    int positionAtOffset(int offset) const;
    // The offset at which a dragged thumb reports `pos` (or the nearest position above it).
    int offsetForPosition(int pos) const;

    // The rectangle of a part with the thumb at pos, in the bar's coordinates.
    gdi::Rect partRect(ScrollPart part, int pos) const;
    // The part under a point of the bar with the thumb at pos.
    ScrollPart partAt(int x, int y, int pos) const;
    // True when a dragging pointer has left the neighbourhood of the bar, so that the
    // thumb snaps back to where the drag began.
    bool farFromBar(int x, int y) const;

    int along(int x, int y) const { return vertical_ ? y : x; }
    // The point on the bar's middle line at a distance along it.
    void pointAlong(int distance, int& x, int& y) const;

private:
    gdi::Rect span(int from, int to) const;
    bool vertical_;
    int length_, thickness_, arrow_;
    ScrollRange range_;
    bool hasThumb_;
};

}  // namespace user::controls
