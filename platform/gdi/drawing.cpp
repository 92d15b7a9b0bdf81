// Drawing through a context: the current position and lines, rectangles, block
// transfers and single pixels. Coordinates are the context's; its clip limits them.
#include "platform/gdi/device.h"
#include "platform/gdi/objects.h"

#include <algorithm>
#include <utility>

namespace gdi {
namespace {

LineObserver lineObserver;

COLORREF ColourRefOf(uint32_t pixel) { return RGB(pixel >> 16, pixel >> 8, pixel); }

void FillBox(DeviceContext& dc, int left, int top, int right, int bottom, uint32_t colour) {
    FillRect(*dc.surface, dc.clip, {dc.area.left + left, dc.area.top + top, dc.area.left + right, dc.area.top + bottom},
             colour);
}

// The source block of a copy, limited to what the source context may read.
bool CopyBlock(DeviceContext& dst, int x, int y, int w, int h, const DeviceContext& src, int xs, int ys) {
    if (!src.surface) return true;
    Rect from = Rect{src.area.left + xs, src.area.top + ys, src.area.left + xs + w, src.area.top + ys + h};
    Rect readable = from.intersect(src.clip);
    if (readable.empty()) return true;
    int dx = dst.area.left + x + (readable.left - from.left), dy = dst.area.top + y + (readable.top - from.top);
    Blit(*dst.surface, dst.clip, dx, dy, readable.width(), readable.height(), *src.surface, readable.left,
         readable.top);
    return true;
}

// A segment that may reach the clip. The usual one lies wholly inside the clip, which
// lies inside the surface (unless the surface has shrunk since the clip was set).
void DrawSegment(DeviceContext& dc, int x1, int y1, int x2, int y2) {
    if (!dc.penVisible || !dc.surface) return;
    Surface& s = *dc.surface;
    const Rect& clip = dc.clip;
    x1 += dc.area.left, y1 += dc.area.top, x2 += dc.area.left, y2 += dc.area.top;
    if (clip.contains(x1, y1) && clip.contains(x2, y2) && clip.right <= s.width && clip.bottom <= s.height)
        DrawLineInside(s, x1, y1, x2, y2, dc.penPixel);
    else
        DrawLine(s, clip, x1, y1, x2, y2, dc.penPixel);
}

// What LineTo does beyond moving the position from (x1, y1), out of its line so that a
// segment dropped there costs no saving of registers: the observer, then the segment.
[[gnu::noinline]] BOOL FinishLine(HDC hdc, DeviceContext& dc, bool beyond, int x1, int y1) {
    if (lineObserver) lineObserver(hdc, x1, y1, dc.x, dc.y);
    if (!beyond) DrawSegment(dc, x1, y1, dc.x, dc.y);
    return TRUE;
}

DWORD MoveIn(DeviceContext* dc, int16_t x, int16_t y) {
    if (!dc) return 0;
    DWORD previous = DWORD(MAKELONG(dc->x, dc->y));
    dc->x = x;
    dc->y = y;
    return previous;
}

BOOL LineIn(HDC hdc, DeviceContext* dc, int16_t x, int16_t y) {
    if (!dc) return FALSE;
    int x1 = std::exchange(dc->x, int(x)), y1 = std::exchange(dc->y, int(y));
    // Of a large mesh most segments lie wholly beyond one side of the clip: they are
    // dropped in the context's own coordinates before anything else is looked at.
    bool beyond = Beyond(x1, y1, x, y, dc->reach);
    return beyond && !lineObserver ? TRUE : FinishLine(hdc, *dc, beyond, x1, y1);
}

// Another context than the last one: looked up out of line, so that the usual call to the
// same context needs no frame of its own.
[[gnu::noinline]] DWORD MoveInTable(HDC hdc, int16_t x, int16_t y) { return MoveIn(FindContextInTable(hdc), x, y); }
[[gnu::noinline]] BOOL LineInTable(HDC hdc, int16_t x, int16_t y) { return LineIn(hdc, FindContextInTable(hdc), x, y); }

}  // namespace

void ObserveLines(LineObserver observer) { lineObserver = std::move(observer); }

}  // namespace gdi

