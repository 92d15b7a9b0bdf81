// The geometry of a framed window: the frame around the surface, the caption above it
// with its boxes, hit testing, sizing limits and keeping a caption within reach.
#include "platform/desktop/placement.h"

#include <algorithm>

namespace desktop {

using platform::WindowSpec;

// A spec's x, y, width and height describe the surface alone, so frame and caption are added
// around them here. With x 100, y 80, size 200 x 100, frame 4 and caption 20 the result is {96,
// 56, 304, 184}.
gdi::Rect OuterRect(const WindowSpec& s) {
    return {s.x - s.frame, s.y - s.frame - s.caption, s.x + s.width + s.frame, s.y + s.height + s.frame};
}

gdi::Rect SurfaceRect(const WindowSpec& s) { return {s.x, s.y, s.x + s.width, s.y + s.height}; }

// Stops one row short of the surface: row y - 1 is left for the black line DrawFrame draws under
// the caption. The boxes and the title room are cut from this rectangle.
gdi::Rect CaptionRect(const WindowSpec& s) {
    if (s.caption <= 0) return {};
    return {s.x, s.y - s.caption, s.x + s.width, s.y - 1};
}

gdi::Rect SystemBoxRect(const WindowSpec& s) {
    if (!s.systemMenu || s.caption <= 0) return {};
    gdi::Rect c = CaptionRect(s);
    return {c.left, c.top, c.left + kBoxSide, c.bottom};
}

gdi::Rect MaximizeBoxRect(const WindowSpec& s) {
    if (!s.maximizeBox || s.caption <= 0) return {};
    gdi::Rect c = CaptionRect(s);
    return {c.right - kBoxSide, c.top, c.right, c.bottom};
}

gdi::Rect MinimizeBoxRect(const WindowSpec& s) {
    if (!s.minimizeBox || s.caption <= 0) return {};
    gdi::Rect c = CaptionRect(s);
    // The minimise box moves to the right end when there is no maximise box.
    int right = s.maximizeBox ? c.right - kBoxSide : c.right;
    return {right - kBoxSide, c.top, right, c.bottom};
}

// On a narrow window the boxes can use up the whole caption and leave left beyond right, so
// callers check empty() first.
gdi::Rect TitleRect(const WindowSpec& s) {
    gdi::Rect t = CaptionRect(s);
    if (s.systemMenu) t.left += kBoxSide;
    if (s.maximizeBox) t.right -= kBoxSide;
    if (s.minimizeBox) t.right -= kBoxSide;
    return t;
}

namespace {

// Which sides of the sizing frame a point lies on; a side's corner zone counts for both.
int EdgesAt(const gdi::Rect& outer, int frame, int x, int y) {
    int edges = 0;
    if (x < outer.left + frame) edges |= kLeft;
    if (x >= outer.right - frame) edges |= kRight;
    if (y < outer.top + frame) edges |= kTop;
    if (y >= outer.bottom - frame) edges |= kBottom;
    // A point in one side's band and within kCornerReach of a corner gains the adjoining side too,
    // so pressing the left band just below the top corner gives kLeft | kTop.
    if (edges & (kLeft | kRight)) {
        if (y < outer.top + kCornerReach) edges |= kTop;
        if (y >= outer.bottom - kCornerReach) edges |= kBottom;
    }
    if (edges & (kTop | kBottom)) {
        if (x < outer.left + kCornerReach) edges |= kLeft;
        if (x >= outer.right - kCornerReach) edges |= kRight;
    }
    return edges;
}

}  // namespace

Hit HitTest(const WindowSpec& s, int x, int y) {
    gdi::Rect outer = OuterRect(s);
    if (!outer.contains(x, y)) return {};
    if (SurfaceRect(s).contains(x, y)) return {Part::Surface};
    // The boxes lie inside the caption, so they are tested before it.
    const std::pair<gdi::Rect, Part> boxes[] = {{SystemBoxRect(s), Part::SystemBox},
                                                {MinimizeBoxRect(s), Part::MinimizeBox},
                                                {MaximizeBoxRect(s), Part::MaximizeBox}};
    for (const auto& [box, part] : boxes)
        if (box.contains(x, y)) return {part};
    gdi::Rect bar = CaptionRect(s);
    bar.bottom = s.y;  // with its bottom line
    if (s.caption > 0 && bar.contains(x, y)) return {Part::Caption};
    // Only the frame band is left by now.
    if (s.resizable) return {Part::Frame, EdgesAt(outer, s.frame, x, y)};
    // A thin border or the caption's bottom line: part of the caption for dragging.
    return {s.caption > 0 ? Part::Caption : Part::Frame};
}

// dx and dy are the whole distance since the drag began, applied to the starting rectangle, so
// movement past a limit does not build up. The opposite side stays put: with start 100..300 and a
// least width of 120, dragging the left side by 150 stops at 180, not 250.
gdi::Rect SizedOuter(const WindowSpec& s, const gdi::Rect& start, int edges, int dx, int dy) {
    int boxes = (s.systemMenu + s.minimizeBox + s.maximizeBox) * kBoxSide;
    int minWidth = 2 * s.frame + boxes + kReachable;
    // Leaves at least one row of surface.
    int minHeight = 2 * s.frame + s.caption + 1;
    int maxWidth = gdi::kMaxSurfaceSide + 2 * s.frame;
    int maxHeight = gdi::kMaxSurfaceSide + 2 * s.frame + s.caption;
    gdi::Rect r = start;
    if (edges & kLeft) r.left = std::clamp(start.left + dx, start.right - maxWidth, start.right - minWidth);
    if (edges & kRight) r.right = std::clamp(start.right + dx, start.left + minWidth, start.left + maxWidth);
    if (edges & kTop) r.top = std::clamp(start.top + dy, start.bottom - maxHeight, start.bottom - minHeight);
    if (edges & kBottom) r.bottom = std::clamp(start.bottom + dy, start.top + minHeight, start.top + maxHeight);
    return r;
}

// The inverse of OuterRect, except that an outer rectangle too small for frame and caption gives a
// surface of size 0.
void SetOuter(WindowSpec& s, const gdi::Rect& outer) {
    s.x = outer.left + s.frame;
    s.y = outer.top + s.frame + s.caption;
    s.width = std::max(0, outer.width() - 2 * s.frame);
    s.height = std::max(0, outer.height() - 2 * s.frame - s.caption);
}

// Shifts without resizing. With a grip of 30, a window at -200..-10 moves right by 40 to -160..30.
gdi::Rect Reachable(const gdi::Rect& outer, int desktopWidth, int desktopHeight) {
    int dx = 0, dy = 0;
    int grip = std::min(kReachable, outer.width());
    if (outer.right < grip) dx = grip - outer.right;
    if (outer.left > desktopWidth - grip) dx = desktopWidth - grip - outer.left;
    if (outer.top > desktopHeight - grip / 2) dy = desktopHeight - grip / 2 - outer.top;
    // Comes last so that it wins over the lower limit: the top edge, where the caption is, never
    // ends above the desktop.
    if (outer.top + dy < 0) dy = -outer.top;
    return {outer.left + dx, outer.top + dy, outer.right + dx, outer.bottom + dy};
}

namespace {

// How far to move a span start..end so that it lies within 0..size, or starts at 0.
int IntoView(int start, int end, int size) { return std::max(std::min(0, size - end), -start); }

}  // namespace

gdi::Rect OnDesktop(const gdi::Rect& outer, int desktopWidth, int desktopHeight) {
    return KeptInView(outer, desktopWidth, desktopHeight, true, true);
}

// The frame hangs off every edge. On 640 x 480 with frame 4 and caption 20, the surface becomes
// 640 x 460 at (0, 20).
gdi::Rect MaximizedOuter(const WindowSpec& s, int desktopWidth, int desktopHeight) {
    return {-s.frame, -s.frame, desktopWidth + s.frame, desktopHeight + s.frame};
}

gdi::Rect KeptInView(const gdi::Rect& outer, int desktopWidth, int desktopHeight, bool narrower, bool shorter) {
    // With size 640, a span 500..700 moves to 440..640, while 100..800 is too long and starts at
    // 0.
    int dx = narrower ? IntoView(outer.left, outer.right, desktopWidth) : 0;
    int dy = shorter ? IntoView(outer.top, outer.bottom, desktopHeight) : 0;
    // An axis whose flag is false still gets the weaker guarantee of Reachable.
    return Reachable({outer.left + dx, outer.top + dy, outer.right + dx, outer.bottom + dy}, desktopWidth, desktopHeight);
}

}  // namespace desktop
