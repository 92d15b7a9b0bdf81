// The classic look's drawing pieces, in a control's own coordinates.
#include "platform/look/classic_look.h"

#include <algorithm>
#include <cstdlib>

namespace look {

// Canvas translates a control's own coordinates into those of the shared surface, and the free
// functions build frames, bevels and marks from its primitives. Filled shapes end in fill, which
// shifts by area_ and lets gdi cut at clip_; text and pictures take the same shift and clip. The
// clip starts inside the area and can only shrink through within. RaisedBox and PushButtonFrame
// hand back the face rectangle, so a caller can place its content inside the border just drawn.
Canvas::Canvas(gdi::Surface& surface, const gdi::Rect& area, const gdi::Rect& clip)
    : surface_(surface), area_(area), clip_(clip.intersect(area)) {}

Canvas Canvas::within(const gdi::Rect& r) const {
    // area_ is passed on unchanged, so (0, 0) stays the control's corner and only the clip gets
    // smaller.
    Canvas narrower(surface_, area_, clip_);
    narrower.clip_ = clip_.intersect(toSurface(r));
    return narrower;
}

gdi::Rect Canvas::toSurface(const gdi::Rect& r) const {
    return {area_.left + r.left, area_.top + r.top, area_.left + r.right, area_.top + r.bottom};
}

void Canvas::fill(const gdi::Rect& r, uint32_t colour) { gdi::FillRect(surface_, clip_, toSurface(r), colour); }

void Canvas::pixel(int x, int y, uint32_t colour) { fill({x, y, x + 1, y + 1}, colour); }

void Canvas::invert(int x, int y) {
    int sx = area_.left + x, sy = area_.top + y;
    // The pixel is written directly, not through gdi, so this test is the only bound on the index
    // below; the clip has to lie within the surface.
    if (!clip_.contains(sx, sy)) return;
    // Flips the 24 colour bits and keeps the top byte, so a second call restores the pixel.
    surface_.pixels[size_t(sy) * surface_.width + sx] ^= 0xFFFFFF;
    surface_.touch({sx, sy, sx + 1, sy + 1});
}

void Canvas::hline(int x1, int x2, int y, uint32_t colour) { fill({x1, y, x2, y + 1}, colour); }

void Canvas::vline(int x, int y1, int y2, uint32_t colour) { fill({x, y1, x + 1, y2}, colour); }

int Canvas::text(int x, int y, std::string_view s, uint32_t colour) {
    // DrawText works in surface coordinates; taking area_.left off again gives the end of the text
    // in the control's own.
    return gdi::DrawText(surface_, clip_, area_.left + x, area_.top + y, s, colour) - area_.left;
}

void Canvas::picture(const gdi::Surface& picture, int x, int y) {
    gdi::Blit(surface_, clip_, area_.left + x, area_.top + y, picture.width, picture.height, picture, 0, 0);
}

void Outline(Canvas& c, const gdi::Rect& r, uint32_t colour) {
    // Without this, a rectangle of no height would still get lines at top and at bottom - 1.
    if (r.empty()) return;
    c.hline(r.left, r.right, r.top, colour);
    c.hline(r.left, r.right, r.bottom - 1, colour);
    c.vline(r.left, r.top, r.bottom, colour);
    c.vline(r.right - 1, r.top, r.bottom, colour);
}

void Bevel(Canvas& c, const gdi::Rect& r, int thickness, uint32_t topLeft, uint32_t bottomRight) {
    for (int i = 0; i < thickness; ++i) {
        // Ring i lies i pixels in. In a 4 by 4 box the rings are 4 and 2 wide; a third would be
        // empty and ends the loop, however large the thickness.
        gdi::Rect ring = Inflate(r, -i, -i);
        if (ring.empty()) return;
        c.hline(ring.left, ring.right, ring.top, topLeft);
        c.vline(ring.left, ring.top, ring.bottom, topLeft);
        // The lower ring starts one pixel in, so that the two colours meet on a diagonal.
        c.hline(ring.left + 1, ring.right, ring.bottom - 1, bottomRight);
        c.vline(ring.right - 1, ring.top + 1, ring.bottom, bottomRight);
    }
}

gdi::Rect RaisedBox(Canvas& c, const gdi::Rect& r, bool pressed) {
    Outline(c, r, kFrame);
    gdi::Rect inside = Inflate(r, -1, -1);
    gdi::Rect face = Inflate(inside, -1, -1);
    if (pressed) {
        // Filled before the shadow lines, which would otherwise be painted over.
        c.fill(inside, kFace);
        c.hline(inside.left, inside.right, inside.top, kShadow);
        c.vline(inside.left, inside.top, inside.bottom, kShadow);
    } else {
        Bevel(c, inside, 1, kHighlight, kShadow);
        c.fill(face, kFace);
    }
    return face;
}

gdi::Rect PushButtonFrame(Canvas& c, const gdi::Rect& r, bool pressed, bool isDefault) {
    c.hline(r.left + 1, r.right - 1, r.top, kFrame);
    c.hline(r.left + 1, r.right - 1, r.bottom - 1, kFrame);
    c.vline(r.left, r.top + 1, r.bottom - 1, kFrame);
    c.vline(r.right - 1, r.top + 1, r.bottom - 1, kFrame);
    int outline = 1;
    if (isDefault) {
        Outline(c, Inflate(r, -1, -1), kFrame);
        outline = 2;
    }
    // For a 60 by 20 button at (0, 0) the face becomes {3, 3, 57, 17}, or {4, 4, 56, 16} for the
    // default button.
    gdi::Rect inside = Inflate(r, -outline, -outline);
    if (pressed) Bevel(c, inside, 2, kShadow, kHighlight);
    else Bevel(c, inside, 2, kHighlight, kShadow);
    gdi::Rect face = Inflate(inside, -2, -2);
    c.fill(face, kFace);
    return face;
}

// Each dot of the edge is inverted once, so that it shows on any ground.
void FocusRect(Canvas& c, const gdi::Rect& r) {
    if (r.empty()) return;
    auto dot = [&](int x, int y) {
        if ((x + y) % 2 == 0) c.invert(x, y);
    };
    for (int x = r.left; x < r.right; ++x) {
        dot(x, r.top);
        // In a rectangle one pixel high, top and bottom are the same row, and inverting it twice
        // would erase the dots.
        if (r.bottom - 1 > r.top) dot(x, r.bottom - 1);
    }
    // The corners were done by the loop above, so the columns leave them out.
    for (int y = r.top + 1; y < r.bottom - 1; ++y) {
        dot(r.left, y);
        if (r.right - 1 > r.left) dot(r.right - 1, y);
    }
}

void ArrowMark(Canvas& c, const gdi::Rect& r, Direction d, uint32_t colour) {
    bool vertical = d == Direction::Up || d == Direction::Down;
    int along = vertical ? r.height() : r.width();
    int across = vertical ? r.width() : r.height();
    // A 16 by 16 box gives 4 rows starting at 6, with the centre at 7; row i counted from the apex
    // is 2i + 1 pixels long, here 1, 3, 5 and 7.
    int rows = std::max(2, (std::min(along, across) + 3) / 4);
    int first = (along - rows) / 2;
    int centre = (across - 1) / 2;
    bool pointsBack = d == Direction::Up || d == Direction::Left;  // apex at the start
    for (int i = 0; i < rows; ++i) {
        int row = first + (pointsBack ? i : rows - 1 - i);
        int from = centre - i, to = centre + i + 1;
        if (vertical) c.hline(r.left + from, r.left + to, r.top + row, colour);
        else c.vline(r.left + row, r.top + from, r.top + to, colour);
    }
}

void CrossMark(Canvas& c, const gdi::Rect& box, uint32_t colour) {
    int n = std::min(box.width(), box.height());
    for (int i = 0; i < n; ++i) {
        c.pixel(box.left + i, box.top + i, colour);
        c.pixel(box.left + n - 1 - i, box.top + i, colour);
    }
}

void Diamond(Canvas& c, int x, int y, int size, uint32_t outline, uint32_t inside) {
    // An even size is drawn as the next smaller odd one: size 12 gives half 5 and 11 rows.
    int half = (size - 1) / 2;
    for (int row = 0; row <= 2 * half; ++row) {
        int reach = half - std::abs(row - half);
        int left = x + half - reach, right = x + half + reach;
        // The ends of this line are then overdrawn by the outline; at the tips both ends are the
        // same pixel.
        c.hline(left, right + 1, y + row, inside);
        c.pixel(left, y + row, outline);
        c.pixel(right, y + row, outline);
    }
}

gdi::Rect CentredText(const gdi::Rect& r, std::string_view text) {
    int width = gdi::TextWidth(text), height = gdi::SystemFont().height;
    int left = r.left + (r.width() - width) / 2, top = r.top + (r.height() - height) / 2;
    return {left, top, left + width, top + height};
}

// Nothing is clamped: shrinking too far gives a rectangle whose right is less than its left, which
// Bevel catches with empty().
gdi::Rect Inflate(const gdi::Rect& r, int dx, int dy) {
    return {r.left - dx, r.top - dy, r.right + dx, r.bottom + dy};
}

}  // namespace look