DWORD MoveTo(HDC hdc, int16_t x, int16_t y) {
    if (hdc != gdi::lastContext.handle) [[unlikely]]
        return gdi::MoveInTable(hdc, x, y);
    return gdi::MoveIn(gdi::lastContext.dc, x, y);
}

BOOL LineTo(HDC hdc, int16_t x, int16_t y) {
    if (hdc != gdi::lastContext.handle) [[unlikely]]
        return gdi::LineInTable(hdc, x, y);
    return gdi::LineIn(hdc, gdi::lastContext.dc, x, y);
}

// The pen draws the outermost ring of the box, the brush its inside; without a pen the
// brush fills the whole box.
BOOL Rectangle(HDC hdc, int16_t left, int16_t top, int16_t right, int16_t bottom) {
    gdi::DeviceContext* dc = gdi::Find<gdi::DeviceContext>(hdc);
    if (!dc) return FALSE;
    if (!dc->surface) return TRUE;
    int l = std::min(left, right), r = std::max(left, right), t = std::min(top, bottom), b = std::max(top, bottom);
    if (!dc->penVisible) {
        if (dc->brushVisible) gdi::FillBox(*dc, l, t, r, b, dc->brushPixel);
        return TRUE;
    }
    if (!dc->brushVisible) {
        uint32_t pen = dc->penPixel;
        gdi::FillBox(*dc, l, t, r, t + 1, pen);
        gdi::FillBox(*dc, l, std::max(b - 1, t + 1), r, b, pen);
        gdi::FillBox(*dc, l, t + 1, l + 1, b - 1, pen);
        gdi::FillBox(*dc, std::max(r - 1, l + 1), t + 1, r, b - 1, pen);
        return TRUE;
    }
    int ox = dc->area.left, oy = dc->area.top;
    gdi::FillFramed(*dc->surface, dc->clip, {ox + l, oy + t, ox + r, oy + b}, dc->penPixel, dc->brushPixel);
    return TRUE;
}

BOOL BitBlt(HDC dst, int16_t x, int16_t y, int16_t width, int16_t height, HDC src, int16_t xSrc,
            int16_t ySrc, DWORD rop) {
    gdi::DeviceContext* to = gdi::Find<gdi::DeviceContext>(dst);
    if (!to) return FALSE;
    bool known = rop == BLACKNESS || rop == WHITENESS || rop == SRCCOPY;
    if (!known || !to->surface || width <= 0 || height <= 0) return known;
    switch (rop) {
        case BLACKNESS: gdi::FillBox(*to, x, y, x + width, y + height, gdi::Rgb(0, 0, 0)); return TRUE;
        case WHITENESS: gdi::FillBox(*to, x, y, x + width, y + height, gdi::Rgb(255, 255, 255)); return TRUE;
        default: {
            const gdi::DeviceContext* from = gdi::Find<gdi::DeviceContext>(src);
            return from && gdi::CopyBlock(*to, x, y, width, height, *from, xSrc, ySrc);
        }
    }
}

// Returns the colour the pixel got, or -1 outside the context's clip.
COLORREF SetPixel(HDC hdc, int16_t x, int16_t y, COLORREF colour) {
    gdi::DeviceContext* dc = gdi::Find<gdi::DeviceContext>(hdc);
    if (!dc || !dc->surface || !dc->clip.contains(dc->area.left + x, dc->area.top + y)) return COLORREF(-1);
    uint32_t pixel = gdi::ResolveColour(hdc, colour);
    int sx = dc->area.left + x, sy = dc->area.top + y;
    dc->surface->row(sy)[sx] = pixel;
    dc->surface->touch({sx, sy, sx + 1, sy + 1});
    return gdi::ColourRefOf(pixel);
}

COLORREF GetPixel(HDC hdc, int16_t x, int16_t y) {
    const gdi::DeviceContext* dc = gdi::Find<gdi::DeviceContext>(hdc);
    if (!dc || !dc->surface || !dc->clip.contains(dc->area.left + x, dc->area.top + y)) return COLORREF(-1);
    return gdi::ColourRefOf(dc->surface->at(dc->area.left + x, dc->area.top + y));
}
