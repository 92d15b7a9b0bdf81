// The emulated 8-bit display: its palette size, its 20 static colours, and how the
// three colour forms (RGB, PALETTERGB, PALETTEINDEX) become pixels.
#include "platform/gdi/device.h"
#include "platform/gdi/objects.h"

#include <algorithm>
#include <array>
#include <utility>

namespace gdi {
namespace {

// A size of 0 means a display without a palette, which shows RGB colours exactly; reserved stays
// within 0 to size.
struct Display {
    int size = 256;
    int reserved = 20;
};
Display display;

// RGB to static colour is a pure function of the colour and the display, asked once per
// pen selection; a small direct-mapped memo keeps Stereo's pen changes cheap.
struct MemoEntry {
    COLORREF colour = 0xFFFFFFFF;  // no COLORREF of the RGB form has bits above 23 set
    uint32_t pixel = 0;
};
std::array<MemoEntry, 64> staticMemo;

// Position matters: the default palette takes its indices from this order, and an earlier entry
// wins a tie in NearestEntry.
constexpr std::array<PALETTEENTRY, 20> kStaticColours{{
    {0, 0, 0, 0},       {128, 0, 0, 0},     {0, 128, 0, 0},     {128, 128, 0, 0},
    {0, 0, 128, 0},     {128, 0, 128, 0},   {0, 128, 128, 0},   {192, 192, 192, 0},
    {192, 220, 192, 0}, {166, 202, 240, 0}, {255, 251, 240, 0}, {160, 160, 164, 0},
    {128, 128, 128, 0}, {255, 0, 0, 0},     {0, 255, 0, 0},     {255, 255, 0, 0},
    {0, 0, 255, 0},     {255, 0, 255, 0},   {0, 255, 255, 0},   {255, 255, 255, 0},
}};

uint32_t PixelOf(const PALETTEENTRY& e) { return Rgb(e.peRed, e.peGreen, e.peBlue); }

// Smallest sum of squared differences; the lower index wins a tie.
size_t NearestEntry(const std::vector<PALETTEENTRY>& entries, COLORREF c) {
    int r = GetRValue(c), g = GetGValue(c), b = GetBValue(c);
    size_t best = 0;
    // Above the largest possible distance, 3 * 255 * 255 = 195075, so the first entry is always
    // taken. Callers must not pass an empty list.
    int bestDistance = 1 << 30;
    for (size_t i = 0; i < entries.size(); ++i) {
        int dr = entries[i].peRed - r, dg = entries[i].peGreen - g, db = entries[i].peBlue - b;
        int d = dr * dr + dg * dg + db * db;
        // RGB(64, 0, 0) is 4096 from both black and (128, 0, 0); the strict test keeps black, the
        // earlier one.
        if (d < bestDistance) {
            best = i;
            bestDistance = d;
        }
    }
    return best;
}

// PALETTERGB, rare beside PALETTEINDEX: out of line, so that the index costs no more.
[[gnu::noinline]] uint32_t NearestInPalette(const Palette& palette, COLORREF c) {
    if (!DisplayHasPalette()) return Rgb(GetRValue(c), GetGValue(c), GetBValue(c));
    return palette.pixels[NearestEntry(palette.entries, c)];
}

uint32_t Resolve(const Palette& palette, COLORREF c) {
    switch (c >> 24) {
        case 0x01: {
            size_t i = LOWORD(c);
            return palette.pixels[i < palette.pixels.size() ? i : 0];
        }
        case 0x02:
            return NearestInPalette(palette, c);
        default:
            return NearestStaticColour(c);
    }
}

}  // namespace

Palette::Palette(std::vector<PALETTEENTRY> from) : entries(std::move(from)) {
    pixels.reserve(entries.size());
    for (const PALETTEENTRY& e : entries) pixels.push_back(PixelOf(e));
}

const std::vector<PALETTEENTRY>& DefaultPaletteEntries() {
    static const std::vector<PALETTEENTRY> entries(kStaticColours.begin(), kStaticColours.end());
    return entries;
}

const Palette& DefaultPaletteObject() {
    static const Palette palette(DefaultPaletteEntries());
    return palette;
}

bool DisplayHasPalette() { return display.size > 0; }
int DisplayFreeEntries() { return display.size - display.reserved; }

void SetDisplayPalette(int size, int reserved) {
    // Size is clamped first because it bounds reserved: 16 and 20 become 16 and 16, leaving no
    // free entries.
    display.size = std::clamp(size, 0, 256);
    display.reserved = std::clamp(reserved, 0, display.size);
    staticMemo.fill({});
}

uint32_t NearestStaticColour(COLORREF c) {
    if (!DisplayHasPalette()) return Rgb(GetRValue(c), GetGValue(c), GetBValue(c));
    // Without the top byte no key can equal an empty slot's 0xFFFFFFFF, so an unused slot always
    // misses.
    c &= 0xFFFFFF;
    // 0x0000FF (red) hashes to 0xFF ^ 1 = 254, slot 62; a different colour found there is
    // overwritten.
    MemoEntry& memo = staticMemo[(c ^ (c >> 7) ^ (c >> 15)) % staticMemo.size()];
    if (memo.colour != c) memo = {c, PixelOf(kStaticColours[NearestEntry(DefaultPaletteEntries(), c)])};
    return memo.pixel;
}

uint32_t ResolveColour(HDC hdc, COLORREF colour) {
    const DeviceContext* dc = Find<DeviceContext>(hdc);
    return Resolve(dc ? *dc->paletteObject : DefaultPaletteObject(), colour);
}

void ResolvePenColour(DeviceContext& dc, const Pen& pen) {
    dc.penVisible = pen.visible;
    dc.penPixel = Resolve(*dc.paletteObject, pen.colour);
}

void ResolvePenColour(DeviceContext& dc) {
    if (const Pen* pen = Find<Pen>(dc.pen)) ResolvePenColour(dc, *pen);
}

void ResolveBrushColour(DeviceContext& dc) {
    if (const Brush* brush = Find<Brush>(dc.brush)) {
        dc.brushVisible = brush->visible;
        dc.brushPixel = Resolve(*dc.paletteObject, brush->colour);
    }
}

void ResolveTextColours(DeviceContext& dc) {
    dc.textPixel = Resolve(*dc.paletteObject, dc.textColour);
    dc.bkPixel = Resolve(*dc.paletteObject, dc.bkColour);
}

void ResolveContextColours(DeviceContext& dc) {
    // A selected palette can't be deleted, and its entries never change.
    const Palette* palette = Find<Palette>(dc.palette);
    dc.paletteObject = palette && !palette->entries.empty() ? palette : &DefaultPaletteObject();
    ResolvePenColour(dc);
    ResolveBrushColour(dc);
    ResolveTextColours(dc);
}

}  // namespace gdi

int16_t GetDeviceCaps(HDC hdc, int16_t index) {
    if (!gdi::Find<gdi::DeviceContext>(hdc)) return 0;
    bool palette = gdi::DisplayHasPalette();
    switch (index) {
        case SIZEPALETTE: return int16_t(gdi::display.size);
        case NUMRESERVED: return int16_t(gdi::display.reserved);
        case NUMCOLORS: return palette ? int16_t(gdi::display.reserved) : int16_t(-1);
        case RASTERCAPS: return palette ? int16_t(RC_PALETTE) : int16_t(0);
        default: return 0;
    }
}
