// The real program on a real X server (Xvfb): driven with xdotool as a user drives it,
// checked from screenshots.
// GoogleTest comes before Xlib, whose macros (None, Bool) clash with its names.
#include <gtest/gtest.h>

#include "tests/e2e/program_process.h"
#include "tests/support/run_command.h"
#include "tests/support/xserver/x_client.h"
#include "tests/support/xserver/xvfb_server.h"
#include "tests/support/xserver/xwd_image.h"

#include <gif_lib.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>

namespace {

using Clock = std::chrono::steady_clock;
using xtest::XwdImage;

constexpr auto kTimeout = std::chrono::seconds(10);

struct Area {
    int x = 0, y = 0, width = 0, height = 0;
};

bool IsWhite(uint32_t c) { return c == 0xFFFFFF; }
bool IsBlack(uint32_t c) { return c == 0; }
bool IsPurple(uint32_t c) { return (c >> 16) > 120 && ((c >> 8) & 0xFF) < 60 && (c & 0xFF) > 200; }

// What a part of the screen shows: shares of some colours, and the length of the mesh's
// far edge. That edge is pinned and lies on the picture plane: a straight line whose
// length is the mesh's width, the topmost long one (waves may poke above it, but only
// as short pieces).
struct Picture {
    double white = 0, black = 0, purple = 0;
    int farEdge = 0;
};

int LongestWhiteRun(const XwdImage& screen, int y, int left, int right) {
    int longest = 0, run = 0;
    for (int x = left; x < right; ++x) {
        run = IsWhite(screen.at(x, y)) ? run + 1 : 0;
        longest = std::max(longest, run);
    }
    return longest;
}

Picture Look(const XwdImage& screen, const Area& a) {
    Picture p;
    constexpr int kShortestEdge = 40;
    int white = 0, black = 0, purple = 0;
    for (int y = a.y; y < a.y + a.height; ++y) {
        for (int x = a.x; x < a.x + a.width; ++x) {
            uint32_t c = screen.at(x, y);
            white += IsWhite(c);
            black += IsBlack(c);
            purple += IsPurple(c);
        }
        if (p.farEdge < kShortestEdge) p.farEdge = LongestWhiteRun(screen, y, a.x, a.x + a.width);
    }
    if (p.farEdge < kShortestEdge) p.farEdge = 0;
    double all = double(a.width) * a.height;
    p.white = white / all;
    p.black = black / all;
    p.purple = purple / all;
    return p;
}

bool Differ(const XwdImage& a, const XwdImage& b, const Area& area) {
    for (int y = area.y; y < area.y + area.height; ++y)
        for (int x = area.x; x < area.x + area.width; ++x)
            if (a.at(x, y) != b.at(x, y)) return true;
    return false;
}

class Quorvex : public ::testing::Test {
protected:
    void SetUp() override { start({}); }

    void start(const std::vector<std::string>& arguments) {
        for (const char* tool : {"Xvfb", "xdotool", "xwd"})
            if (!xtest::OnPath(tool))
                GTEST_SKIP() << tool << " is not installed (Debian packages xvfb, xdotool, x11-apps)";
        const std::string program = ZELPH_BINARY_DIR "/quorvex";
        ASSERT_EQ(access(program.c_str(), X_OK), 0) << program << " is not built";
        std::string error;
        server_ = xtest::XvfbServer::Start(1024, 768, error);
        ASSERT_TRUE(server_) << error;
        setenv("DISPLAY", server_->display().c_str(), 1);  // for xdotool and xwd
        x_ = std::make_unique<xtest::XClient>(server_->display());
        ASSERT_TRUE(x_->connected());
        program_ = std::make_unique<e2e::ProgramProcess>(program, arguments, server_->display());
        ASSERT_TRUE(program_->started());
        main_ = waitForWindow("ZELPH");
        ASSERT_NE(main_, 0u) << "the main window did not appear";
        focus(main_);
    }

