// The cosmetic line rule, through LineTo on a memory context and on the raster directly.
#include "platform/observe.h"
#include "platform/win16.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <set>
#include <utility>
#include <vector>

namespace {

using Pixels = std::set<std::pair<int, int>>;

// Anything nonzero counts as drawn, so lines must be drawn in a colour other than black on a
// surface that starts out black.
Pixels SetPixels(const gdi::Surface& s) {
    Pixels out;
    for (int y = 0; y < s.height; ++y)
        for (int x = 0; x < s.width; ++x)
            if (s.at(x, y)) out.insert({x, y});
    return out;
}

// A memory context on a black bitmap with the white pen, as the renderer uses it.
struct Canvas {
    // Must stay declared before the bitmap, whose initialiser uses it; members are initialised in
    // order of declaration.
    HDC dc = CreateCompatibleDC(0);
    HBITMAP bitmap;
    Canvas(int w, int h) : bitmap(CreateCompatibleBitmap(dc, w, h)) {
        SelectObject(dc, bitmap);
        SelectObject(dc, GetStockObject(WHITE_PEN));
    }
    ~Canvas() {
        // The context goes first, because a bitmap that is still selected can't be deleted.
        DeleteDC(dc);
        DeleteObject(bitmap);
    }
    gdi::Surface& surface() { return *gdi::SurfaceOf(dc); }
    // Coordinates must fit in 16 bits or the casts change them. A failed assertion here leaves
    // this function but doesn't stop the calling test.
    void line(int x1, int y1, int x2, int y2) {
        MoveTo(dc, int16_t(x1), int16_t(y1));
        ASSERT_NE(LineTo(dc, int16_t(x2), int16_t(y2)), 0);
    }
};

struct LineCase {
    int x1, y1, x2, y2;
    Pixels pixels;
};

TEST(LineRule, TableOfSegments) {
    // The end point is left out, so a segment of no length draws nothing. Ties go to the smaller
    // coordinate in either direction: from (0,0) to (4,2) the exact y at x = 1 is 0.5 and becomes
    // 0, and on the way back y at x = 3 is 1.5 and becomes 1.
    const std::vector<LineCase> cases = {
        {0, 0, 5, 0, {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}}},
        {3, 3, 3, 3, {}},
        {0, 0, 4, 2, {{0, 0}, {1, 0}, {2, 1}, {3, 1}}},
        {4, 2, 0, 0, {{4, 2}, {3, 1}, {2, 1}, {1, 0}}},
        {5, 0, 0, 0, {{5, 0}, {4, 0}, {3, 0}, {2, 0}, {1, 0}}},
        {0, 4, 0, 0, {{0, 4}, {0, 3}, {0, 2}, {0, 1}}},
        {0, 0, 3, 3, {{0, 0}, {1, 1}, {2, 2}}},
        // Steep lines: a tie on the x offset goes to the smaller x.
        {0, 0, 2, 4, {{0, 0}, {0, 1}, {1, 2}, {1, 3}}},
        {2, 4, 0, 0, {{2, 4}, {1, 3}, {1, 2}, {0, 1}}},
    };
    for (const LineCase& c : cases) {
        Canvas canvas(8, 8);
        canvas.line(c.x1, c.y1, c.x2, c.y2);
        EXPECT_EQ(SetPixels(canvas.surface()), c.pixels) << c.x1 << "," << c.y1 << " to " << c.x2 << "," << c.y2;
    }
}

TEST(LineRule, SharedPointOfAChainIsDrawnOnceAndPositionMoves) {
    Canvas canvas(8, 8);
    MoveTo(canvas.dc, 1, 1);
    LineTo(canvas.dc, 5, 1);
    // The corner (5,1) is left out by the first line as its end and drawn by this one as its
    // start.
    LineTo(canvas.dc, 5, 4);
    EXPECT_EQ(SetPixels(canvas.surface()),
              (Pixels{{1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}, {5, 2}, {5, 3}}));
    // MoveTo returns the previous position, x in the low word and y in the high word, so the
    // chain's undrawn end (5,4) is still the current point.
    EXPECT_EQ(MoveTo(canvas.dc, 0, 0), DWORD(MAKELONG(5, 4)));
}

