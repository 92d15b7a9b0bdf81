// The handle table, the stock objects, pens and brushes, and deleting objects.
#include "platform/gdi/device.h"
#include "platform/gdi/objects.h"

#include <array>

namespace gdi {
namespace {

size_t stockCount = 0;

// Only a palette, a bitmap or a context owns memory beyond its own: emptied out of line.
[[gnu::noinline]] void Empty(Object& object) { object.body = Pen{}; }

template <typename Body>
HANDLE AddStock(Body body) {
    HANDLE h = AddObject(std::move(body));
    Objects().get(h)->stock = true;
    ++stockCount;
    return h;
}

struct Stock {
    std::array<HGDIOBJ, SYSTEM_FONT + 1> byIndex{};
    HBITMAP bitmap = 0;
    HPALETTE palette = 0;
};

Stock MakeStock() {
    Stock s;
    auto brush = [](COLORREF c) { return AddStock(Brush{true, c}); };
    auto pen = [](COLORREF c) { return AddStock(Pen{true, c}); };
    s.byIndex[WHITE_BRUSH] = brush(RGB(255, 255, 255));
    s.byIndex[LTGRAY_BRUSH] = brush(RGB(192, 192, 192));
    s.byIndex[GRAY_BRUSH] = brush(RGB(128, 128, 128));
    s.byIndex[DKGRAY_BRUSH] = brush(RGB(64, 64, 64));
    s.byIndex[BLACK_BRUSH] = brush(RGB(0, 0, 0));
    s.byIndex[NULL_BRUSH] = AddStock(Brush{false, 0});
    s.byIndex[WHITE_PEN] = pen(RGB(255, 255, 255));
    s.byIndex[BLACK_PEN] = pen(RGB(0, 0, 0));
    s.byIndex[NULL_PEN] = AddStock(Pen{false, 0});
    s.byIndex[SYSTEM_FONT] = AddStock(Font{});
    s.bitmap = AddStock(Bitmap{Surface(1, 1)});
    s.palette = AddStock(Palette(DefaultPaletteEntries()));
    return s;
}

const Stock& TheStock() {
    static const Stock stock = MakeStock();
    return stock;
}

}  // namespace

// Only objects no context holds and no stock object are removed, so a spare needs only its
// body emptied (a bitmap's pixels go now, not when the memory is used again).
void RemoveObject(HANDLE h) {
    std::unique_ptr<Object> object = Objects().remove(h);
    if (!object || spareObjects.count == spareObjects.memory.size()) return;
    if (!std::holds_alternative<Pen>(object->body) && !std::holds_alternative<Brush>(object->body)) Empty(*object);
    spareObjects.memory[spareObjects.count++] = std::move(object);
}

HGDIOBJ StockObject(int16_t index) {
    const Stock& s = TheStock();
    return index >= 0 && size_t(index) < s.byIndex.size() ? s.byIndex[size_t(index)] : 0;
}

HBITMAP StockBitmap() { return TheStock().bitmap; }
HPALETTE DefaultPalette() { return TheStock().palette; }

size_t LiveObjectCount() {
    TheStock();
    return Objects().live() - stockCount;
}

}  // namespace gdi

HGDIOBJ GetStockObject(int16_t index) { return gdi::StockObject(index); }

HPEN CreatePen(int16_t style, int16_t, COLORREF colour) {
    // Every width is drawn one pixel wide; every style but PS_NULL is drawn solid.
    return gdi::AddObject(gdi::Pen{style != PS_NULL, colour});
}

HBRUSH CreateSolidBrush(COLORREF colour) { return gdi::AddObject(gdi::Brush{true, colour}); }

// Stock objects and objects still selected into a context are refused and stay alive.
BOOL DeleteObject(HGDIOBJ h) {
    gdi::Object* o = gdi::Objects().get(h);
    if (!o || o->stock || o->selections > 0 || std::holds_alternative<gdi::DeviceContext>(o->body))
        return FALSE;
    gdi::RemoveObject(h);
    return TRUE;
}
