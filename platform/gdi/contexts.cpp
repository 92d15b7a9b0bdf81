// Device contexts (window and memory), compatible bitmaps, and selecting objects.
#include "platform/gdi/device.h"
#include "platform/gdi/objects.h"

#include <new>

namespace gdi {
namespace {

// A selection count tells how many contexts hold an object; SelectBitmap reads it to refuse a
// bitmap in use elsewhere. A handle not in the table is passed over, so callers need not check
// first.
void Hold(HGDIOBJ h) {
    if (Object* o = Objects().get(h)) ++o->selections;
}
void Release(HGDIOBJ h) {
    if (Object* o = Objects().get(h)) --o->selections;
}

// Sets all four target fields together, because reach is derived from clip and area: it is the
// clip in the context's own coordinates. With area.left 100 and clip.left 120, reach.left is 20,
// and LineIn can drop a segment wholly left of 20 without translating it. A null surface leaves an
// empty clip.
void Place(DeviceContext& dc, Surface* surface, const Rect& area, const Rect& clip) {
    dc.surface = surface;
    dc.area = area;
    dc.clip = surface ? clip.intersect(area).intersect(surface->bounds()) : Rect{};
    dc.reach = {dc.clip.left - area.left, dc.clip.top - area.top, dc.clip.right - area.left,
                dc.clip.bottom - area.top};
}

HDC NewContext(DeviceContext dc) {
    dc.pen = StockObject(BLACK_PEN);
    dc.brush = StockObject(WHITE_BRUSH);
    dc.font = StockObject(SYSTEM_FONT);
    dc.palette = DefaultPalette();
    for (HGDIOBJ h : {dc.pen, dc.brush, dc.font, dc.palette, dc.bitmap}) Hold(h);
    // Needs the handles set above, since it looks up the pen, brush and palette through them to
    // fill the cached pixels.
    ResolveContextColours(dc);
    return AddObject(std::move(dc));
}

HGDIOBJ SelectBitmap(DeviceContext& dc, HBITMAP h, Object& object) {
    Bitmap& bitmap = std::get<Bitmap>(object.body);
    // A bitmap of our own lives in one memory context at a time.
    if (!dc.memory || (!object.stock && object.selections > 0 && dc.bitmap != h)) return 0;
    HBITMAP previous = dc.bitmap;
    // Selecting the bitmap already held lowers its count and raises it again, so the count ends
    // unchanged and the same handle is returned.
    Release(previous);
    Hold(h);
    dc.bitmap = h;
    Place(dc, &bitmap.surface, bitmap.surface.bounds(), bitmap.surface.bounds());
    return previous;
}

HGDIOBJ Swap(HGDIOBJ& slot, HGDIOBJ h) {
    HGDIOBJ previous = slot;
    Release(previous);
    Hold(h);
    slot = h;
    return previous;
}

HGDIOBJ SelectPen(DeviceContext& dc, HPEN h, Object& object, const Pen& pen) {
    HGDIOBJ previous = dc.pen;
    Release(previous);
    // The caller has already looked the pen up, so its count is raised and its colour resolved
    // without another search.
    ++object.selections;
    dc.pen = h;
    ResolvePenColour(dc, pen);
    return previous;
}

HGDIOBJ SelectBrush(DeviceContext& dc, HBRUSH h) {
    // The swap comes first because ResolveBrushColour reads the brush through dc.brush.
    HGDIOBJ previous = Swap(dc.brush, h);
    ResolveBrushColour(dc);
    return previous;
}

}  // namespace

DeviceContext* FindContextInTable(HDC hdc) {
    DeviceContext* dc = Find<DeviceContext>(hdc);
    if (dc) lastContext = {hdc, dc};  // only contexts: DeleteDC is the one way they go
    return dc;
}

HDC CreateWindowDC(Surface* surface, const Rect& area, const Rect& clip) {
    DeviceContext dc;
    Place(dc, surface, area, clip);
    return NewContext(std::move(dc));
}

void RetargetWindowDC(HDC hdc, Surface* surface, const Rect& area, const Rect& clip) {
    DeviceContext* dc = Find<DeviceContext>(hdc);
    // Pen, brush, position and colours survive the move. A memory context is left alone, as its
    // target follows its selected bitmap.
    if (dc && !dc->memory) Place(*dc, surface, area, clip);
}

Surface* SurfaceOf(HDC hdc) {
    DeviceContext* dc = Find<DeviceContext>(hdc);
    return dc ? dc->surface : nullptr;
}

}  // namespace gdi

HDC CreateCompatibleDC(HDC) {
    gdi::DeviceContext dc;
    dc.memory = true;
    // Starting on the stock bitmap gives the context a surface before any bitmap is selected;
    // SelectBitmap lets stock bitmaps be shared.
    dc.bitmap = gdi::StockBitmap();
    gdi::Surface& surface = gdi::Find<gdi::Bitmap>(dc.bitmap)->surface;
    gdi::Place(dc, &surface, surface.bounds(), surface.bounds());
    return gdi::NewContext(std::move(dc));
}

// Bitmaps are 32-bit surfaces whatever the context; they start black. A size the
// memory cannot hold (or larger than the largest surface) gives 0, as a failed allocation did.
HBITMAP CreateCompatibleBitmap(HDC, int16_t width, int16_t height) {
    // A negative side is refused here, while a zero side passes.
    if (width < 0 || height < 0 || int64_t(width) * height > gdi::kMaxSurfacePixels) return 0;
    try {
        return gdi::AddObject(gdi::Bitmap{gdi::Surface(width, height)});
    } catch (const std::bad_alloc&) {
        return 0;
    }
}

BOOL DeleteDC(HDC hdc) {
    gdi::DeviceContext* dc = gdi::Find<gdi::DeviceContext>(hdc);
    if (!dc) return FALSE;
    // Must precede RemoveObject, as the handles are read from the context itself.
    for (HGDIOBJ h : {dc->pen, dc->brush, dc->font, dc->palette, dc->bitmap}) gdi::Release(h);
    // Forgets the last context whichever it was, so MoveTo and LineTo can't reach a removed one
    // through a stale pointer; the next call just searches the table again.
    gdi::lastContext = {};
    gdi::RemoveObject(hdc);
    return TRUE;
}

// Returns the object displaced, or 0 when the object can't go into that context.
HGDIOBJ SelectObject(HDC hdc, HGDIOBJ h) {
    gdi::DeviceContext* dc = gdi::FindContext(hdc);
    gdi::Object* object = gdi::Objects().get(h);
    if (!dc || !object) return 0;
    return std::visit(
        [&](auto& body) -> HGDIOBJ {
            using T = std::decay_t<decltype(body)>;
            if constexpr (std::is_same_v<T, gdi::Pen>) return gdi::SelectPen(*dc, h, *object, body);
            if constexpr (std::is_same_v<T, gdi::Brush>) return gdi::SelectBrush(*dc, h);
            if constexpr (std::is_same_v<T, gdi::Font>) return gdi::Swap(dc->font, h);
            if constexpr (std::is_same_v<T, gdi::Bitmap>) return gdi::SelectBitmap(*dc, h, *object);
            return 0;  // palettes go through SelectPalette; contexts select nothing
        },
        object->body);
}
