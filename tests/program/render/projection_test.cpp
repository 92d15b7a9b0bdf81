// Where the renderer puts the nodes: the segments one frame hands to LineTo, and the
// pixels they leave in the presented picture.
#include "tests/program/render/main_window_surfaces.h"
#include "tests/support/program_run.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <utility>
#include <vector>

namespace {

struct Segment {
    int x1, y1, x2, y2;
    bool operator==(const Segment&) const = default;
};

// The segments drawn into hMemDC during one PlotMeshPosition of the flat mesh.
std::vector<Segment> FrameSegments() {
    std::vector<Segment> drawn;
    gdi::ObserveLines([&](HDC dc, int x1, int y1, int x2, int y2) {
        if (dc == hMemDC) drawn.push_back({x1, y1, x2, y2});
    });
    PlotMeshPosition();
    gdi::ObserveLines({});
    return drawn;
}

bool HasEnd(const std::vector<Segment>& v, int x, int y) {
    return std::any_of(v.begin(), v.end(), [&](const Segment& s) {
        return (s.x1 == x && s.y1 == y) || (s.x2 == x && s.y2 == y);
    });
}

TEST(Projection, DefaultViewSingleAndBlueViews) {
    MainWindowSurfaces window;
    std::vector<Segment> mono = FrameSegments();
    EXPECT_EQ(mono.size(), 182u * 2);
    EXPECT_EQ(mono[0], (Segment{120, 200, 130, 200}));  // node (0, 0) to node (0, 1)
    EXPECT_EQ(mono[1], (Segment{120, 200, 117, 208}));  // node (0, 0) to node (1, 0)
    EXPECT_TRUE(HasEnd(mono, 320, 416));                // node (13, 13)
    EXPECT_EQ(window.client.at(120, 200), gdi::Rgb(255, 255, 255));

    MainWindowSurfaces::Stereo();
    std::vector<Segment> stereo = FrameSegments();
    ASSERT_EQ(stereo.size(), 182u * 4);
    EXPECT_EQ(stereo[2], (Segment{120, 200, 117, 208}));  // red view of (0, 0) to (1, 0)
    EXPECT_EQ(stereo[3], (Segment{120, 200, 116, 208}));  // its blue view
    EXPECT_TRUE(HasEnd(stereo, 287, 416));
    EXPECT_EQ(window.client.at(120, 200), gdi::Rgb(0, 0, 255));  // blue covers its own red
}

// Nodes with heights, seen from both eyes, default view (gap 10, fd 25, px = py = -100,
// 400 x 500). Worked by hand: X = 10c + 20 - 100, Y = h + 10r + 50 - 100, z = r,
// sx = E - (E - X) * 25 / (25 - r) + 200, sy = 25Y / (25 - r) + 250, truncated.
struct HeightCase {
    int r, c;
    int16_t height;
    int redX, blueX, y;  // E = -15 and E = +15; y has no eye offset
};
constexpr HeightCase kHeights[] = {
    {0, 0, 30, 120, 120, 230},     // X -80, Y 30: the picture plane is unscaled
    {1, 0, -16, 117, 116, 191},    // X -80, Y -56: -58.33 + 250; 117.29 and 116.04
    {5, 7, 40, 191, 183, 300},     // X -10, Y 40, scale 25/20: 191.25 and 183.75
    {12, 3, -100, 117, 90, 192},   // X -50, Y -30, scale 25/13: 117.69, 90 exactly; 192.31
};

// Where in one frame's segments the row segment leaving node (r, c) of a 15 x 15 mesh
// lies: a row has 13 cells with a row and a column segment and a last with a column one.
size_t RowSegmentFrom(int r, int c) { return size_t(r * 27 + 2 * c); }

TEST(Projection, HeightsMoveNodesUpAndDownInBothViews) {
    MainWindowSurfaces window;
    // The renderer draws frame `next`; the other frame holds heights it must not use.
    auto setHeights = [] {
        for (int i = 0; i < numRows * numCols; ++i) pPos[cur * numRows * numCols + i] = 77;
        for (int i = 0; i < numRows * numCols; ++i) pPos[next * numRows * numCols + i] = 0;
        for (const HeightCase& h : kHeights) pPos[next * numRows * numCols + h.r * numCols + h.c] = h.height;
    };
    setHeights();
    std::vector<Segment> mono = FrameSegments();
    setHeights();  // the frame flipped `cur` and `next`
    MainWindowSurfaces::Stereo();
    std::vector<Segment> stereo = FrameSegments();
    ASSERT_EQ(mono.size(), 364u);
    ASSERT_EQ(stereo.size(), 728u);
    for (const HeightCase& h : kHeights) {
        size_t i = RowSegmentFrom(h.r, h.c);
        EXPECT_EQ(mono[i].x1, h.redX) << "node (" << h.r << ", " << h.c << ")";
        EXPECT_EQ(mono[i].y1, h.y) << "node (" << h.r << ", " << h.c << ")";
        EXPECT_EQ((std::pair{stereo[2 * i].x1, stereo[2 * i].y1}), (std::pair{h.redX, h.y})) << "red view";
        EXPECT_EQ((std::pair{stereo[2 * i + 1].x1, stereo[2 * i + 1].y1}), (std::pair{h.blueX, h.y})) << "blue view";
    }
    // Their flat neighbours stay where a flat mesh has them: (0, 1) at (130, 200), and
    // the column segment of (5, 7) ends at (6, 7): X -10, Y 10, scale 25/19: 191.58, 263.16.
    EXPECT_EQ(mono[RowSegmentFrom(0, 0)], (Segment{120, 230, 130, 200}));
    EXPECT_EQ(mono[RowSegmentFrom(5, 7) + 1], (Segment{191, 300, 191, 263}));
    EXPECT_EQ(stereo[2 * RowSegmentFrom(5, 7) + 3], (Segment{183, 300, 182, 263})) << "its blue view";
}

TEST(Projection, TruncatesTowardZero) {
    MainWindowSurfaces window;
    px = -400;
    std::vector<Segment> segments = FrameSegments();
    EXPECT_EQ(segments[1], (Segment{-180, 200, -195, 208}));  // -195.208... drawn at -195
}

TEST(Projection, ValuesBeyond16BitsWrap) {
    MainWindowSurfaces window;
    px = 18145;  // node (13, 0) projects to x = 38060
    std::vector<Segment> segments = FrameSegments();
    EXPECT_TRUE(HasEnd(segments, -27476, 416));
}

TEST(Projection, SmallestMeshOutlinesOneCell) {
    numRows = numCols = 3;
    MainWindowSurfaces window;
    std::vector<Segment> segments = FrameSegments();
    const std::vector<Segment> expected = {
        {120, 200, 130, 200},  // (0, 0) to (0, 1)
        {120, 200, 117, 208},  // (0, 0) to (1, 0)
        {130, 200, 127, 208},  // (0, 1) to (1, 1)
        {117, 208, 127, 208},  // (1, 0) to (1, 1)
    };
    EXPECT_EQ(segments, expected);
}

TEST(Projection, RowsBehindTheEyeAreMirroredAndRowFdIsSkipped) {
    MainWindowSurfaces window;
    fd = 5;
    std::vector<Segment> segments = FrameSegments();
    // 182 row segments less row 5's 13; 182 column segments less the 2 x 14 touching row 5.
    EXPECT_EQ(segments.size(), 169u + 154u);
    EXPECT_TRUE(HasEnd(segments, 510, 200));   // node (6, 0)
    EXPECT_TRUE(HasEnd(segments, -140, 200));  // node (6, 13)
}

// Node (r, c) of the frame just drawn, seen from the single view's eye: the scale about
// (halfW + E, halfH) worked in whole numbers, truncated toward zero.
std::pair<int, int> DrawnNode(int r, int c) {
    int16_t h = pPos[cur * numRows * numCols + r * numCols + c];  // drawn, then flipped to cur
    long E = -PD, X = gap * c + 20 + px, Y = h + gap * r + 50 + py, depth = fd - r;
    long sx = ((E + scrnWidth / 2) * depth + (X - E) * fd) / depth;
    long sy = (scrnHeight / 2 * depth + Y * fd) / depth;
    return {int16_t(sx), int16_t(sy)};
}

// The perspective set to 10 in the Display dialog leaves rows 11 to 13 of the 15 x 15 mesh
// behind the eye; in a frame of the moving mesh every drawn end is a node where this frame
// has it, and every node of the live rows but row 10 is drawn.
TEST(Projection, RowsPastTheEyeAreDrawnWhereThisFrameHasThem) {
    std::vector<Segment> drawn;
    RunProgram({
        "menu Run",
        "menu Display",
        "dialog Display drag IDC_PERSP_SCROLL 10",
        "frames 5",
        [&] {
            ASSERT_EQ(fd, 10);
            gdi::ObserveLines([&](HDC dc, int x1, int y1, int x2, int y2) {
                if (dc == hMemDC) drawn.push_back({x1, y1, x2, y2});
            });
        },
        "frames 1",
        [&] {
            gdi::ObserveLines({});
            // 182 row segments less row 10's 13, 182 column segments less the 28 touching row 10.
            ASSERT_EQ(drawn.size(), 169u + 154u) << "one frame";
            const int16_t* drawnFrame = pPos + cur * numRows * numCols;  // the frame before is at next
            ASSERT_FALSE(std::equal(drawnFrame, drawnFrame + numRows * numCols, pPos + next * numRows * numCols))
                << "the mesh moved since the frame before";
            std::set<std::pair<int, int>> nodes, ends;
            for (int r = 0; r <= numRows - 2; ++r)
                for (int c = 0; r != fd && c <= numCols - 2; ++c) nodes.insert(DrawnNode(r, c));
            for (const Segment& s : drawn) {
                ends.insert({s.x1, s.y1});
                ends.insert({s.x2, s.y2});
            }
            for (auto [x, y] : ends) EXPECT_TRUE(nodes.count({x, y})) << "drawn end (" << x << ", " << y << ")";
            for (auto [x, y] : nodes) EXPECT_TRUE(ends.count({x, y})) << "node at (" << x << ", " << y << ")";
        },
    });
    gdi::ObserveLines({});  // in case the run stopped before the last check
}

TEST(Projection, LightingSkipsTheShadingOfCellsNextToRowFd) {
    MainWindowSurfaces window;
    fd = 5;
    MainWindowSurfaces::Lighting();
    std::vector<HPEN> pens;
    gdi::ObserveLines([&](HDC, int, int, int, int) { pens.push_back(hColorPen); });
    PlotMeshPosition();
    gdi::ObserveLines({});
    // Rows 0-3 and 6-13 shade each cell; the last cell draws nothing. Row 4's segments
    // (the 13 after cell (3, 13)'s column segment, rows 0-3 drawing 27 each) keep the pen
    // of that cell.
    ASSERT_GT(pens.size(), 4u * 27 + 13);
    for (size_t i = 4 * 27; i < 4 * 27 + 13; ++i) EXPECT_EQ(pens[i], pens[4 * 27 - 1]) << "segment " << i;
    pens.erase(std::unique(pens.begin(), pens.end()), pens.end());
    EXPECT_EQ(pens.size(), 12u * 14 - 1);
}

TEST(Projection, ShadingOfTheDefaultViewUsesScreenYOfNeighbourRows) {
    MainWindowSurfaces window;
    MainWindowSurfaces::Lighting();
    PlotMeshPosition();
    // Cell (0, 0) gets y1 = 200 and y2 = 208: entry 164. Cell (12, 0), whose segments start
    // at (60, 384), gets 384 and 416: entry 356 capped to 235.
    EXPECT_EQ(window.client.at(120, 200), gdi::Rgb(0, 177, 177));
    EXPECT_EQ(window.client.at(60, 384), gdi::Rgb(0, 253, 253));
}

}  // namespace
