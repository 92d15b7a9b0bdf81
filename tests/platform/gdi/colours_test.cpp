// Colours on the emulated 8-bit display: device caps, static colours, logical palettes.
#include "platform/observe.h"
#include "platform/win16.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// A LOGPALETTE with room for n entries, filled by the caller.
struct PaletteBlock {
    // The block is kept as raw bytes because LOGPALETTE declares a single entry at its end, while
    // the tests need room for several.
    std::vector<unsigned char> bytes;
    // Four bytes hold the version and entry count, and four more go to each entry, so n = 3 takes
    // 16 bytes. The vector starts zeroed, so entries the caller doesn't set are black.
    explicit PaletteBlock(int n) : bytes(4 + 4 * size_t(n)) {
        lp()->palVersion = 0x300;
        lp()->palNumEntries = WORD(n);
    }
    LOGPALETTE* lp() { return reinterpret_cast<LOGPALETTE*>(bytes.data()); }
    // The index isn't checked, so i must stay from 0 to n - 1 or the write leaves the block.
    void set(int i, BYTE r, BYTE g, BYTE b) { lp()->palPalEntry[i] = {r, g, b, 0}; }
};

TEST(Colours, DeviceCapsOfTheEmulatedDisplay) {
    HDC dc = CreateCompatibleDC(0);
    EXPECT_EQ(GetDeviceCaps(dc, SIZEPALETTE), 256);
    EXPECT_EQ(GetDeviceCaps(dc, NUMRESERVED), 20);
    EXPECT_EQ(GetDeviceCaps(dc, NUMCOLORS), 20);
    EXPECT_TRUE(GetDeviceCaps(dc, RASTERCAPS) & RC_PALETTE);
    // The context already exists here, so this also shows that the caps follow the display as it
    // is now: 36 entries less 20 reserved leaves 16.
    gdi::SetDisplayPalette(36, 20);
    EXPECT_EQ(GetDeviceCaps(dc, SIZEPALETTE) - GetDeviceCaps(dc, NUMRESERVED), 16);
    gdi::SetDisplayPalette(0, 0);
    EXPECT_FALSE(GetDeviceCaps(dc, RASTERCAPS) & RC_PALETTE);
    EXPECT_EQ(GetDeviceCaps(dc, SIZEPALETTE), 0);
    DeleteDC(dc);
}

TEST(Colours, RgbShowsAsTheNearestStaticColour) {
    HDC dc = CreateCompatibleDC(0);
    struct Case {
        COLORREF asked;
        uint32_t shown;
    };
    // The first case has a near rival: 200 is 55 away from full red but 72 away from the static
    // dark red (128, 0, 0). The grey of 100 is 28 per channel from 128 and 100 per channel from
    // black.
    for (Case c : {Case{RGB(200, 0, 0), gdi::Rgb(255, 0, 0)}, Case{RGB(0, 0, 255), gdi::Rgb(0, 0, 255)},
                   Case{RGB(255, 0, 255), gdi::Rgb(255, 0, 255)}, Case{RGB(100, 100, 100), gdi::Rgb(128, 128, 128)},
                   Case{RGB(192, 192, 192), gdi::Rgb(192, 192, 192)}, Case{RGB(10, 10, 10), 0}}) {
        EXPECT_EQ(gdi::ResolveColour(dc, c.asked), c.shown) << std::hex << c.asked;
    }
    // Without a palette display, colours are shown as given.
    gdi::SetDisplayPalette(0, 0);
    EXPECT_EQ(gdi::ResolveColour(dc, RGB(200, 0, 0)), gdi::Rgb(200, 0, 0));
    DeleteDC(dc);
}

TEST(Colours, PaletteIndexAndPaletteRgbUseTheSelectedPalette) {
    HDC dc = CreateCompatibleDC(0);
    // Before any logical palette: the static colours.
    EXPECT_EQ(gdi::ResolveColour(dc, PALETTEINDEX(1)), gdi::Rgb(128, 0, 0));
    EXPECT_EQ(gdi::ResolveColour(dc, PALETTERGB(200, 0, 0)), gdi::Rgb(255, 0, 0));

    // The entries are far enough apart for the nearest-colour checks to have one clear winner, and
    // none equals what the static colours give for the same index.
    PaletteBlock block(3);
    block.set(0, 255, 0, 255);
    block.set(1, 0, 100, 100);
    block.set(2, 0, 200, 200);
    HPALETTE pal = CreatePalette(block.lp());
    ASSERT_NE(pal, 0);
    // The handle of the displaced palette is kept because selecting it again later is what frees
    // pal for deletion.
    HPALETTE previous = SelectPalette(dc, pal, FALSE);
    EXPECT_NE(previous, 0);
    EXPECT_EQ(RealizePalette(dc), 3u);
    EXPECT_EQ(gdi::ResolveColour(dc, PALETTEINDEX(2)), gdi::Rgb(0, 200, 200));
    EXPECT_EQ(gdi::ResolveColour(dc, PALETTEINDEX(7)), gdi::Rgb(255, 0, 255));  // past the end: entry 0
    // Entry 0 differs by 99 in red alone, while entries 1 and 2 are 156 off in red and also differ
    // in green and blue.
    EXPECT_EQ(gdi::ResolveColour(dc, PALETTERGB(156, 0, 255)), gdi::Rgb(255, 0, 255));
    // Entry 1 is 40 away in green and blue, entry 2 is 60 away.
    EXPECT_EQ(gdi::ResolveColour(dc, PALETTERGB(0, 140, 140)), gdi::Rgb(0, 100, 100));

    // A pen's colour is taken when it is selected, and again when the palette changes.
    HPEN pen = CreatePen(PS_SOLID, 1, PALETTEINDEX(1));
    // The bitmap has to be selected before drawing, and its single row of 4 pixels leaves two for
    // each palette.
    HBITMAP bitmap = CreateCompatibleBitmap(dc, 4, 1);
    SelectObject(dc, bitmap);
    SelectObject(dc, pen);
    MoveTo(dc, 0, 0);
    LineTo(dc, 2, 0);
    EXPECT_EQ(GetPixel(dc, 0, 0), RGB(0, 100, 100));
    // The pen stays selected across this call, so the second line shows its index 1 looked up
    // again: (0, 100, 100) before, static (128, 0, 0) after.
    EXPECT_EQ(SelectPalette(dc, previous, FALSE), pal);
    MoveTo(dc, 2, 0);
    LineTo(dc, 4, 0);
    EXPECT_EQ(GetPixel(dc, 3, 0), RGB(128, 0, 0));

    EXPECT_EQ(DeleteObject(pal), TRUE);
    DeleteDC(dc);
    DeleteObject(pen);
    DeleteObject(bitmap);
}

