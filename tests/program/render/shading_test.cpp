// The Lighting palette, the shading pens and the Stereo background brush at the display
// palette sizes the program meets.
#include "platform/observe.h"
#include "tests/program/render/main_window_surfaces.h"

#include <gtest/gtest.h>

namespace {

// The colour the current pen of hMemDC draws with.
uint32_t PenColour() {
    MoveTo(hMemDC, 0, 0);
    LineTo(hMemDC, 1, 0);
    return gdi::SurfaceOf(hMemDC)->at(0, 0);
}

// The colour the brush of hMemDC fills with.
uint32_t BrushColour() {
    Rectangle(hMemDC, 0, 0, 3, 3);
    return gdi::SurfaceOf(hMemDC)->at(1, 1);
}

TEST(Shading, PenEntriesWith236FreeColours) {
    MainWindowSurfaces window;
    EXPECT_EQ(nNumFreeCols, 236);
    EXPECT_EQ(bNotEnoughColors, 0);
    ASSERT_NE(hPal, 0);
    struct Case {
        int16_t y1, y2;
        uint32_t colour;
    };
    for (Case c : {Case{200, 208, gdi::Rgb(0, 177, 177)}, Case{384, 416, gdi::Rgb(0, 253, 253)},
                   Case{300, 300, gdi::Rgb(0, 108, 108)}, Case{-32768, 32767, gdi::Rgb(0, 253, 253)},
                   Case{208, 200, gdi::Rgb(0, 177, 177)}}) {
        UseColor(hMemDC, c.y1, c.y2);
        EXPECT_EQ(PenColour(), c.colour) << c.y1 << " " << c.y2;
    }
    EXPECT_EQ(BrushColour(), gdi::Rgb(255, 0, 255));  // PALETTERGB(156, 0, 255): entry 0
}

TEST(Shading, PaletteSizesAndTheNotEnoughColoursFlag) {
    struct Case {
        int size, reserved;
        int16_t notEnough;
        bool palette;
    };
    for (Case c : {Case{36, 20, 0, true}, Case{35, 20, 1, true}, Case{22, 20, 1, true}, Case{21, 20, 1, false},
                   Case{20, 20, 1, false}}) {
        gdi::SetDisplayPalette(c.size, c.reserved);
        bNotEnoughColors = 0;  // a fresh run
        MainWindowSurfaces window;
        EXPECT_EQ(nNumFreeCols, c.size - c.reserved);
        EXPECT_EQ(bNotEnoughColors, c.notEnough) << c.size;
        EXPECT_EQ(hPal != 0, c.palette) << c.size;
        EXPECT_EQ(BrushColour(), gdi::Rgb(255, 0, 255)) << c.size;
    }
}

TEST(Shading, SixteenFreeColoursShadeEveryCellWithTheLastEntry) {
    gdi::SetDisplayPalette(36, 20);
    MainWindowSurfaces window;
    for (int16_t y2 : {200, 208, 416}) {
        UseColor(hMemDC, 200, y2);
        EXPECT_EQ(PenColour(), gdi::Rgb(0, 239, 239));
    }
}

TEST(Shading, DisplayWithoutPaletteGetsThePlainMagentaBrush) {
    gdi::SetDisplayPalette(0, 0);  // true colour: the brush colour shows as given
    MainWindowSurfaces window;
    EXPECT_EQ(hPal, 0);
    EXPECT_EQ(bNotEnoughColors, 1);
    EXPECT_EQ(BrushColour(), gdi::Rgb(255, 0, 255));
}

TEST(Shading, MissingPaletteBlockMeansNoPalette) {
    for (kernel::Fault fault : {kernel::Fault::LocalAlloc, kernel::Fault::LocalLock}) {
        size_t before = gdi::LiveObjectCount();
        kernel::FailCall(fault);
        bNotEnoughColors = 0;
        {
            MainWindowSurfaces window;
            EXPECT_EQ(hPal, 0);
            EXPECT_EQ(bNotEnoughColors, 1);
            EXPECT_EQ(BrushColour(), gdi::Rgb(255, 0, 255));
        }
        EXPECT_EQ(gdi::LiveObjectCount(), before);
    }
}

TEST(Shading, FailedPaletteSelectionWarnsAndCarriesOn) {
    gdi::FailNextSelectPalette();
    MainWindowSurfaces window;
    const auto& boxes = platform::Headless().messageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, "DEBUG");
    EXPECT_EQ(boxes[0].text, "Palette Error");
    EXPECT_NE(hPal, 0);
    EXPECT_NE(hPurpleBrush, 0);
}

TEST(Shading, UseColorDeletesOnlyTheShadingPenItDisplaces) {
    MainWindowSurfaces window;
    size_t base = gdi::LiveObjectCount();
    UseColor(hMemDC, 0, 0);  // after Mono: displaces the stock white pen
    HPEN first = hColorPen;
    UseColor(hMemDC, 0, 1);  // deletes the first shading pen
    EXPECT_EQ(DeleteObject(first), FALSE);
    EXPECT_EQ(gdi::LiveObjectCount(), base + 1);

    // A Stereo frame: the red pen releases the shading pen, the blue pen stays current.
    ReleaseShadingPen(SelectObject(hMemDC, hRedPen));
    SelectObject(hMemDC, hBluePen);
    EXPECT_EQ(hColorPen, 0);
    EXPECT_EQ(gdi::LiveObjectCount(), base);

    UseColor(hMemDC, 0, 2);  // after Stereo: displaces the blue pen, which lives on
    EXPECT_EQ(gdi::LiveObjectCount(), base + 1);
    EXPECT_EQ(SelectObject(hMemDC, hBluePen), hColorPen);
}

}  // namespace
