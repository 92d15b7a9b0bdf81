// Whole frames: the background left for the next frame, the pens carried across frames
// and mode changes, the frame tick's zoom, and the diagnostic text of a failed line.
#include "tests/program/render/main_window_surfaces.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// A frame draws, presents, then clears the off-screen bitmap, so the pixels read here are the
// ground that the next frame will draw on.
TEST(Frames, BackgroundPreparedForTheNextFrame) {
    MainWindowSurfaces window;
    MainWindowSurfaces::Stereo();
    RunZelph();
    const gdi::Surface& s = window.offscreen();
    const uint32_t blue = gdi::Rgb(0, 0, 255), purple = gdi::Rgb(255, 0, 255);
    for (int y = 0; y < s.height; ++y) {
        for (int x = 0; x < s.width; ++x) {
            // The blue frame is one pixel wide: at 400 x 500 it is columns 0 and 399 and rows 0
            // and 499.
            bool border = x == 0 || y == 0 || x == s.width - 1 || y == s.height - 1;
            ASSERT_EQ(s.at(x, y), border ? blue : purple) << x << "," << y;
        }
    }
    // The same window goes on from Stereo, so a single frame in the new mode must replace all the
    // purple with black.
    for (auto mode : {&MainWindowSurfaces::Mono, &MainWindowSurfaces::Lighting}) {
        mode();
        RunZelph();
        for (uint32_t p : window.offscreen().pixels) ASSERT_EQ(p, 0u);
    }
}

TEST(Frames, LightingFramesKeepTheObjectCountFlat) {
    MainWindowSurfaces window;
    MainWindowSurfaces::Lighting();
    RunZelph();
    // Counted after the first frame, whose shading pen stays alive; later frames may replace that
    // pen but not add to it.
    size_t after = gdi::LiveObjectCount();
    for (int i = 0; i < 50; ++i) RunZelph();
    EXPECT_EQ(gdi::LiveObjectCount(), after);
}

TEST(Frames, SwitchingModesForHoursLeaksNothing) {
    // Set before the window exists, because WM_CREATE makes the grids.
    numRows = numCols = 5;
    MainWindowSurfaces window;
    size_t base = gdi::LiveObjectCount();
    for (int i = 0; i < 3000; ++i) {
        MainWindowSurfaces::Mono();
        RunZelph();
        ASSERT_EQ(gdi::LiveObjectCount(), base);
        MainWindowSurfaces::Stereo();
        RunZelph();
        ASSERT_EQ(gdi::LiveObjectCount(), base);
        MainWindowSurfaces::Lighting();
        RunZelph();
        ASSERT_EQ(gdi::LiveObjectCount(), base + 1);  // the current shading pen
        MainWindowSurfaces::Stereo();
        RunZelph();
        ASSERT_EQ(gdi::LiveObjectCount(), base);
        // Ending the round in Lighting makes the next one start with Lighting to Mono, the one
        // switch the steps above lack.
        MainWindowSurfaces::Lighting();
        RunZelph();
    }
    // No frame follows: selecting the mono pen must itself delete the shading pen and zero its
    // handle.
    MainWindowSurfaces::Mono();
    EXPECT_EQ(hColorPen, 0);
    EXPECT_EQ(gdi::LiveObjectCount(), base);
}

TEST(Frames, ZoomByPointerState) {
    struct Case {
        int16_t state, gap, ticks, expected;
    };
    // State 1 takes 1 from gap each frame down to 1 (10 to 7 in 3), state 3 adds 1 up to 50 (45
    // frames from 10 stop there), and states 0 and 2 leave it.
    for (Case c : {Case{1, 1, 1, 1}, Case{1, 10, 3, 7}, Case{3, 50, 1, 50}, Case{3, 10, 45, 50}, Case{2, 10, 5, 10},
                   Case{0, 10, 5, 10}}) {
        MainWindowSurfaces window;
        mouseState = c.state;
        gap = c.gap;
        for (int i = 0; i < c.ticks; ++i) RunZelph();
        EXPECT_EQ(gap, c.expected) << "state " << c.state << " from " << c.gap;
    }
    mouseState = 0;
}

TEST(Frames, FrameFlipsTheBuffersAndPresentsOnce) {
    MainWindowSurfaces window;
    int16_t before = cur;
    uint64_t generation = window.client.generation;
    RunZelph();
    EXPECT_EQ(cur, before ^ 1);
    EXPECT_EQ(next, before);
    EXPECT_GT(window.client.generation, generation);
}

TEST(Frames, FailedLineWritesItsCoordinatesOnTheWindow) {
    MainWindowSurfaces window;
    // Black text would read as 0 and escape the pixel scan below.
    SetTextColor(hDC, RGB(255, 255, 255));
    DrawLine(0x7777, -32768, -32768, -32768, -32768);  // no such context: LineTo fails
    // -32768 is the widest 16-bit number, so this is the longest text, 40 characters.
    EXPECT_STREQ(debugBUF, "x1=-32768 y1=-32768  x2=-32768 y2=-32768");
    EXPECT_LT(std::strlen(debugBUF), 48u);
    bool written = false;
    for (int y = 10; y < 26; ++y)
        for (int x = 10; x < 30; ++x) written |= window.client.at(x, y) != 0;
    EXPECT_TRUE(written);
}

}  // namespace
