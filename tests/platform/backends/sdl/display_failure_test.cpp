// What the user is told when SDL's video cannot start on an X display: what is wrong
// and what to do, for each way it fails (XRandR without an output cannot be made on
// Xvfb, so the reasons are checked here from SDL's words).
#include "platform/backends/sdl/display_failure.h"

#include <gtest/gtest.h>

namespace {

using platform::sdl::DisplayStart;
using platform::sdl::DisplayStartFailure;

TEST(DisplayStartFailure, SaysWhatIsWrongAndWhatToDo) {
    struct Case {
        DisplayStart start;
        const char* says;
    } cases[] = {
        {{":1", "No available displays", 8, 1024},
         "the X display \":1\" shows on no screen: XRandR reports no output turned on; turn one on, for instance "
         "with \"xrandr --auto\", then start again"},
        {{":1", "x11 not available", 8, 1024},
         "the X display \":1\" does not answer: no X server takes connections there, or it refuses this user; "
         "check DISPLAY (and XAUTHORITY or xhost)"},
        {{":1", "x11 not available", 1, 4},
         "too few file descriptors are left to connect to the X display \":1\" (the limit is 4 open files); raise "
         "the limit, for instance with \"ulimit -n 1024\", or close what holds them"},
        {{":1", "Something else", 8, -1}, "the X display \":1\" does not answer (Something else)"},
        {{"\x1b]0;x\a:1", "x11 not available\x1b[2J", 8, 1024},
         "the X display \"\\x1b]0;x\\x07:1\" does not answer (x11 not available\\x1b[2J)"},
        {{"", "wayland not available", 8, 1024}, "wayland not available"},
    };
    for (const Case& c : cases) EXPECT_EQ(DisplayStartFailure(c.start), c.says) << c.start.sdlError;
}

}  // namespace
