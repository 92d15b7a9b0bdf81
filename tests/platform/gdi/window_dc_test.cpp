// Window contexts: drawing lands in their area of the surface, within their clip, and
// every change marks the surface.
#include "platform/observe.h"
#include "platform/win16.h"

#include <gtest/gtest.h>

namespace {

TEST(WindowDC, DrawsInItsAreaWithinItsClip) {
    gdi::Surface surface(40, 30);
    // The area starts at (10, 5); only its top-left 8 x 6 pixels may be drawn.
    HDC dc = gdi::CreateWindowDC(&surface, {10, 5, 30, 25}, {10, 5, 18, 11});
    EXPECT_EQ(gdi::SurfaceOf(dc), &surface);
    SelectObject(dc, GetStockObject(WHITE_PEN));
    MoveTo(dc, 0, 0);
    // Coordinates are relative to the area: the line runs along surface row 5 from x = 10, and the
    // clip ends it before x = 18.
    LineTo(dc, 20, 0);
    for (int x = 0; x < 40; ++x) EXPECT_EQ(surface.at(x, 5) != 0, x >= 10 && x < 18) << x;
    EXPECT_EQ(GetPixel(dc, 0, 0), RGB(255, 255, 255));
    // (8, 0) is surface pixel (18, 5), the first one right of the clip, where GetPixel returns -1
    // instead of a colour.
    EXPECT_EQ(GetPixel(dc, 8, 0), COLORREF(-1));

    BitBlt(dc, -5, -5, 100, 100, 0, 0, 0, WHITENESS);
    int white = 0;
    for (uint32_t p : surface.pixels) white += p != 0;
    // The line drawn earlier lies inside the clip, so it adds nothing to the 48 pixels.
    EXPECT_EQ(white, 8 * 6);
    DeleteDC(dc);
}

TEST(WindowDC, RetargetMovesTheContextAndKeepsItsObjects) {
    gdi::Surface first(10, 10), second(20, 20);
    HDC dc = gdi::CreateWindowDC(&first, first.bounds(), first.bounds());
    SelectObject(dc, GetStockObject(WHITE_PEN));
    MoveTo(dc, 1, 1);
    gdi::RetargetWindowDC(dc, &second, {5, 5, 20, 20}, second.bounds());
    // The position (1, 1) set before the move now means (6, 6) on the second surface. LineTo
    // leaves out its end point, so only x = 6 and 7 are drawn.
    LineTo(dc, 3, 1);
    EXPECT_EQ(second.at(6, 6), gdi::Rgb(255, 255, 255));
    EXPECT_EQ(second.at(7, 6), gdi::Rgb(255, 255, 255));
    EXPECT_EQ(first.at(1, 1), 0u);
    DeleteDC(dc);
}

TEST(WindowDC, OnlyRealChangesMarkTheSurface) {
    gdi::Surface surface(10, 10);
    HDC dc = gdi::CreateWindowDC(&surface, surface.bounds(), surface.bounds());
    SelectObject(dc, GetStockObject(WHITE_PEN));
    uint64_t g = surface.generation;
    MoveTo(dc, 20, 20);
    LineTo(dc, 30, 30);
    BitBlt(dc, 12, 0, 5, 5, 0, 0, 0, BLACKNESS);
    EXPECT_EQ(surface.generation, g);
    // The line starts from (30, 30), where the invisible one ended, and crosses the surface on its
    // way to the corner.
    LineTo(dc, 0, 0);
    EXPECT_GT(surface.generation, g);
    // Read again before each call, so that each has to raise the count itself.
    g = surface.generation;
    Rectangle(dc, 2, 2, 4, 4);
    EXPECT_GT(surface.generation, g);
    g = surface.generation;
    TextOut(dc, 0, 0, "A", 1);
    EXPECT_GT(surface.generation, g);
    DeleteDC(dc);
}

}  // namespace
