// Scroll bar geometry: the parts of the program's bars, the thumb rule and the drag mapping.
#include "platform/user/controls/scroll_bar_geometry.h"

#include <gtest/gtest.h>

namespace {

using user::controls::ScrollBarGeometry;
using user::controls::ScrollPart;

// The perspective bar of the Display dialog (68 x 11 units) and a Physics bar (75 x 11).
ScrollBarGeometry Perspective() { return ScrollBarGeometry(136, 22, false, {5, 100}); }
ScrollBarGeometry Physics() { return ScrollBarGeometry(150, 22, false, {0, 1000}); }

TEST(ScrollBarGeometry, ArrowsAreSquaresAtTheEndsAndTheThumbTravelsTheRest) {
    ScrollBarGeometry bar = Perspective();
    EXPECT_EQ(bar.arrow(), 22);
    EXPECT_EQ(bar.trackStart(), 22);
    EXPECT_EQ(bar.trackEnd(), 114);
    ASSERT_TRUE(bar.hasThumb());
    EXPECT_EQ(bar.room(), 70);
    EXPECT_EQ(bar.thumbStart(5), 22);
    EXPECT_EQ(bar.thumbStart(100) + bar.thumbLength(), 114);
    EXPECT_EQ(bar.thumbOffset(25), 15);  // 20 * 70 / 95 = 14.7
    EXPECT_EQ(bar.thumbOffset(500), 70); // positions beyond the range stand at its end
}

TEST(ScrollBarGeometry, ThumbOffsetRoundsHalfUp) {
    // Track room of 3 pixels for the range 0..2: 1 stands at 1.5, drawn at 2.
    ScrollBarGeometry bar(22 * 3 + 3, 22, false, {0, 2});
    ASSERT_EQ(bar.room(), 3);
    EXPECT_EQ(bar.thumbOffset(0), 0);
    EXPECT_EQ(bar.thumbOffset(1), 2);
    EXPECT_EQ(bar.thumbOffset(2), 3);
}

TEST(ScrollBarGeometry, PointsFallOnTheirParts) {
    ScrollBarGeometry bar = Perspective();
    int thumb = bar.thumbStart(25);  // 37 .. 58
    struct Case {
        int x;
        ScrollPart part;
    } cases[] = {
        {0, ScrollPart::LineUp},   {21, ScrollPart::LineUp},   {22, ScrollPart::PageUp},
        {thumb - 1, ScrollPart::PageUp}, {thumb, ScrollPart::Thumb}, {thumb + 21, ScrollPart::Thumb},
        {thumb + 22, ScrollPart::PageDown}, {113, ScrollPart::PageDown}, {114, ScrollPart::LineDown},
        {135, ScrollPart::LineDown}, {136, ScrollPart::None},  {-1, ScrollPart::None},
    };
    for (const Case& c : cases) EXPECT_EQ(bar.partAt(c.x, 10, 25), c.part) << c.x;
    EXPECT_EQ(bar.partAt(50, 22, 25), ScrollPart::None);
}

TEST(ScrollBarGeometry, BarsWithoutRangeOrTrackHaveArrowsOnly) {
    // The rows and columns arrows of the Display dialog: 9 x 18 and 9 x 17 units, no range.
    ScrollBarGeometry rows(18, 36, true, {0, 0}), cols(18, 34, true, {0, 0});
    EXPECT_FALSE(rows.hasThumb());
    EXPECT_EQ(rows.partAt(9, 0, 0), ScrollPart::LineUp);
    EXPECT_EQ(rows.partAt(9, 17, 0), ScrollPart::LineUp);
    EXPECT_EQ(rows.partAt(9, 18, 0), ScrollPart::LineDown);
    EXPECT_EQ(rows.partAt(9, 35, 0), ScrollPart::LineDown);
    EXPECT_EQ(cols.arrow(), 17);
    EXPECT_EQ(cols.partAt(9, 16, 0), ScrollPart::LineUp);
    EXPECT_EQ(cols.partAt(9, 17, 0), ScrollPart::LineDown);
    // A long bar without a range splits its track between the page areas.
    ScrollBarGeometry empty(136, 22, false, {0, 0});
    EXPECT_FALSE(empty.hasThumb());
    EXPECT_EQ(empty.partAt(60, 5, 0), ScrollPart::PageUp);
    EXPECT_EQ(empty.partAt(80, 5, 0), ScrollPart::PageDown);
}

TEST(ScrollBarGeometry, DragOffsetsGiveTheirPositions) {
    ScrollBarGeometry persp = Perspective(), phys = Physics();
    EXPECT_EQ(persp.positionAtOffset(persp.offsetForPosition(37)), 37);
    EXPECT_EQ(phys.positionAtOffset(phys.offsetForPosition(333)), 333);
    EXPECT_EQ(persp.positionAtOffset(-10), 5);
    EXPECT_EQ(persp.positionAtOffset(500), 100);
    // Every position is reached exactly or by the nearest one above it, in order.
    for (const ScrollBarGeometry& bar : {persp, phys}) {
        int previous = -1;
        for (int offset = 0; offset <= bar.room(); ++offset) {
            int pos = bar.positionAtOffset(offset);
            EXPECT_GT(pos, previous);
            EXPECT_EQ(bar.positionAtOffset(bar.offsetForPosition(pos)), pos);
            previous = pos;
        }
    }
}

TEST(ScrollBarGeometry, FarFromTheBarIsMeasuredInThicknesses) {
    ScrollBarGeometry bar = Perspective();
    EXPECT_FALSE(bar.farFromBar(60, 10));
    EXPECT_FALSE(bar.farFromBar(-20, 60));
    EXPECT_FALSE(bar.farFromBar(150, -40));
    EXPECT_TRUE(bar.farFromBar(60, 66));
    EXPECT_TRUE(bar.farFromBar(60, -45));
    EXPECT_TRUE(bar.farFromBar(160, 10));
}

}  // namespace
