// Surfaces and the block primitives: filled rectangles and block copies.
#include "platform/gdi/surface.h"

#include <algorithm>
#include <cstring>

namespace gdi {

Rect Rect::intersect(const Rect& o) const {
    Rect r{std::max(left, o.left), std::max(top, o.top), std::min(right, o.right), std::min(bottom, o.bottom)};
    return r.empty() ? Rect{} : r;
}

void Surface::resize(int w, int h, uint32_t fill) {
    width = std::max(w, 0);
    height = std::max(h, 0);
    pixels.assign(size_t(width) * size_t(height), fill);
    touch();
}

void FillRect(Surface& s, const Rect& clip, const Rect& r, uint32_t colour) {
    Rect box = r.intersect(clip).intersect(s.bounds());
    if (box.empty()) return;
    if (box.width() == s.width) {  // whole rows are one run
        std::fill_n(s.row(box.top), size_t(box.width()) * size_t(box.height()), colour);
    } else {
        for (int y = box.top; y < box.bottom; ++y) std::fill_n(s.row(y) + box.left, box.width(), colour);
    }
    s.touch();
}

void Blit(Surface& dst, const Rect& clip, int dx, int dy, int w, int h, const Surface& src, int sx,
          int sy) {
    // The destination box, limited by the clip and by where the source has pixels.
    Rect box = Rect{dx, dy, dx + w, dy + h}.intersect(clip).intersect(dst.bounds());
    box = box.intersect({dx - sx, dy - sy, dx - sx + src.width, dy - sy + src.height});
    if (box.empty()) return;
    int offsetX = sx - dx, offsetY = sy - dy;
    size_t bytes = size_t(box.width()) * sizeof(uint32_t);
    auto copyRow = [&](int y) {
        const uint32_t* from = src.pixels.data() + size_t(y + offsetY) * src.width + (box.left + offsetX);
        std::memmove(dst.row(y) + box.left, from, bytes);
    };
    // Within one surface, rows are copied in the order that never reads an overwritten row.
    if (&dst == &src && offsetY < 0) {
        for (int y = box.bottom - 1; y >= box.top; --y) copyRow(y);
    } else {
        for (int y = box.top; y < box.bottom; ++y) copyRow(y);
    }
    dst.touch();
}

}  // namespace gdi
