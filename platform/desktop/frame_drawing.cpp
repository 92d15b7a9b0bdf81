// Frames and captions in the classic look: a sizing frame is a grey band between black
// lines with notches where its corners begin, a thin border a black line; the caption is
// navy with white text when active, white with black text when not, and the boxes of
// the system menu, minimise and maximise are grey bevelled squares.
#include "platform/desktop/frame_drawing.h"

#include "platform/desktop/placement.h"
#include "platform/look/classic_look.h"

#include <algorithm>

namespace desktop {
namespace {

using platform::WindowSpec;
namespace look = look;

struct Painter {
    gdi::Surface& screen;
    gdi::Rect clip;
    void fill(const gdi::Rect& r, uint32_t colour) { gdi::FillRect(screen, clip, r, colour); }
    void hline(int x1, int x2, int y, uint32_t colour) { fill({x1, y, x2, y + 1}, colour); }
    void vline(int x, int y1, int y2, uint32_t colour) { fill({x, y1, x + 1, y2}, colour); }
    void outline(const gdi::Rect& r, uint32_t colour) {
        hline(r.left, r.right, r.top, colour);
        hline(r.left, r.right, r.bottom - 1, colour);
        vline(r.left, r.top, r.bottom, colour);
        vline(r.right - 1, r.top, r.bottom, colour);
    }
};

gdi::Rect Inset(const gdi::Rect& r, int d) { return {r.left + d, r.top + d, r.right - d, r.bottom - d}; }

// The grey band of a sizing frame between its outer and inner black lines, with the
// notches that mark where the corners (which size two sides at once) begin.
void SizingFrame(Painter& p, const gdi::Rect& outer, int frame) {
    gdi::Rect inner = Inset(outer, frame - 1);
    p.fill({outer.left, outer.top, outer.right, inner.top}, look::kFace);
    p.fill({outer.left, inner.bottom, outer.right, outer.bottom}, look::kFace);
    p.fill({outer.left, inner.top, inner.left, inner.bottom}, look::kFace);
    p.fill({inner.right, inner.top, outer.right, inner.bottom}, look::kFace);
    p.outline(outer, look::kFrame);
    p.outline(inner, look::kFrame);
    int left = outer.left + kCornerReach - 1, right = outer.right - kCornerReach;
    int top = outer.top + kCornerReach - 1, bottom = outer.bottom - kCornerReach;
    for (int x : {left, right}) {
        p.vline(x, outer.top, inner.top, look::kFrame);
        p.vline(x, inner.bottom, outer.bottom, look::kFrame);
    }
    for (int y : {top, bottom}) {
        p.hline(outer.left, inner.left, y, look::kFrame);
        p.hline(inner.right, outer.right, y, look::kFrame);
    }
}

// A solid triangle seven pixels wide, pointing up or down, its base row at baseY.
void Triangle(Painter& p, int centreX, int baseY, bool up) {
    for (int row = 0; row < 4; ++row) {
        int y = up ? baseY - row : baseY + row;
        p.hline(centreX - 3 + row, centreX + 4 - row, y, look::kFrame);
    }
}

// The system-menu box: grey, a black line on its right, a white bar with a black outline
// and a shadow.
void SystemBox(Painter& p, const gdi::Rect& box) {
    p.fill({box.left, box.top, box.right - 1, box.bottom}, look::kFace);
    p.vline(box.right - 1, box.top, box.bottom, look::kFrame);
    gdi::Rect bar{box.left + 3, box.top + 7, box.left + 16, box.top + 12};
    p.fill({bar.left + 1, bar.top + 1, bar.right + 1, bar.bottom + 1}, look::kShadow);
    p.fill(bar, look::kHighlight);
    p.outline(bar, look::kFrame);
}

// A minimise or maximise box: a black line on its left, then a raised grey button.
enum class Mark { Down, Up, Both };
void ButtonBox(Painter& p, const gdi::Rect& box, Mark mark) {
    p.vline(box.left, box.top, box.bottom, look::kFrame);
    gdi::Rect face{box.left + 1, box.top, box.right, box.bottom};
    p.fill(face, look::kFace);
    p.hline(face.left, face.right - 1, face.top, look::kHighlight);
    p.vline(face.left, face.top, face.bottom - 1, look::kHighlight);
    for (int i = 0; i < 2; ++i) {
        p.hline(face.left + i, face.right, face.bottom - 1 - i, look::kShadow);
        p.vline(face.right - 1 - i, face.top + i, face.bottom, look::kShadow);
    }
    int cx = (face.left + face.right - 2) / 2, cy = (face.top + face.bottom) / 2;
    if (mark == Mark::Down) Triangle(p, cx, cy - 2, false);
    if (mark == Mark::Up) Triangle(p, cx, cy + 1, true);
    if (mark == Mark::Both) {
        Triangle(p, cx, cy - 2, true);
        Triangle(p, cx, cy + 1, false);
    }
}

void Title(Painter& p, const WindowSpec& spec, bool active) {
    gdi::Rect room = TitleRect(spec);
    if (room.empty()) return;
    int width = gdi::TextWidth(spec.title);
    int x = width <= room.width() - 4 ? room.left + (room.width() - width) / 2 : room.left + 2;
    int y = room.top + (room.height() - gdi::SystemFont().height) / 2;
    gdi::DrawText(p.screen, p.clip.intersect(room), x, y, spec.title, active ? look::kHighlight : look::kText);
}

}  // namespace

void DrawFrame(gdi::Surface& screen, const gdi::Rect& clip, const WindowSpec& spec, bool active, bool maximized) {
    Painter p{screen, clip};
    gdi::Rect outer = OuterRect(spec);
    if (spec.frame >= 3) SizingFrame(p, outer, spec.frame);
    else if (spec.frame > 0) p.outline(outer, look::kFrame);
    if (spec.caption <= 0) return;
    p.fill(CaptionRect(spec), active ? kActiveCaption : kInactiveCaption);
    p.hline(spec.x, spec.x + spec.width, spec.y - 1, look::kFrame);
    if (gdi::Rect box = SystemBoxRect(spec); !box.empty()) SystemBox(p, box);
    if (gdi::Rect box = MinimizeBoxRect(spec); !box.empty()) ButtonBox(p, box, Mark::Down);
    if (gdi::Rect box = MaximizeBoxRect(spec); !box.empty()) ButtonBox(p, box, maximized ? Mark::Both : Mark::Up);
    Title(p, spec, active);
}

}  // namespace desktop
