// A desktop window made huge from outside (a window manager, or any client where there is
// none) at a large scale: the backend brings it back within 8192 desktop pixels a side
// before drawing at that size, so what it allocates stays bounded and X never sees a
// request too large for it.
// GoogleTest comes before Xlib, whose macros (None, Bool) clash with its names.
#include <gtest/gtest.h>

#include "platform/backends/sdl/sdl_backend.h"
#include "tests/support/xserver/x_client.h"
#include "tests/support/xserver/xvfb_server.h"

#include <sys/resource.h>

#include <chrono>
#include <cstdlib>
#include <thread>

namespace {

using platform::InputEvent;
using Clock = std::chrono::steady_clock;

long PeakResidentMiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024;
}

TEST(SdlHugeWindow, AResizeToTheLargestXSizeIsBroughtBackAtEveryScale) {
    for (const char* tool : {"Xvfb", "xdotool"})
        if (!xtest::OnPath(tool)) GTEST_SKIP() << tool << " is not installed (Debian packages xvfb, xdotool)";
    for (int scale : {4, 8}) {
        std::string error;
        auto server = xtest::XvfbServer::Start(800, 600, error);
        ASSERT_TRUE(server) << error;
        setenv("DISPLAY", server->display().c_str(), 1);
        setenv("SDL_VIDEODRIVER", "x11", 1);
        auto backend = platform::CreateSdlBackend({false, scale}, error);
        ASSERT_TRUE(backend) << error;
        platform::WindowSpec spec;
        spec.title = "Zelph huge";
        spec.width = 100;
        spec.height = 80;
        spec.resizable = true;
        platform::WindowId id = backend->open(spec);
        backend->show(id, true);
        backend->present(id, gdi::Surface(100, 80, 0xFFFFFF));
        xtest::XClient x(server->display());
        ::Window window = 0;
        for (auto end = Clock::now() + std::chrono::seconds(30); !window && Clock::now() < end;)
            window = x.findByTitle("Zelph huge");
        ASSERT_NE(window, 0u);
        long before = PeakResidentMiB();

        ASSERT_EQ(std::system(("xdotool windowsize " + std::to_string(window) + " 32760 32760").c_str()), 0);
        std::optional<InputEvent> resized;
        for (auto end = Clock::now() + std::chrono::seconds(30); !resized && Clock::now() < end; backend->idle(10)) {
            std::vector<InputEvent> events;
            backend->poll(events);
            for (const InputEvent& e : events)
                if (e.type == InputEvent::Type::Resized) resized = e;
        }
        ASSERT_TRUE(resized) << "scale " << scale;
        EXPECT_EQ(resized->width, 8192 / scale) << "scale " << scale;
        EXPECT_EQ(resized->height, 8192 / scale) << "scale " << scale;
        backend->present(id, gdi::Surface(resized->width, resized->height, 0xFFFFFF));
        std::vector<InputEvent> events;
        backend->poll(events);
        int left = 0, top = 0, width = 0, height = 0;
        ASSERT_TRUE(x.geometry(window, left, top, width, height));
        EXPECT_LE(width, 8192) << "scale " << scale;
        EXPECT_LE(height, 8192) << "scale " << scale;
        EXPECT_LT(PeakResidentMiB() - before, 1024) << "scale " << scale << ": the backend took that much more memory";
        backend.reset();
    }
}

}  // namespace
