// Pixel surfaces and the raster and text primitives that GDI, the controls and the
// hosts share. Colours are 0x00RRGGBB; rectangles exclude their right and bottom edge.
#pragma once

#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

namespace gdi {

struct Rect {
    int left = 0, top = 0, right = 0, bottom = 0;
    int width() const { return right - left; }
    int height() const { return bottom - top; }
    bool empty() const { return right <= left || bottom <= top; }
    Rect intersect(const Rect& o) const {
        Rect r{left > o.left ? left : o.left, top > o.top ? top : o.top, right < o.right ? right : o.right,
               bottom < o.bottom ? bottom : o.bottom};
        return r.empty() ? Rect{} : r;
    }
    bool contains(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
    bool operator==(const Rect&) const = default;
};

// The smallest rectangle holding both (an empty one adds nothing).
inline Rect Union(const Rect& a, const Rect& b) {
    if (a.empty()) return b.empty() ? Rect{} : b;
    if (b.empty()) return a;
    return {a.left < b.left ? a.left : b.left, a.top < b.top ? a.top : b.top, a.right > b.right ? a.right : b.right,
            a.bottom > b.bottom ? a.bottom : b.bottom};
}
// The smallest rectangle holding what of `a` lies outside `b`.
Rect Subtract(const Rect& a, const Rect& b);
inline bool Covers(const Rect& outer, const Rect& inner) {
    return inner.empty() || (outer.left <= inner.left && outer.top <= inner.top && outer.right >= inner.right &&
                             outer.bottom >= inner.bottom);
}

// A picture known without looking at it: `frame` filled with `inside` and, when `ring`
// differs, outlined one pixel wide in `ring` (a cleared bitmap, or the Stereo ground).
struct Ground {
    Rect frame;  // empty when nothing is known
    uint32_t ring = 0, inside = 0;
    bool solid(uint32_t colour) const { return ring == colour && inside == colour; }
    Rect interior() const {
        return ring == inside ? frame : Rect{frame.left + 1, frame.top + 1, frame.right - 1, frame.bottom - 1};
    }
    Ground shifted(int dx, int dy) const {
        return {{frame.left + dx, frame.top + dy, frame.right + dx, frame.bottom + dy}, ring, inside};
    }
    bool operator==(const Ground&) const = default;
};

struct Surface {
    int width = 0, height = 0;
    std::vector<uint32_t> pixels;  // row by row, width * height
    uint64_t generation = 0;       // bumped by every drawing call, so presenters can skip unchanged ones
    // What the raster knows, so that clears and copies touch only what differs: every
    // pixel inside ground.frame and outside `ink` is the ground's. Outside the frame
    // nothing is known.
    Ground ground;
    Rect ink;
    Rect damage;  // pixels changed since the presenter last took them

    Surface() = default;
    Surface(int w, int h, uint32_t fill = 0) { resize(w, h, fill); }
    void resize(int w, int h, uint32_t fill = 0);
    Rect bounds() const { return {0, 0, width, height}; }
    uint32_t at(int x, int y) const { return pixels[size_t(y) * width + x]; }
    uint32_t* row(int y) { return pixels.data() + size_t(y) * width; }
    // After writing pixels directly: everything may have changed.
    void touch() {
        ++generation;
        ground = {};
        ink = damage = bounds();
    }
    // After writing pixels inside r only.
    void touch(const Rect& r) {
        ++generation;
        ink = Union(ink, r);
        damage = Union(damage, r);
    }
    Rect takeDamage() { return std::exchange(damage, Rect{}); }
};

// The largest side of a window's surface, and the most pixels of a compatible bitmap.
// A 4096 x 4096 surface already takes 64 MiB; a desktop that reports a larger window
// gets it clamped and a larger bitmap is refused, so that no size a user or a script
// can ask for makes the layer allocate gigabytes.
inline constexpr int kMaxSurfaceSide = 4096;
inline constexpr int64_t kMaxSurfacePixels = int64_t(kMaxSurfaceSide) * kMaxSurfaceSide;

inline constexpr uint32_t Rgb(int r, int g, int b) { return uint32_t(r) << 16 | uint32_t(g) << 8 | uint32_t(b); }

// Which sides of the box a point lies beyond: left, right, above, below.
inline int Outcode(int x, int y, const Rect& box) {
    return int(x < box.left) | int(x >= box.right) << 1 | int(y < box.top) << 2 | int(y >= box.bottom) << 3;
}
// Whether both ends lie beyond the same side of the box (their outcodes share a bit), so
// that no pixel between them is inside. No branches: most segments of a large mesh are
// judged by this alone.
inline bool Beyond(int x1, int y1, int x2, int y2, const Rect& box) {
    return ((x1 < box.left) & (x2 < box.left)) | ((x1 >= box.right) & (x2 >= box.right)) |
           ((y1 < box.top) & (y2 < box.top)) | ((y1 >= box.bottom) & (y2 >= box.bottom));
}

// Raster primitives; each draws only inside clip (which is also clipped to the surface).
void FillRect(Surface& s, const Rect& clip, const Rect& r, uint32_t colour);
// Fills r with `inside` and outlines it one pixel wide in `ring`, as a Rectangle does.
void FillFramed(Surface& s, const Rect& clip, const Rect& r, uint32_t ring, uint32_t inside);
// The cosmetic one-pixel line: start pixel drawn, end pixel left out; returns pixels drawn.
int DrawLine(Surface& s, const Rect& clip, int x1, int y1, int x2, int y2, uint32_t colour);
// The same line when both ends are known to lie inside the surface: no clipping.
int DrawLineInside(Surface& s, int x1, int y1, int x2, int y2, uint32_t colour);
// Copies a w x h block from src (sx, sy) to dst (dx, dy), clipped to both surfaces and clip.
void Blit(Surface& dst, const Rect& clip, int dx, int dy, int w, int h, const Surface& src, int sx,
          int sy);

// The system font (DejaVu Sans Bold, no anti-aliasing, the size of the classic 8 x 16 font).
struct FontMetrics {
    int height = 16;        // line height
    int ascent = 13;        // baseline offset from the top of a line
    int aveCharWidth = 8;   // dialog base unit x
};
const FontMetrics& SystemFont();
int TextWidth(std::string_view text);
// Draws text with the top of its line at y; returns the pen x after the last glyph.
int DrawText(Surface& s, const Rect& clip, int x, int y, std::string_view text, uint32_t colour);

}  // namespace gdi