// A context looks its palette up when the palette is selected: a pen made or selected
// later, and one selected before the palette changed, take the colours of the palette
// selected now, also after a deleted palette's memory went to a new one.
TEST(Colours, PensFollowThePaletteSelectedNowAsPalettesComeAndGo) {
    auto make = [](BYTE green) {
        PaletteBlock block(3);
        for (int i = 0; i < 3; ++i) block.set(i, 0, BYTE(green + i), 0);
        return CreatePalette(block.lp());
    };
    HDC dc = CreateCompatibleDC(0);
    HBITMAP bitmap = CreateCompatibleBitmap(dc, 8, 1);
    SelectObject(dc, bitmap);
    auto drawn = [&](HPEN pen, int16_t x) {
        SelectObject(dc, pen);
        MoveTo(dc, x, 0);
        LineTo(dc, int16_t(x + 1), 0);
        return GetPixel(dc, x, 0);
    };
    HPALETTE a = make(10), b = make(20);
    HPALETTE initial = SelectPalette(dc, a, FALSE);
    HPEN one = CreatePen(PS_SOLID, 1, PALETTEINDEX(1));
    EXPECT_EQ(drawn(one, 0), RGB(0, 11, 0));
    SelectPalette(dc, b, FALSE);
    EXPECT_EQ(drawn(one, 1), RGB(0, 21, 0));  // the selected pen, resolved again
    HPEN two = CreatePen(PS_SOLID, 1, PALETTEINDEX(2));
    EXPECT_EQ(drawn(two, 2), RGB(0, 22, 0));
    SelectPalette(dc, a, FALSE);
    EXPECT_EQ(DeleteObject(b), TRUE);
    HPALETTE c = make(30);  // may use b's memory
    EXPECT_EQ(drawn(two, 3), RGB(0, 12, 0));
    SelectPalette(dc, c, FALSE);
    EXPECT_EQ(drawn(one, 4), RGB(0, 31, 0));
    SelectPalette(dc, initial, FALSE);
    EXPECT_EQ(drawn(two, 5), RGB(0, 128, 0));  // the static colours again
    DeleteDC(dc);
    for (HGDIOBJ h : {HGDIOBJ(a), HGDIOBJ(c), HGDIOBJ(one), HGDIOBJ(two), HGDIOBJ(bitmap)})
        EXPECT_EQ(DeleteObject(h), TRUE);
}

TEST(Colours, SelectPaletteFailsOnRequestAndOnBadHandles) {
    HDC dc = CreateCompatibleDC(0);
    PaletteBlock block(2);
    HPALETTE pal = CreatePalette(block.lp());
    // The request is used up by one call: the first SelectPalette fails and the same call right
    // after it succeeds.
    gdi::FailNextSelectPalette();
    EXPECT_EQ(SelectPalette(dc, pal, FALSE), 0);
    EXPECT_NE(SelectPalette(dc, pal, FALSE), 0);
    // A handle of another kind and an unknown context both fail without disturbing the selection,
    // which is why pal still can't be deleted below.
    EXPECT_EQ(SelectPalette(dc, GetStockObject(WHITE_PEN), FALSE), 0);
    EXPECT_EQ(SelectPalette(0x7777, pal, FALSE), 0);
    EXPECT_EQ(SelectObject(dc, pal), 0);  // palettes are not selected as objects
    EXPECT_EQ(DeleteObject(pal), FALSE);  // still selected
    // Deleting the context releases the palette, so the same DeleteObject call now succeeds.
    DeleteDC(dc);
    EXPECT_EQ(DeleteObject(pal), TRUE);

    PaletteBlock bad(2);
    // The constructor wrote 0x300, so the version is the one thing that sets this block apart from
    // the accepted one above.
    bad.lp()->palVersion = 0x200;
    EXPECT_EQ(CreatePalette(bad.lp()), 0);
    EXPECT_EQ(CreatePalette(nullptr), 0);
}

}  // namespace
