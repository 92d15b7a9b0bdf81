/*
 * Checks with two tables how the desktop's dpi is found in its X resource text and how a dpi
 * becomes a whole display scale.
 */
#include "platform/backends/sdl/display_scale.h"
#include "platform/backends/sdl/x11_desktop.h"

#include <gtest/gtest.h>

namespace {

TEST(DisplayScale, FollowsTheDisplaysDpiInWholeSteps) {
    // Steps change halfway between multiples of 96: 144 / 96 = 1.5 gives 2, 239 stays at 2, 240
    // gives 3. Zero and negative dpi give 1.
    struct Case {
        float dpi;
        int scale;
    } cases[] = {
        {0, 1}, {-5, 1}, {72, 1}, {96, 1}, {143.9f, 1}, {144, 2},
        {192, 2}, {239, 2}, {240, 3}, {288, 3}, {5000, platform::sdl::kMaxScale},
    };
    for (const auto& c : cases) EXPECT_EQ(platform::sdl::ScaleForDpi(c.dpi), c.scale) << c.dpi << " dpi";
}

TEST(DisplayScale, ReadsXftDpiFromTheDesktopsResources) {
    // The name must match whole, so Xft.dpix and *dpi are passed over.
    struct Case {
        const char* resources;
        float dpi;  // 0: none found
    } cases[] = {
        {"Xft.dpi:\t192\n", 192}, {"Xft.antialias:\t1\nXft.dpi:   144.5  \nXft.hinting:\t1\n", 144.5f},
        {"Xft.dpi:\t0\n", 0},    {"Xft.dpi:\tlarge\n", 0}, {"Xft.dpix:\t96\n*dpi:\t120\n", 0}, {"", 0},
    };
    for (const auto& c : cases) {
        auto dpi = platform::sdl::XftDpiIn(c.resources);
        EXPECT_EQ(dpi.value_or(0), c.dpi) << c.resources;
    }
}

}  // namespace
