// Rectangle, BitBlt and single pixels through device contexts.
#include "platform/observe.h"
#include "platform/win16.h"

#include <gtest/gtest.h>

namespace {

struct Memory {
    HDC dc = CreateCompatibleDC(0);
    HBITMAP bitmap;
    Memory(int w, int h) : bitmap(CreateCompatibleBitmap(dc, int16_t(w), int16_t(h))) { SelectObject(dc, bitmap); }
    ~Memory() {
        DeleteDC(dc);
        DeleteObject(bitmap);
    }
    gdi::Surface& surface() { return *gdi::SurfaceOf(dc); }
    int count(uint32_t colour) {
        int n = 0;
        for (uint32_t p : surface().pixels) n += p == colour;
        return n;
    }
};

constexpr uint32_t kWhite = gdi::Rgb(255, 255, 255), kGrey = gdi::Rgb(128, 128, 128);

TEST(Rectangle, PenRingAndBrushInsideWithRightAndBottomExcluded) {
    Memory m(8, 8);
    SelectObject(m.dc, GetStockObject(WHITE_PEN));
    SelectObject(m.dc, GetStockObject(GRAY_BRUSH));
    Rectangle(m.dc, 1, 1, 5, 3);
    EXPECT_EQ(m.count(kWhite), 8);
    EXPECT_EQ(m.count(kGrey), 0);

    Rectangle(m.dc, 0, 0, 6, 5);  // 6 x 5 box: 18 ring pixels, 4 x 3 inside
    EXPECT_EQ(m.count(kWhite), 18);
    EXPECT_EQ(m.count(kGrey), 12);
    EXPECT_EQ(m.surface().at(5, 4), kWhite);
    EXPECT_EQ(m.surface().at(6, 4), 0u);
    EXPECT_EQ(m.surface().at(5, 5), 0u);
}

TEST(Rectangle, NullPenAndNullBrushAreHonoured) {
    Memory m(8, 8);
    SelectObject(m.dc, GetStockObject(NULL_PEN));
    SelectObject(m.dc, GetStockObject(WHITE_BRUSH));
    Rectangle(m.dc, 1, 1, 4, 4);
    EXPECT_EQ(m.count(kWhite), 9);

    Memory n(8, 8);
    SelectObject(n.dc, GetStockObject(WHITE_PEN));
    SelectObject(n.dc, GetStockObject(NULL_BRUSH));
    Rectangle(n.dc, 0, 0, 4, 4);
    EXPECT_EQ(n.count(kWhite), 12);

    // On white, the hollow brush leaves the inside white where a black fill would not.
    Memory w(8, 8);
    BitBlt(w.dc, 0, 0, 8, 8, 0, 0, 0, WHITENESS);
    SelectObject(w.dc, GetStockObject(BLACK_PEN));
    SelectObject(w.dc, GetStockObject(NULL_BRUSH));
    Rectangle(w.dc, 0, 0, 4, 4);
    EXPECT_EQ(w.count(kWhite), 64 - 12) << "only the outline is drawn";

    // A line drawn with the null pen leaves no mark.
    SelectObject(w.dc, GetStockObject(NULL_PEN));
    BitBlt(w.dc, 0, 0, 8, 8, 0, 0, 0, WHITENESS);
    MoveTo(w.dc, 0, 0);
    LineTo(w.dc, 7, 7);
    EXPECT_EQ(w.count(kWhite), 64);
}

TEST(BitBlt, CopyIsClippedToSourceAndDestination) {
    Memory src(4, 4), dst(6, 6);
    BitBlt(src.dc, 0, 0, 4, 4, 0, 0, 0, WHITENESS);
    EXPECT_EQ(src.count(kWhite), 16);

    // Source block (2,2)..(6,6) only has 2 x 2 pixels; placed at (3,3) they cover (3,3)..(4,4).
    EXPECT_NE(BitBlt(dst.dc, 3, 3, 4, 4, src.dc, 2, 2, SRCCOPY), 0);
    EXPECT_EQ(dst.count(kWhite), 4);
    EXPECT_EQ(dst.surface().at(4, 4), kWhite);
    EXPECT_EQ(dst.surface().at(5, 5), 0u);

    // A negative destination and source offset: only what both hold is copied.
    BitBlt(dst.dc, -2, -1, 10, 10, src.dc, -1, 0, SRCCOPY);
    EXPECT_EQ(dst.surface().at(0, 0), kWhite);  // source (1,1)
    EXPECT_EQ(dst.surface().at(2, 0), kWhite);  // source (3,1)
    EXPECT_EQ(dst.count(kWhite), 4 + 9);  // the earlier 2 x 2 and a 3 x 3 corner

    BitBlt(dst.dc, 0, 0, 100, 100, 0, 0, 0, BLACKNESS);
    EXPECT_EQ(dst.count(0), 36);
}

TEST(BitBlt, UnknownRasterOperationsAndContextsFail) {
    Memory m(4, 4);
    EXPECT_EQ(BitBlt(m.dc, 0, 0, 4, 4, m.dc, 0, 0, 0x00660046L), 0);
    EXPECT_EQ(BitBlt(m.dc, 0, 0, 4, 4, 0x7777, 0, 0, SRCCOPY), 0);
    EXPECT_EQ(BitBlt(0x7777, 0, 0, 4, 4, 0, 0, 0, BLACKNESS), 0);
}

TEST(Pixels, SetAndGetWithinTheSurfaceOnly) {
    Memory m(4, 4);
    EXPECT_EQ(SetPixel(m.dc, 1, 2, RGB(200, 0, 0)), RGB(255, 0, 0));  // nearest static colour
    EXPECT_EQ(GetPixel(m.dc, 1, 2), RGB(255, 0, 0));
    EXPECT_EQ(SetPixel(m.dc, 4, 0, RGB(255, 255, 255)), COLORREF(-1));
    EXPECT_EQ(GetPixel(m.dc, -1, 0), COLORREF(-1));
}

}  // namespace
