// Text through a context: the system font in the text colour, on the background
// colour when the background mode is OPAQUE.
#include "platform/gdi/objects.h"

#include <string_view>

namespace {

gdi::DeviceContext* ContextOf(HDC hdc) { return gdi::Find<gdi::DeviceContext>(hdc); }

}  // namespace

BOOL TextOut(HDC hdc, int16_t x, int16_t y, LPCSTR text, int16_t length) {
    gdi::DeviceContext* dc = ContextOf(hdc);
    if (!dc || length < 0 || (!text && length > 0)) return FALSE;
    if (!dc->surface || length == 0) return TRUE;
    std::string_view s(text, size_t(length));
    int left = dc->area.left + x, top = dc->area.top + y;
    if (dc->bkMode == OPAQUE)
        gdi::FillRect(*dc->surface, dc->clip, {left, top, left + gdi::TextWidth(s), top + gdi::SystemFont().height},
                      dc->bkPixel);
    gdi::DrawText(*dc->surface, dc->clip, left, top, s, dc->textPixel);
    return TRUE;
}

COLORREF SetTextColor(HDC hdc, COLORREF colour) {
    gdi::DeviceContext* dc = ContextOf(hdc);
    if (!dc) return COLORREF(-1);
    COLORREF previous = dc->textColour;
    dc->textColour = colour;
    gdi::ResolveTextColours(*dc);
    return previous;
}

COLORREF SetBkColor(HDC hdc, COLORREF colour) {
    gdi::DeviceContext* dc = ContextOf(hdc);
    if (!dc) return COLORREF(-1);
    COLORREF previous = dc->bkColour;
    dc->bkColour = colour;
    gdi::ResolveTextColours(*dc);
    return previous;
}

// Returns the previous mode, or 0 for an unknown context or mode.
int16_t SetBkMode(HDC hdc, int16_t mode) {
    gdi::DeviceContext* dc = ContextOf(hdc);
    if (!dc || (mode != OPAQUE && mode != TRANSPARENT)) return 0;
    int16_t previous = dc->bkMode;
    dc->bkMode = mode;
    return previous;
}
