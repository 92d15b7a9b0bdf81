// Handles: stock objects, creation and deletion, selection, and the live-object count.
#include "platform/observe.h"
#include "platform/win16.h"

#include <gtest/gtest.h>

namespace {

TEST(Objects, StockObjectsExistAndAreNeverDeletedOrCounted) {
    // Counts are compared with a starting value, so objects that were alive before the test don't
    // matter.
    size_t before = gdi::LiveObjectCount();
    for (int16_t i : {WHITE_BRUSH, LTGRAY_BRUSH, GRAY_BRUSH, BLACK_BRUSH, NULL_BRUSH, WHITE_PEN, BLACK_PEN, NULL_PEN,
                      SYSTEM_FONT}) {
        HGDIOBJ h = GetStockObject(i);
        EXPECT_NE(h, 0) << i;
        // Asking again gives the same handle, so a stock object can be recognised by comparing
        // handles, as the selection test does.
        EXPECT_EQ(GetStockObject(i), h);
        EXPECT_EQ(DeleteObject(h), FALSE);
    }
    EXPECT_EQ(GetStockObject(12), 0);
    EXPECT_EQ(gdi::LiveObjectCount(), before);
}

TEST(Objects, CountFollowsCreationAndDeletion) {
    size_t base = gdi::LiveObjectCount();
    HPEN pen = CreatePen(PS_SOLID, 1, RGB(1, 2, 3));
    HBRUSH brush = CreateSolidBrush(RGB(4, 5, 6));
    HDC dc = CreateCompatibleDC(0);
    HBITMAP bitmap = CreateCompatibleBitmap(dc, 10, 10);
    // The four are the pen, brush, context and bitmap. The small bitmap that the context starts
    // with is not counted.
    EXPECT_EQ(gdi::LiveObjectCount(), base + 4);
    EXPECT_EQ(DeleteObject(pen), TRUE);
    EXPECT_EQ(DeleteObject(pen), FALSE);  // already gone
    // The refusal leaves the context usable, so DeleteDC still succeeds on it.
    EXPECT_EQ(DeleteObject(dc), FALSE);   // contexts go with DeleteDC
    EXPECT_EQ(DeleteDC(dc), TRUE);
    EXPECT_EQ(DeleteObject(brush), TRUE);
    EXPECT_EQ(DeleteObject(bitmap), TRUE);
    EXPECT_EQ(gdi::LiveObjectCount(), base);
}

TEST(Objects, SelectReturnsTheDisplacedObjectOfEachKind) {
    HDC dc = CreateCompatibleDC(0);
    HPEN pen = CreatePen(PS_SOLID, 1, RGB(255, 0, 0));
    HBRUSH brush = CreateSolidBrush(RGB(0, 0, 255));
    HBITMAP bitmap = CreateCompatibleBitmap(dc, 3, 3);
    // SelectObject replaces the object of the same kind and returns it, so these results also show
    // what a new context holds: black pen, white brush and system font.
    EXPECT_EQ(SelectObject(dc, pen), GetStockObject(BLACK_PEN));
    EXPECT_EQ(SelectObject(dc, GetStockObject(WHITE_PEN)), pen);
    EXPECT_EQ(SelectObject(dc, brush), GetStockObject(WHITE_BRUSH));
    EXPECT_EQ(SelectObject(dc, GetStockObject(SYSTEM_FONT)), GetStockObject(SYSTEM_FONT));
    HBITMAP initial = SelectObject(dc, bitmap);
    EXPECT_NE(initial, 0);  // the 1 x 1 bitmap a memory context starts with
    // Selecting the first bitmap again is how the test's own bitmap is released while the context
    // lives on.
    EXPECT_EQ(SelectObject(dc, initial), bitmap);
    // An unknown object and an unknown context both give 0, the same value for either failure.
    EXPECT_EQ(SelectObject(dc, 0x7777), 0);
    EXPECT_EQ(SelectObject(0x7777, pen), 0);
    // The brush is still selected at this point, so the context has to go before the deletions
    // below can succeed.
    DeleteDC(dc);
    // The casts give the three handles one type, which the braced list needs.
    for (HGDIOBJ h : {HGDIOBJ(pen), HGDIOBJ(brush), HGDIOBJ(bitmap)}) EXPECT_EQ(DeleteObject(h), TRUE);
}

TEST(Objects, SelectedObjectsAreNotDeletedUntilReleased) {
    size_t base = gdi::LiveObjectCount();
    HDC dc = CreateCompatibleDC(0);
    HPEN pen = CreatePen(PS_SOLID, 1, RGB(255, 0, 0));
    HBITMAP bitmap = CreateCompatibleBitmap(dc, 3, 3);
    SelectObject(dc, pen);
    SelectObject(dc, bitmap);
    EXPECT_EQ(DeleteObject(pen), FALSE);
    EXPECT_EQ(DeleteObject(bitmap), FALSE);
    // The refused deletions took nothing away: context, pen and bitmap are still counted.
    EXPECT_EQ(gdi::LiveObjectCount(), base + 3);
    // A bitmap lives in one memory context at a time.
    HDC other = CreateCompatibleDC(dc);
    // The bitmap is still held by dc, so the second context is refused it.
    EXPECT_EQ(SelectObject(other, bitmap), 0);
    DeleteDC(other);
    // Deleting the context releases what it held, and the two deletions refused above now succeed.
    DeleteDC(dc);
    EXPECT_EQ(DeleteObject(pen), TRUE);
    EXPECT_EQ(DeleteObject(bitmap), TRUE);
    EXPECT_EQ(gdi::LiveObjectCount(), base);
}

TEST(Objects, BitmapSizes) {
    HDC dc = CreateCompatibleDC(0);
    // A side of zero is a valid bitmap with a real handle, unlike the negative sides below, which
    // return 0.
    HBITMAP empty = CreateCompatibleBitmap(dc, 0, 0);
    ASSERT_NE(empty, 0);
    SelectObject(dc, empty);
    EXPECT_EQ(gdi::SurfaceOf(dc)->width, 0);
    MoveTo(dc, 0, 0);
    EXPECT_NE(LineTo(dc, 10, 10), 0);  // nothing to draw on, but no failure
    EXPECT_NE(BitBlt(dc, 0, 0, 5, 5, 0, 0, 0, BLACKNESS), 0);
    EXPECT_EQ(CreateCompatibleBitmap(dc, -1, 5), 0);
    EXPECT_EQ(CreateCompatibleBitmap(dc, 5, -1), 0);
    // One side may be longer than kMaxSurfaceSide, because the limit is on the number of pixels
    // and this has just 32767.
    HBITMAP big = CreateCompatibleBitmap(dc, 32767, 1);
    EXPECT_NE(big, 0);
    DeleteObject(big);
    DeleteDC(dc);
    // This bitmap was selected, so it is deleted after the context; the big one was not and could
    // go at once.
    DeleteObject(empty);
}

}  // namespace

// A bitmap of more pixels than the largest surface is refused as a failed allocation was,
// before any memory is taken for it.
TEST(Objects, BitmapsLargerThanTheLargestSurfaceAreRefused) {
    size_t base = gdi::LiveObjectCount();
    // The limit must be below 32767, or max + 1 would not fit in the 16-bit sizes used here.
    const int16_t max = int16_t(gdi::kMaxSurfaceSide);
    // The first two are over by a single column or row, which is max pixels more than max x max.
    const std::pair<int16_t, int16_t> refused[] = {{int16_t(max + 1), max}, {max, int16_t(max + 1)},
                                                   {30000, 30000}, {32767, 32767}};
    for (auto [w, h] : refused) EXPECT_EQ(CreateCompatibleBitmap(0, w, h), 0) << w << " x " << h;
    EXPECT_EQ(gdi::LiveObjectCount(), base);
    // Exactly max x max is still accepted, so the limit itself is included.
    HBITMAP largest = CreateCompatibleBitmap(0, max, max);
    EXPECT_NE(largest, 0);
    DeleteObject(largest);
}
