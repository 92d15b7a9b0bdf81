// The objects behind GDI handles: pens, brushes, palettes, bitmaps, the system font and
// device contexts, all in one 16-bit handle table.
#pragma once

#include "platform/gdi/surface.h"
#include "platform/kernel/handle_table.h"
#include "platform/win16.h"

#include <array>
#include <memory>
#include <utility>
#include <variant>
#include <vector>

namespace gdi {

struct Pen {
    bool visible = true;  // false for PS_NULL
    COLORREF colour = 0;
};

struct Brush {
    bool visible = true;  // false for NULL_BRUSH
    COLORREF colour = 0;
};

// A palette's entries never change once made, so the pixel of each is worked out then:
// PALETTEINDEX resolves by one look-up however many pens are made from it.
struct Palette {
    std::vector<PALETTEENTRY> entries;
    std::vector<uint32_t> pixels;
    explicit Palette(std::vector<PALETTEENTRY> from = {});
};

const Palette& DefaultPaletteObject();  // the static colours

struct Bitmap {
    Surface surface;
};

struct Font {};

// Colours are resolved when an object is selected, so drawing uses plain pixel values.
struct DeviceContext {
    bool memory = false;
    Surface* surface = nullptr;  // a window's surface, or the selected bitmap's
    Rect area;                   // where the context's origin and extent lie on the surface
    Rect clip;                   // drawing limit in surface coordinates (area and surface included)
    Rect reach;                  // the clip in the context's own coordinates
    HPEN pen = 0;
    HBRUSH brush = 0;
    HBITMAP bitmap = 0;
    HFONT font = 0;
    HPALETTE palette = 0;
    // The selected palette (the static colours for an empty one), found when it is selected.
    const Palette* paletteObject = &DefaultPaletteObject();
    uint32_t penPixel = 0, brushPixel = 0, textPixel = 0, bkPixel = 0;
    bool penVisible = true, brushVisible = true;
    COLORREF textColour = RGB(0, 0, 0), bkColour = RGB(255, 255, 255);
    int16_t bkMode = OPAQUE;
    // The current position (16-bit values, kept as int: MoveTo reads both where LineTo
    // has just written them, and a read wider than each write would wait for both).
    int x = 0, y = 0;
};

struct Object {
    std::variant<Pen, Brush, Palette, Bitmap, Font, DeviceContext> body;
    bool stock = false;
    int selections = 0;  // contexts holding this object now
};

// GDI handles start above the numbers the other tables hand out first.
inline constexpr uint16_t kFirstHandle = 0x2000;

// Made before any code runs (no guard on each look-up), and so gone only after it all.
inline constinit kernel::HandleTable<Object> objectTable(kFirstHandle);
inline kernel::HandleTable<Object>& Objects() { return objectTable; }

template <typename T>
T* Find(HANDLE h) {
    Object* o = Objects().get(h);
    return o ? std::get_if<T>(&o->body) : nullptr;
}

// Objects come and go by the thousand a frame (a shading pen for every cell): a deleted
// object's memory is kept, emptied, for the next one made (up to 64 of them).
struct Spares {
    std::array<std::unique_ptr<Object>, 64> memory;
    size_t count = 0;
};
inline constinit Spares spareObjects;
inline std::unique_ptr<Object> NewObject() {
    if (spareObjects.count == 0) return std::make_unique<Object>();
    return std::move(spareObjects.memory[--spareObjects.count]);
}
void RemoveObject(HANDLE h);

// Adds an object of body's kind; 0 when every handle is in use.
template <typename Body>
HANDLE AddObject(Body body) {
    std::unique_ptr<Object> object = NewObject();
    object->body = std::move(body);
    return Objects().add(std::move(object));
}

// The context drawing asked for last (none: handle 0 and no context), forgotten when a
// context is deleted.
struct LastContext {
    HDC handle = 0;
    DeviceContext* dc = nullptr;
};
inline LastContext lastContext;
DeviceContext* FindContextInTable(HDC hdc);
// Find<DeviceContext> for drawing, which asks for the same context over and over.
inline DeviceContext* FindContext(HDC hdc) {
    if (hdc == lastContext.handle) [[likely]]
        return lastContext.dc;
    return FindContextInTable(hdc);
}
HGDIOBJ StockObject(int16_t index);  // 0 for an unknown index

// Static colours of the display and colour matching.
uint32_t NearestStaticColour(COLORREF colour);
const std::vector<PALETTEENTRY>& DefaultPaletteEntries();
bool DisplayHasPalette();
int DisplayFreeEntries();

// Recompute the pixel values a context draws with from its selected objects: all of them
// (for a new palette), or only those of the object just selected or colour just set.
void ResolveContextColours(DeviceContext& dc);
void ResolvePenColour(DeviceContext& dc);
void ResolvePenColour(DeviceContext& dc, const Pen& pen);
void ResolveBrushColour(DeviceContext& dc);
void ResolveTextColours(DeviceContext& dc);

}  // namespace gdi

namespace gdi {
HBITMAP StockBitmap();      // the 1 x 1 bitmap a new memory context starts with
HPALETTE DefaultPalette();  // the static colours, selected into every new context
}  // namespace gdi