    ::Window waitForWindow(const std::string& title) {
        for (auto end = Clock::now() + kTimeout; Clock::now() < end;) {
            ::Window w = x_->findByTitle(title);
            if (w && x_->viewable(w)) return w;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return 0;
    }

    bool waitForWindowGone(const std::string& title) {
        for (auto end = Clock::now() + kTimeout; Clock::now() < end;) {
            ::Window w = x_->findByTitle(title);
            if (!w || !x_->viewable(w)) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return false;
    }

    Area content(::Window w) {
        Area a;
        EXPECT_TRUE(x_->geometry(w, a.x, a.y, a.width, a.height)) << "the window is gone";
        return a;
    }

    // The main window's picture, well below the menu bar and away from the edges.
    Area picture() {
        Area a = content(main_);
        return {a.x + 10, a.y + 60, a.width - 20, a.height - 70};
    }

    XwdImage screen() {
        XwdImage image;
        std::string error;
        EXPECT_TRUE(xtest::CaptureScreen(server_->display(), image, error)) << error;
        return image;
    }

    // Takes screenshots until one passes `check`; false after the timeout.
    bool waitForScreen(const std::function<bool(const XwdImage&)>& check) {
        for (auto end = Clock::now() + kTimeout; Clock::now() < end;) {
            XwdImage image = screen();
            if (image.width > 0 && check(image)) return true;
        }
        return false;
    }

    bool waitForPicture(const std::function<bool(const Picture&)>& check) {
        Area area = picture();
        return waitForScreen([&](const XwdImage& s) { return check(Look(s, area)); });
    }

    void xdotool(const std::string& arguments) {
        ASSERT_EQ(std::system(("xdotool " + arguments).c_str()), 0) << "xdotool " << arguments;
    }
    void focus(::Window w) { xdotool("windowfocus --sync " + std::to_string(w)); }
    void clickIn(::Window w, int x, int y) {
        Area a = content(w);
        xdotool("mousemove --sync " + std::to_string(a.x + x) + " " + std::to_string(a.y + y) + " click 1");
    }
    void clickRun() { clickIn(main_, 16, 9); }  // "&Run" opens the menu bar on the left

    std::unique_ptr<xtest::XvfbServer> server_;
    std::unique_ptr<xtest::XClient> x_;
    std::unique_ptr<e2e::ProgramProcess> program_;
    ::Window main_ = 0;
};

bool ShowsTheWireGrid(const Picture& p) { return p.black > 0.5 && p.white > 0.005; }

TEST_F(Quorvex, StartsWhiteAndRunShowsTheWhiteWireGridOnBlack) {
    EXPECT_TRUE(waitForPicture([](const Picture& p) { return p.white == 1.0; }))
        << "before Run the window is white";
    clickRun();
    EXPECT_TRUE(waitForPicture(ShowsTheWireGrid)) << "no white grid on black after Run";
}

TEST_F(Quorvex, HoldingTheRightButtonGrowsTheGrid) {
    clickRun();
    Picture before;
    ASSERT_TRUE(waitForPicture([&](const Picture& p) { return ShowsTheWireGrid(p) && (before = p, true); }));
    Area a = content(main_);
    xdotool("mousemove --sync " + std::to_string(a.x + a.width / 2) + " " + std::to_string(a.y + a.height / 2) +
            " mousedown 3");
    bool grew = waitForPicture([&](const Picture& p) { return p.farEdge > before.farEdge * 3 / 2; });
    xdotool("mouseup 3");
    EXPECT_TRUE(grew) << "the far edge stayed " << before.farEdge << " pixels long";
}

// Original needs 17 columns where the default mesh has 15: the grid widens by two of its
// 13 cells.
TEST_F(Quorvex, ChoosingOriginalByKeyboardWidensTheRunningGrid) {
    clickRun();
    Picture tolvane;
    ASSERT_TRUE(waitForPicture([&](const Picture& p) { return ShowsTheWireGrid(p) && (tolvane = p, true); }));
    xdotool("key Alt_L o Down Return");
    EXPECT_TRUE(waitForPicture([&](const Picture& p) {
        return ShowsTheWireGrid(p) && p.farEdge * 13 > tolvane.farEdge * 14;
    })) << "the far edge stayed " << tolvane.farEdge << " pixels long";
}

TEST_F(Quorvex, DisplayDialogStereoTurnsTheGroundPurpleAndTheRowsArrowChangesTheLabel) {
    clickRun();
    ASSERT_TRUE(waitForPicture(ShowsTheWireGrid));
    xdotool("key Alt_L d");
    ::Window display = waitForWindow("Display");
    ASSERT_NE(display, 0u) << "Alt then D did not open the Display dialog";

    clickIn(display, 52, 48);  // the "Stereo" radio button
    Area m = content(main_), leftOfDialog{m.x + 10, m.y + 60, 100, m.height - 70};
    EXPECT_TRUE(waitForScreen([&](const XwdImage& s) { return Look(s, leftOfDialog).purple > 0.5; }))
        << "the ground is not purple";

    Area d = content(display);
    Area rowsLabel{d.x + 118, d.y + 22, 84, 16};
    XwdImage before = screen();
    clickIn(display, 213, 20);  // the upper arrow of the rows bar
    EXPECT_TRUE(waitForScreen([&](const XwdImage& s) { return Differ(before, s, rowsLabel); }))
        << "the rows label did not change";
}

TEST_F(Quorvex, PhysicsAndAboutOpenAndCloseWithTheirButtons) {
    struct Case {
        const char* keys;
        const char* title;
        int buttonX, buttonY;  // centre of "Done" or "ok" in the dialog
    } cases[] = {
        {"Alt_L p", "Physics", 146, 146},
        {"Alt_L a", "About", 170, 19},
    };
    for (const auto& c : cases) {
        focus(main_);  // a dialog shown on a desktop without window manager takes the focus
        xdotool(std::string("key ") + c.keys);
        ::Window dialog = waitForWindow(c.title);
        ASSERT_NE(dialog, 0u) << c.keys << " did not open " << c.title;
        clickIn(dialog, c.buttonX, c.buttonY);
        EXPECT_TRUE(waitForWindowGone(c.title)) << c.title << " did not close with its button";
    }
}

TEST_F(Quorvex, ClosingTheMainWindowEndsTheProgramWithStatusZero) {
    clickRun();
    ASSERT_TRUE(waitForPicture(ShowsTheWireGrid));
    x_->requestClose(main_);
    auto status = program_->waitForExit(kTimeout);
    ASSERT_TRUE(status) << "the program did not end";
    EXPECT_EQ(*status, 0);
}

class QuorvexRecording : public Quorvex {
protected:
    void SetUp() override {
        path_ = std::filesystem::temp_directory_path() / ("zelph-e2e-" + std::to_string(getpid()) + ".gif");
        start({"--record", path_.string()});
    }
    void TearDown() override { std::filesystem::remove(path_); }
    std::filesystem::path path_;
};

TEST_F(QuorvexRecording, RecordsTheRunningGridAtTheDisplaysPace) {
    clickRun();
    XwdImage first;
    ASSERT_TRUE(waitForScreen([&](const XwdImage& s) { return ShowsTheWireGrid(Look(s, picture())) && (first = s, true); }));
    ASSERT_TRUE(waitForScreen([&](const XwdImage& s) { return Differ(first, s, picture()); }));  // it moved on
    x_->requestClose(main_);
    ASSERT_EQ(program_->waitForExit(kTimeout), std::optional<int>(0));

    int error = 0;
    GifFileType* gif = DGifOpenFileName(path_.c_str(), &error);
    ASSERT_TRUE(gif) << GifErrorString(error);
    ASSERT_EQ(DGifSlurp(gif), GIF_OK);
    EXPECT_GE(gif->ImageCount, 3);
    int whiteInLast = 0, blackInLast = 0;
    const SavedImage& last = gif->SavedImages[gif->ImageCount - 1];
    const ColorMapObject* map = last.ImageDesc.ColorMap ? last.ImageDesc.ColorMap : gif->SColorMap;
    for (int i = 0; i < last.ImageDesc.Width * last.ImageDesc.Height; ++i) {
        GifColorType c = map->Colors[last.RasterBits[i]];
        whiteInLast += c.Red == 255 && c.Green == 255 && c.Blue == 255;
        blackInLast += c.Red == 0 && c.Green == 0 && c.Blue == 0;
    }
    EXPECT_GT(whiteInLast, 100) << "no grid in the last frame";
    EXPECT_GT(blackInLast, last.ImageDesc.Width * last.ImageDesc.Height / 2);
    for (int i = 0; i < gif->ImageCount; ++i) {
        GraphicsControlBlock control{};
        DGifSavedExtensionToGCB(gif, i, &control);
        EXPECT_GE(control.DelayTime, 2) << "frame " << i << " is shorter than players show";
    }
    DGifCloseFile(gif, &error);
}

TEST(QuorvexWithoutDisplay, SaysHowToRunAndEndsWithStatusTwo) {
    // An X server that is not there, and no desktop named at all (SDL would fall back to
    // a driver that shows nothing).
    for (const char* environment : {"DISPLAY=:65000 SDL_VIDEODRIVER=x11", "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER"}) {
        auto [output, status] = RunCommand(std::string(environment) + " " ZELPH_BINARY_DIR "/quorvex");
        EXPECT_EQ(status, 2) << environment << "\n" << output;
        EXPECT_NE(output.find("cannot open a display: "), std::string::npos) << output;
        EXPECT_NE(output.find("--headless"), std::string::npos) << output;
    }
}

}  // namespace
