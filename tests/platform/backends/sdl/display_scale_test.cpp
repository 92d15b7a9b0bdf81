#include "platform/backends/sdl/display_scale.h"

#include <gtest/gtest.h>

namespace {

TEST(DisplayScale, FollowsTheDisplaysDpiInWholeSteps) {
    struct Case {
        float dpi;
        int scale;
    } cases[] = {
        {0, 1}, {-5, 1}, {72, 1}, {96, 1}, {143.9f, 1}, {144, 2},
        {192, 2}, {239, 2}, {240, 3}, {288, 3}, {5000, platform::sdl::kMaxScale},
    };
    for (const auto& c : cases) EXPECT_EQ(platform::sdl::ScaleForDpi(c.dpi), c.scale) << c.dpi << " dpi";
}

}  // namespace
