// MoveTo and LineTo through a context whose area is offset on its surface and whose clip
// is smaller than its area: segments that can't reach the clip are dropped before they are
// drawn, and every segment leaves the same pixels and the same current position as the
// raster's own clipped line.
#include "platform/observe.h"
#include "platform/win16.h"

#include <gtest/gtest.h>

#include <iterator>
#include <random>
#include <string>
#include <vector>

namespace {

// The area starts at (7, 5) of a 60 x 40 surface; the clip is (12, 9) to (40, 30) there,
// (5, 4) to (33, 25) in the context's coordinates.
const gdi::Rect kArea{7, 5, 57, 38};
const gdi::Rect kClip{12, 9, 40, 30};

struct Segment {
    int x1, y1, x2, y2;
};

// Draws the segment with LineTo after a MoveTo to its start; checks the pixels against the
// raster's line on a surface of its own, and the current position after it.
void ExpectAsTheRaster(const Segment& s) {
    gdi::Surface surface(60, 40), expected(60, 40);
    HDC dc = gdi::CreateWindowDC(&surface, kArea, kClip);
    SelectObject(dc, GetStockObject(WHITE_PEN));
    uint64_t generation = surface.generation;
    MoveTo(dc, int16_t(s.x1), int16_t(s.y1));
    EXPECT_EQ(LineTo(dc, int16_t(s.x2), int16_t(s.y2)), TRUE);
    int drawn = gdi::DrawLine(expected, kClip, kArea.left + s.x1, kArea.top + s.y1, kArea.left + s.x2,
                              kArea.top + s.y2, gdi::Rgb(255, 255, 255));
    std::string name = std::to_string(s.x1) + "," + std::to_string(s.y1) + " to " + std::to_string(s.x2) + "," +
                       std::to_string(s.y2);
    EXPECT_EQ(surface.pixels, expected.pixels) << name;
    // A segment that sets no pixel leaves the surface unmarked.
    EXPECT_EQ(surface.generation == generation, drawn == 0) << name;
    EXPECT_EQ(MoveTo(dc, 0, 0), DWORD(MAKELONG(s.x2, s.y2))) << name;
    DeleteDC(dc);
}

TEST(LineCalls, SegmentsAroundTheClipDrawAsTheRasterDoes) {
    // The clip in context coordinates: x from 5 to 32, y from 4 to 24 (inclusive).
    const Segment segments[] = {
        // Wholly beyond one side: left, right, above, below, and just beyond each edge.
        {-20, 10, 4, 12}, {33, 5, 80, 20}, {10, -30, 20, 3}, {6, 25, 30, 25},
        {4, 4, 4, 24}, {33, 4, 33, 24}, {5, 3, 32, 3}, {5, 25, 32, 25},
        // On each edge, inside.
        {5, 4, 5, 24}, {32, 4, 32, 24}, {5, 4, 32, 4}, {5, 24, 32, 24},
        // Beyond no single side but past the clip's corner, so nothing shows.
        {0, 2, 3, -1}, {30, 30, 36, 22}, {-3, 20, 3, 28},
        // Partly inside, through an edge or a corner, and across the whole clip.
        {0, 10, 10, 12}, {20, 20, 40, 30}, {2, 1, 8, 7}, {-100, -80, 200, 160},
        {-32768, 10, 32767, 12}, {18, -32768, 19, 32767},
        // Ends beyond opposite sides, and a single point.
        {0, 30, 40, -5}, {10, 10, 10, 10}, {4, 10, 4, 10},
    };
    for (const Segment& s : segments) ExpectAsTheRaster(s);
}

TEST(LineCalls, RandomSegmentsNearAndFarDrawAsTheRasterDoes) {
    std::mt19937 random(11);
    std::uniform_int_distribution<int> near(-15, 50), far(-32768, 32767);
    for (int n = 0; n < 400; ++n) {
        auto pick = [&] { return n % 4 == 0 ? far(random) : near(random); };
        ExpectAsTheRaster({pick(), pick(), pick(), pick()});
    }
}

// A chain of LineTo calls wandering in and out of the clip: the dropped ones still move the
// position that the next one starts from.
TEST(LineCalls, DroppedSegmentsOfAChainMoveThePosition) {
    const POINT chain[] = {{10, 10}, {-20, 10}, {-20, -20}, {40, -20}, {20, 15}, {20, 60}, {-5, 60}, {8, 12}};
    gdi::Surface surface(60, 40), expected(60, 40);
    HDC dc = gdi::CreateWindowDC(&surface, kArea, kClip);
    SelectObject(dc, GetStockObject(WHITE_PEN));
    std::vector<Segment> seen;
    gdi::ObserveLines([&](HDC, int x1, int y1, int x2, int y2) { seen.push_back({x1, y1, x2, y2}); });
    MoveTo(dc, int16_t(chain[0].x), int16_t(chain[0].y));
    for (size_t i = 1; i < std::size(chain); ++i) {
        LineTo(dc, int16_t(chain[i].x), int16_t(chain[i].y));
        gdi::DrawLine(expected, kClip, kArea.left + chain[i - 1].x, kArea.top + chain[i - 1].y,
                      kArea.left + chain[i].x, kArea.top + chain[i].y, gdi::Rgb(255, 255, 255));
    }
    gdi::ObserveLines({});
    EXPECT_EQ(surface.pixels, expected.pixels);
    // The observer saw every call, the dropped ones too, from where the one before ended.
    ASSERT_EQ(seen.size(), std::size(chain) - 1);
    for (size_t i = 0; i < seen.size(); ++i) {
        EXPECT_EQ(seen[i].x1, chain[i].x);
        EXPECT_EQ(seen[i].y1, chain[i].y);
        EXPECT_EQ(seen[i].x2, chain[i + 1].x);
        EXPECT_EQ(seen[i].y2, chain[i + 1].y);
    }
    DeleteDC(dc);
}

// The pen's visibility and the surface's size are looked at only for segments that may
// reach the clip: a null pen draws nothing, and a surface that shrank since the context was
// placed is drawn only within its bounds.
TEST(LineCalls, NullPenAndAShrunkenSurface) {
    gdi::Surface surface(60, 40);
    HDC dc = gdi::CreateWindowDC(&surface, kArea, kClip);
    SelectObject(dc, GetStockObject(NULL_PEN));
    MoveTo(dc, 6, 6);
    EXPECT_EQ(LineTo(dc, 30, 20), TRUE);
    EXPECT_EQ(surface.pixels, gdi::Surface(60, 40).pixels);
    EXPECT_EQ(MoveTo(dc, 0, 0), DWORD(MAKELONG(30, 20)));

    SelectObject(dc, GetStockObject(WHITE_PEN));
    surface.resize(20, 15);
    gdi::Surface expected(20, 15);
    MoveTo(dc, 5, 4);
    LineTo(dc, 30, 20);
    gdi::DrawLine(expected, kClip, 12, 9, 37, 25, gdi::Rgb(255, 255, 255));
    EXPECT_EQ(surface.pixels, expected.pixels);
    EXPECT_NE(surface.at(12, 9), 0u);
    DeleteDC(dc);
}

}  // namespace
