// The objects behind GDI handles: pens, brushes, palettes, bitmaps, the system font and
// device contexts, all in one 16-bit handle table.
#pragma once

#include "platform/gdi/surface.h"
#include "platform/kernel/handle_table.h"
#include "platform/win16.h"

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

struct Palette {
    std::vector<PALETTEENTRY> entries;
};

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
    HPEN pen = 0;
    HBRUSH brush = 0;
    HBITMAP bitmap = 0;
    HFONT font = 0;
    HPALETTE palette = 0;
    uint32_t penPixel = 0, brushPixel = 0, textPixel = 0, bkPixel = 0;
    bool penVisible = true, brushVisible = true;
    COLORREF textColour = RGB(0, 0, 0), bkColour = RGB(255, 255, 255);
    int16_t bkMode = OPAQUE;
    int16_t x = 0, y = 0;  // current position
};

struct Object {
    std::variant<Pen, Brush, Palette, Bitmap, Font, DeviceContext> body;
    bool stock = false;
    int selections = 0;  // contexts holding this object now
};

kernel::HandleTable<Object>& Objects();

template <typename T>
T* Find(HANDLE h) {
    Object* o = Objects().get(h);
    return o ? std::get_if<T>(&o->body) : nullptr;
}

HANDLE AddObject(Object object);
// Find<DeviceContext> that remembers the last context asked for: drawing asks for the
// same one over and over (MoveTo, then LineTo).
DeviceContext* FindContext(HDC hdc);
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
