// Surfaces and the block primitives: filled rectangles and block copies. Each surface
// knows its ground and the ink drawn over it, so a clear repaints only the ink and a
// copy skips what source and destination already share.
#include "platform/gdi/surface.h"

#include <algorithm>
#include <cstring>

namespace gdi {

Rect Subtract(const Rect& a, const Rect& b) {
    if (a.empty() || Covers(b, a)) return {};
    Rect r = a;
    if (b.left <= a.left && b.right >= a.right) {  // b spans a's width: cut rows off
        if (b.top <= a.top && b.bottom > a.top) r.top = b.bottom;
        else if (b.bottom >= a.bottom && b.top < a.bottom) r.bottom = b.top;
    } else if (b.top <= a.top && b.bottom >= a.bottom) {  // b spans a's height: cut columns off
        if (b.left <= a.left && b.right > a.left) r.left = b.right;
        else if (b.right >= a.right && b.left < a.right) r.right = b.left;
    }
    return r;
}

void Surface::resize(int w, int h, uint32_t fill) {
    width = std::max(w, 0);
    height = std::max(h, 0);
    pixels.assign(size_t(width) * size_t(height), fill);
    ground = {bounds(), fill, fill};
    ink = {};
    damage = bounds();
    ++generation;
}

namespace {

// Fills box (inside the surface) without looking at what is known.
void Paint(Surface& s, const Rect& box, uint32_t colour) {
    if (box.empty()) return;
    bool bytewise = colour == 0;
    auto fill = [&](uint32_t* at, size_t n) {
        if (bytewise) std::memset(at, 0, n * sizeof(uint32_t));
        else std::fill_n(at, n, colour);
    };
    if (box.width() == s.width) {  // whole rows are one run
        fill(s.row(box.top), size_t(box.width()) * size_t(box.height()));
    } else {
        for (int y = box.top; y < box.bottom; ++y) fill(s.row(y) + box.left, size_t(box.width()));
    }
}

// Copies box of dst from src at the offset (ox, oy) of src to dst, row by row.
void Copy(Surface& dst, const Rect& box, const Surface& src, int ox, int oy) {
    if (box.empty()) return;
    size_t bytes = size_t(box.width()) * sizeof(uint32_t);
    auto copyRow = [&](int y) {
        const uint32_t* from = src.pixels.data() + size_t(y - oy) * src.width + (box.left - ox);
        std::memmove(dst.row(y) + box.left, from, bytes);
    };
    // Within one surface, rows are copied in the order that never reads an overwritten row.
    if (&dst == &src && oy > 0) {
        for (int y = box.bottom - 1; y >= box.top; --y) copyRow(y);
    } else if (box.width() == dst.width && dst.width == src.width && &dst != &src) {
        std::memcpy(dst.row(box.top), src.pixels.data() + size_t(box.top - oy) * src.width, bytes * box.height());
    } else {
        for (int y = box.top; y < box.bottom; ++y) copyRow(y);
    }
}

// Marks box as written: it may hold ink now.
void Wrote(Surface& s, const Rect& box, const Rect& changed) {
    ++s.generation;
    s.ink = Union(s.ink, box);
    s.damage = Union(s.damage, changed);
}

// The five pieces of a Rectangle: inside, then the top, bottom, left and right of the ring.
template <typename Fill>
void Pieces(const Rect& r, uint32_t ring, uint32_t inside, Fill fill) {
    int l = r.left, t = r.top, rt = r.right, b = r.bottom;
    fill(Rect{l + 1, t + 1, rt - 1, b - 1}, inside);
    fill(Rect{l, t, rt, t + 1}, ring);
    fill(Rect{l, std::max(b - 1, t + 1), rt, b}, ring);
    fill(Rect{l, t + 1, l + 1, b - 1}, ring);
    fill(Rect{std::max(rt - 1, l + 1), t + 1, rt, b - 1}, ring);
}

}  // namespace

void FillRect(Surface& s, const Rect& clip, const Rect& r, uint32_t colour) {
    Rect box = r.intersect(clip).intersect(s.bounds());
    if (box.empty()) return;
    const Ground& g = s.ground;
    bool onGround = (g.solid(colour) && Covers(g.frame, box)) || (g.inside == colour && Covers(g.interior(), box));
    if (onGround) {  // only the ink inside the box differs from the colour
        Rect todo = box.intersect(s.ink);
        Paint(s, todo, colour);
        s.ink = Subtract(s.ink, box);
        ++s.generation;
        s.damage = Union(s.damage, todo);
        return;
    }
    Paint(s, box, colour);
    Wrote(s, box, box);
    if (box == s.bounds()) {
        s.ground = {box, colour, colour};
        s.ink = {};
    }
}

void FillFramed(Surface& s, const Rect& clip, const Rect& r, uint32_t ring, uint32_t inside) {
    Ground framed{r, ring, inside};
    bool whole = r == s.bounds() && Covers(clip, r) && r.width() >= 2 && r.height() >= 2;
    if (whole && s.ground == framed) {  // the same picture again: repaint the ink only
        Rect ink = s.ink;
        Pieces(r, ring, inside, [&](const Rect& piece, uint32_t colour) { Paint(s, piece.intersect(ink), colour); });
        s.ink = {};
        ++s.generation;
        s.damage = Union(s.damage, ink);
        return;
    }
    Pieces(r, ring, inside, [&](const Rect& piece, uint32_t colour) { FillRect(s, clip, piece, colour); });
    if (whole) {
        s.ground = framed;
        s.ink = {};
    }
}

void Blit(Surface& dst, const Rect& clip, int dx, int dy, int w, int h, const Surface& src, int sx,
          int sy) {
    // The destination box, limited by the clip and by where the source has pixels.
    int ox = dx - sx, oy = dy - sy;  // from source to destination coordinates
    Rect box = Rect{dx, dy, dx + w, dy + h}.intersect(clip).intersect(dst.bounds());
    box = box.intersect({ox, oy, ox + src.width, oy + src.height});
    if (box.empty()) return;
    if (&dst == &src || src.ground.frame.empty()) {
        Copy(dst, box, src, ox, oy);
        Wrote(dst, box, box);
        return;
    }
    Ground from = src.ground.shifted(ox, oy);
    Rect srcInk = Rect{src.ink.left + ox, src.ink.top + oy, src.ink.right + ox, src.ink.bottom + oy}.intersect(box);
    // Where both grounds show the same pixels, only the ink of either can differ.
    const Ground& to = dst.ground;
    bool sameGround = to == from || (from.ring == from.inside && to.solid(from.inside));
    bool agree = sameGround && Covers(from.frame, box) && Covers(to.frame, box);
    Rect todo = agree ? Union(srcInk, dst.ink.intersect(box)) : box;
    Copy(dst, todo, src, ox, oy);
    if (Covers(box, from.frame)) {  // the whole source ground came over
        ++dst.generation;
        dst.damage = Union(dst.damage, todo);
        dst.ground = from;
        dst.ink = srcInk;
    } else {
        Wrote(dst, agree ? srcInk : box, todo);
    }
}

}  // namespace gdi
