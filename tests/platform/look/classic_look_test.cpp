// The classic look's pieces, pixel by pixel where the look is defined.
#include "platform/look/classic_look.h"

#include <gtest/gtest.h>

namespace {

using namespace look;
// Ground for the surfaces, so a pixel that still holds it was not drawn on; the checks need it to
// differ from the look's own colours.
constexpr uint32_t kGround = gdi::Rgb(1, 2, 3);

TEST(ClassicLook, PushButtonOutlineBevelAndFace) {
    struct Case {
        bool pressed, isDefault;
        uint32_t at1_1, at2_2, at17_7, faceAt;  // faceAt: the pixel inside the bevel
    } cases[] = {
        {false, false, kHighlight, kHighlight, kShadow, kFace},
        {true, false, kShadow, kShadow, kHighlight, kFace},
        {false, true, kFrame, kHighlight, kShadow, kFace},
    };
    for (const Case& c : cases) {
        gdi::Surface s(20, 10, kGround);
        Canvas canvas(s, s.bounds(), s.bounds());
        // The returned rectangle is what the outline and bevel leave free. The outline takes 1
        // pixel a side and the bevel 2, so 20 - 2 * 3 = 14; a default button has a second outline
        // ring, so 20 - 2 * 4 = 12.
        gdi::Rect face = PushButtonFrame(canvas, canvas.bounds(), c.pressed, c.isDefault);
        EXPECT_EQ(s.at(0, 0), kGround) << "corner pixels stay out";
        EXPECT_EQ(s.at(19, 9), kGround);
        EXPECT_EQ(s.at(1, 0), kFrame);
        EXPECT_EQ(s.at(0, 5), kFrame);
        EXPECT_EQ(s.at(1, 1), c.at1_1);
        EXPECT_EQ(s.at(2, 2), c.at2_2);
        EXPECT_EQ(s.at(17, 7), c.at17_7);
        EXPECT_EQ(s.at(face.left, face.top), c.faceAt);
        EXPECT_EQ(face.width(), c.isDefault ? 12 : 14);
    }
}

TEST(ClassicLook, DrawingStaysInsideTheAreaAndTheClip) {
    gdi::Surface s(30, 30, kGround);
    // Area first, then clip, with right and bottom edges exclusive. Columns 10 to 14 and rows 10
    // to 19 lie in both, 5 * 10 = 50 pixels.
    Canvas canvas(s, {10, 10, 20, 20}, {0, 0, 15, 30});
    canvas.fill({-5, -5, 50, 50}, kFace);
    int inside = 0;
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 30; ++x) {
            bool expected = x >= 10 && x < 15 && y >= 10 && y < 20;
            EXPECT_EQ(s.at(x, y) == kFace, expected) << x << "," << y;
            inside += expected;
        }
    EXPECT_EQ(inside, 50);
}

TEST(ClassicLook, FocusRectangleInvertsEveryOtherEdgePixelOnce) {
    for (uint32_t ground : {gdi::Rgb(255, 255, 255), gdi::Rgb(0, 0, 0), kGround}) {
        gdi::Surface s(8, 6, ground);
        Canvas canvas(s, s.bounds(), s.bounds());
        FocusRect(canvas, canvas.bounds());
        // Inverting flips every colour bit, so kGround's 1, 2, 3 becomes 254, 253, 252.
        const uint32_t dot = ground ^ 0xFFFFFF;  // black on white, white on black
        for (int x = 0; x < 8; ++x) EXPECT_EQ(s.at(x, 0), x % 2 == 0 ? dot : ground) << x;
        // A second inversion would restore the ground, so a corner drawn with both its edges would
        // look untouched.
        EXPECT_EQ(s.at(0, 0), dot) << "a corner belongs to two edges and is inverted once";
        // Dots fall where x + y is even: 7 + 5 = 12 is a dot, 6 + 5 = 11 is not. The inside stays
        // clear even at 3, 3, where the sum is even.
        EXPECT_EQ(s.at(7, 5), dot);
        EXPECT_EQ(s.at(6, 5), ground);
        EXPECT_EQ(s.at(0, 2), dot);
        EXPECT_EQ(s.at(0, 3), ground);
        EXPECT_EQ(s.at(3, 3), ground);
        FocusRect(canvas, canvas.bounds());
        EXPECT_EQ(s.pixels, gdi::Surface(8, 6, ground).pixels) << "drawn twice, it is gone";
    }
}

TEST(ClassicLook, ArrowsPointTheirWayAndAreCentred) {
    gdi::Surface s(12, 12, kGround);
    Canvas canvas(s, s.bounds(), s.bounds());
    // A mark 5 wide and 3 high in 12 by 12 leaves odd margins, 7 and 9; the halves round down, to
    // column 3 and row 4.
    ArrowMark(canvas, canvas.bounds(), Direction::Up, kFrame);
    // Rows of 1, 3 and 5 pixels around column 5, from row 4 down.
    auto row = [&](int y) {
        int n = 0;
        for (int x = 0; x < 12; ++x) n += s.at(x, y) == kFrame;
        return n;
    };
    EXPECT_EQ(row(3), 0);
    EXPECT_EQ(row(4), 1);
    EXPECT_EQ(s.at(5, 4), kFrame);
    EXPECT_EQ(row(5), 3);
    EXPECT_EQ(row(6), 5);
    EXPECT_EQ(row(7), 0);

    gdi::Surface r(12, 12, kGround);
    Canvas right(r, r.bounds(), r.bounds());
    // The same mark turned on its side: columns 4 to 6, with the base over rows 3 to 7.
    ArrowMark(right, right.bounds(), Direction::Right, kFrame);
    EXPECT_EQ(r.at(6, 5), kFrame);  // the apex
    EXPECT_EQ(r.at(6, 4), kGround);
    EXPECT_EQ(r.at(4, 3), kFrame);  // the base
    EXPECT_EQ(r.at(4, 7), kFrame);
    EXPECT_EQ(r.at(7, 5), kGround);
}

}  // namespace
