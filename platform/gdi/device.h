// What the window manager needs from GDI: device contexts bound to a window's
// surface, the live-object count, and the emulated display's palette.
#pragma once

#include "platform/gdi/surface.h"
#include "platform/win16.h"

#include <cstddef>
#include <functional>

namespace gdi {

// A context that draws into `area` of `surface` (its origin is area's top left) and
// never outside `clip` (surface coordinates). Used for GetDC and for painting controls.
HDC CreateWindowDC(Surface* surface, const Rect& area, const Rect& clip);
void RetargetWindowDC(HDC hdc, Surface* surface, const Rect& area, const Rect& clip);

// The surface a context draws into (its bitmap for a memory context), or null.
Surface* SurfaceOf(HDC hdc);

// Pens, brushes, palettes, bitmaps and contexts alive now (stock objects excluded).
size_t LiveObjectCount();

// The palette the emulated display offers: size and reserved entries (256 and 20 by default).
void SetDisplayPalette(int size, int reserved);

// Resolves a COLORREF for a context: RGB, PALETTERGB or PALETTEINDEX, as the display shows it.
uint32_t ResolveColour(HDC hdc, COLORREF colour);

}  // namespace gdi

namespace gdi {

// Makes the next SelectPalette call fail (return 0) without selecting anything.
void FailNextSelectPalette();

}  // namespace gdi

namespace gdi {

// Test hook: sees every LineTo as a segment in the context's own coordinates.
using LineObserver = std::function<void(HDC hdc, int x1, int y1, int x2, int y2)>;
void ObserveLines(LineObserver observer);  // an empty observer stops it

}  // namespace gdi