TEST(LineRule, FarOffDiagonalDrawsExactlyItsVisiblePart) {
    Canvas canvas(100, 60);
    canvas.line(-30000, -30000, 30000, 30000);
    Pixels expected;
    // The bitmap is 100 wide but 60 high, so the diagonal leaves through the bottom after (59,59).
    for (int i = 0; i < 60; ++i) expected.insert({i, i});
    EXPECT_EQ(SetPixels(canvas.surface()), expected);
}

TEST(LineRule, SegmentOutsideTheSurfaceLeavesItUntouched) {
    Canvas canvas(50, 50);
    uint64_t before = canvas.surface().generation;
    // This one starts below the 50 rows and runs further down; the next crosses the rows but stays
    // at x = 60, right of the surface. Neither may raise the generation, as nothing is drawn.
    canvas.line(-32768, 100, 32767, 32767);
    canvas.line(60, -5, 60, 40);
    EXPECT_TRUE(SetPixels(canvas.surface()).empty());
    EXPECT_EQ(canvas.surface().generation, before);
}

// The whole ideal line walked step by step, to compare the clipped drawing with.
Pixels ReferenceLine(int x1, int y1, int x2, int y2, const gdi::Rect& clip) {
    Pixels out;
    long dx = x2 - x1, dy = y2 - y1;
    // M is the length along the longer axis and m along the shorter. The loop takes M steps, which
    // leaves out the end point and gives none when both ends coincide.
    long M = std::max(std::labs(dx), std::labs(dy)), m = std::min(std::labs(dx), std::labs(dy));
    bool xMajor = std::labs(dx) >= std::labs(dy);
    int minorDir = (xMajor ? dy : dx) >= 0 ? 1 : -1;
    for (long i = 0; i < M; ++i) {
        long twice = 2 * i * m;  // 2 * i * m / M is twice the exact offset
        // Whole pixels moved along the shorter axis, rounded down. The remainder is then compared
        // with M, which stands for half a pixel.
        long offset = twice / (2 * M);
        long rest = twice - offset * 2 * M;
        // An exact half moves on just when the shorter axis runs backwards, so it lands on the
        // smaller coordinate. From (4,2) to (0,0) at i = 1, twice is 4, offset 0 and rest 4, equal
        // to M, so offset becomes 1 and y is 1.
        if (rest > M || (rest == M && minorDir < 0)) ++offset;
        long major = i * ((xMajor ? dx : dy) > 0 ? 1 : -1), minor = offset * minorDir;
        int x = int(x1 + (xMajor ? major : minor)), y = int(y1 + (xMajor ? minor : major));
        if (clip.contains(x, y)) out.insert({x, y});
    }
    return out;
}

TEST(LineRule, ClippedDrawingMatchesTheFullWalk) {
    // The fixed seed repeats the same segments on each run, so a failure can be reproduced.
    std::mt19937 random(7);
    std::uniform_int_distribution<int> near(-20, 80), far(-32768, 32767);
    // The clip starts inside the surface, so drawing that respects just the surface edges would
    // not match.
    const gdi::Rect clip{5, 3, 61, 45};
    for (int n = 0; n < 600; ++n) {
        auto pick = [&] { return n % 3 == 0 ? far(random) : near(random); };
        int x1 = pick(), y1 = pick(), x2 = near(random), y2 = pick();
        // x2 is picked from the near range, so swapping on odd rounds lets the far x be at either
        // end.
        if (n % 2) std::swap(x1, x2);
        gdi::Surface s(64, 48);
        int drawn = gdi::DrawLine(s, clip, x1, y1, x2, y2, 1);
        Pixels expected = ReferenceLine(x1, y1, x2, y2, clip);
        ASSERT_EQ(SetPixels(s), expected) << x1 << "," << y1 << " to " << x2 << "," << y2;
        // A set hides a pixel drawn twice; comparing the returned count with its size brings that
        // out.
        ASSERT_EQ(size_t(drawn), expected.size());
    }
}

}  // namespace
