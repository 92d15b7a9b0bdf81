// The real program on a real X server (Xvfb): driven with xdotool as a user drives it,
// checked from screenshots: the pictures against the headless run of the same script.
// GoogleTest comes before Xlib, whose macros (None, Bool) clash with its names.
#include <gtest/gtest.h>

#include "tests/e2e/program_process.h"
#include "tests/support/gif_frames.h"
#include "tests/support/reference_picture.h"
#include "tests/support/run_command.h"
#include "tests/support/xserver/x_client.h"
#include "tests/support/xserver/xvfb_server.h"
#include "tests/support/xserver/xwd_image.h"

#include <gif_lib.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>

namespace {

using Clock = std::chrono::steady_clock;
using xtest::XwdImage;

// Only a bound on a hang: every wait ends as soon as its condition holds, and a loaded
// machine running the instrumented build can take many seconds for a paced script.
constexpr auto kTimeout = std::chrono::seconds(60);

struct Area {
    int x = 0, y = 0, width = 0, height = 0;
};

bool IsWhite(uint32_t c) { return c == 0xFFFFFF; }
bool IsBlack(uint32_t c) { return c == 0; }

// What a part of the screen shows: shares of some colours, and the length of the mesh's
// far edge. That edge is pinned and lies on the picture plane: a straight line whose
// length is the mesh's width, the topmost long one (waves may poke above it, but only
// as short pieces).
struct Picture {
    double white = 0, black = 0;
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
    int white = 0, black = 0;
    for (int y = a.y; y < a.y + a.height; ++y) {
        for (int x = a.x; x < a.x + a.width; ++x) {
            uint32_t c = screen.at(x, y);
            white += IsWhite(c);
            black += IsBlack(c);
        }
        if (p.farEdge < kShortestEdge) p.farEdge = LongestWhiteRun(screen, y, a.x, a.x + a.width);
    }
    if (p.farEdge < kShortestEdge) p.farEdge = 0;
    double all = double(a.width) * a.height;
    p.white = white / all;
    p.black = black / all;
    return p;
}

// How many pixels of the window's client area (the bottom of its content, below the
// menu bar) differ from the picture. Only the screen's own pixels inside the window are
// read: a window that has gone (its area empty) or a picture larger than what the
// window shows differs in every pixel it cannot show.
int PixelsDiffering(const XwdImage& screen, const Area& window, const gdi::Surface& picture) {
    int top = window.y + window.height - picture.height, differ = 0;
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x) {
            const int sx = window.x + x, sy = top + y;
            const bool shown = x < window.width && sy >= window.y && sx >= 0 && sy >= 0 &&
                               sx < screen.width && sy < screen.height;
            differ += !shown || (screen.at(sx, sy) & 0xFFFFFF) != picture.at(x, y);
        }
    return differ;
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
        if (!xtest::CaptureScreen(server_->display(), image, error)) ADD_FAILURE() << error;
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

// The dialog used with the real mouse shows, pixel for pixel, what the headless run of
// the same clicks shows.
TEST_F(Quorvex, DisplayDialogUsedWithTheMouseShowsTheHeadlessPicture) {
    const auto dir = std::filesystem::temp_directory_path() / ("zelph-e2e-dlg-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    const std::string script = (dir / "display.txt").string(), picture = (dir / "display.png").string();
    std::ofstream(script) << "menu Display\ndialog Display click IDC_STEREO\ndialog Display scroll IDC_ROW_SCROLL lineup\n"
                             "screenshot Display " << picture << "\n";
    auto [output, status] = RunCommand(ZELPH_BINARY_DIR "/quorvex --headless --script " + script);
    ASSERT_EQ(status, 0) << output;
    gdi::Surface headless = reference::ReadPng(picture);
    std::filesystem::remove_all(dir);
    ASSERT_GT(headless.width, 0);

    xdotool("key Alt_L d");
    ::Window display = waitForWindow("Display");
    ASSERT_NE(display, 0u) << "Alt then D did not open the Display dialog";
    clickIn(display, 52, 48);   // the "Stereo" radio button
    clickIn(display, 213, 20);  // the upper arrow of the rows bar
    int differ = -1;
    EXPECT_TRUE(waitForScreen([&](const XwdImage& s) {
        differ = PixelsDiffering(s, content(display), headless);
        return differ == 0;
    })) << differ << " pixels of the real dialog differ from the headless picture";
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

// With the keyboard focus following the pointer, keys go to the window under the pointer,
// and SDL, which then knows of no window with the keyboard, names none for them: they
// must still reach that window (before, they were lost).
TEST_F(Quorvex, KeysReachTheWindowUnderThePointerWhenTheFocusFollowsIt) {
    x_->focusFollowsPointer();
    Area a = content(main_);
    xdotool("mousemove --sync " + std::to_string(a.x + a.width / 2) + " " + std::to_string(a.y + a.height / 2));
    xdotool("key Alt_L a");
    EXPECT_NE(waitForWindow("About"), 0u) << "Alt then A did not open About";
}

TEST_F(Quorvex, ClosingTheMainWindowEndsTheProgramWithStatusZero) {
    clickRun();
    ASSERT_TRUE(waitForPicture(ShowsTheWireGrid));
    x_->requestClose(main_);
    auto status = program_->waitForExit(kTimeout);
    ASSERT_TRUE(status) << "the program did not end";
    EXPECT_EQ(*status, 0);
}

// A recording of the real window, paced by the display (60 frames a second under Xvfb):
// each present adds the time since the one before to the time carried, and an image is
// kept, with the whole hundredths carried as its delay, once 2 hundredths have gathered.
// So every image shows the picture of the frame it was presented with, none is shorter
// than 2 hundredths, and the delays add up to the run's time at the display's pace.
class QuorvexRecording : public Quorvex {
protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() / ("zelph-e2e-rec-" + std::to_string(getpid()));
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }
    std::string shot(int i) const { return (dir_ / ("shot" + std::to_string(i) + ".png")).string(); }
    std::filesystem::path dir_;
};

TEST_F(QuorvexRecording, KeepsTheFramesOfTheDisplaysPaceAsTheScreenshotsShowThem) {
    constexpr int kFrames = 30;
    std::string lines = "menu Run\n";
    for (int i = 0; i < kFrames; ++i) lines += "frames 1\nscreenshot main " + shot(i) + "\n";
    const std::string script = (dir_ / "run.txt").string(), gifPath = (dir_ / "run.gif").string();
    std::ofstream(script) << lines;
    const auto began = Clock::now();
    start({"--scale", "1", "--record", gifPath, "--script", script});
    if (HasFatalFailure() || IsSkipped()) return;
    ASSERT_EQ(program_->waitForExit(kTimeout), std::optional<int>(0));
    const auto ranFor = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - began).count();

    std::string error;
    std::vector<giftest::Frame> frames = giftest::ReadFrames(gifPath, error);
    ASSERT_GT(frames.size(), 1u) << error;
    std::vector<gdi::Surface> shots;
    for (int i = 0; i < kFrames; ++i) shots.push_back(reference::ReadPng(shot(i)));
    // Image 0 is the white window before Run; each later one is a frame's screenshot.
    int last = -1, total = 0;
    for (size_t f = 1; f < frames.size(); ++f) {
        int match = last + 1;
        while (match < kFrames && shots[size_t(match)].pixels != frames[f].picture.pixels) ++match;
        ASSERT_LT(match, kFrames) << "image " << f << " is none of the later frames";
        EXPECT_GE(frames[f].delay, 2) << "image " << f;
        total += frames[f].delay;
        last = match;
    }
    EXPECT_GE(last, kFrames - 2) << "the last image is of the last frame or, carried over, the one before";
    // Thirty presents at 60 a second take half a second: 50 hundredths, less what the
    // last image may carry over; no more than the run took.
    EXPECT_GE(total, kFrames * 100 / 60 - 2);
    EXPECT_LE(total, ranFor / 10);
}

// The real window against the headless picture of the same script: the program is
// paused after a known number of frames, so both show the same frame of the moving mesh.
struct ScriptedPicture {
    const char* name;
    const char* lines;  // the run up to the pause
};

void PrintTo(const ScriptedPicture& row, std::ostream* out) { *out << row.name; }

class QuorvexAsHeadless : public Quorvex, public ::testing::WithParamInterface<ScriptedPicture> {
protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() / ("zelph-e2e-" + std::to_string(getpid()));
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    std::string write(const std::string& name, const std::string& text) {
        std::string path = (dir_ / name).string();
        std::ofstream(path) << text;
        return path;
    }
    std::filesystem::path dir_;
};

TEST_P(QuorvexAsHeadless, TheRealWindowShowsTheHeadlessPicture) {
    const std::string run = std::string(GetParam().lines) + "key press pause\n";
    const std::string picture = (dir_ / "headless.png").string();
    auto [output, status] = RunCommand(ZELPH_BINARY_DIR "/quorvex --headless --script " +
                                       write("headless.txt", run + "screenshot main " + picture + "\n"));
    ASSERT_EQ(status, 0) << output;
    gdi::Surface headless = reference::ReadPng(picture);
    ASSERT_GT(headless.width, 0);
    ASSERT_NE(headless.at(0, 0), 0xFFFFFFu) << "the ground of a running mesh, not the white window";

    // The real run stays paused to be looked at until the test ends it (the frames of its
    // last line, idle polls of about 10 ms, outlast the test's own time limit).
    start({"--scale", "1", "--script", write("real.txt", run + "frames 100000\n")});
    if (HasFatalFailure() || IsSkipped()) return;
    int differ = -1;
    EXPECT_TRUE(waitForScreen([&](const XwdImage& s) {
        differ = PixelsDiffering(s, content(main_), headless);
        return differ == 0;
    })) << differ << " pixels of the real window differ from the headless picture";
}

const ScriptedPicture kScriptedPictures[] = {
    {"Mono", "menu Run\nframes 12\n"},
    {"Stereo", "menu Display\ndialog Display click IDC_STEREO\ndialog Display click IDC_DONE\nmenu Run\nframes 12\n"},
    {"Lighting", "menu Display\ndialog Display click IDC_LIGHTING\ndialog Display click IDC_DONE\nmenu Run\nframes 12\n"},
};

INSTANTIATE_TEST_SUITE_P(EveryMode, QuorvexAsHeadless, ::testing::ValuesIn(kScriptedPictures),
                         [](const auto& info) { return std::string(info.param.name); });

// Run clicked with the real mouse, then the player's Pause and F12: the window shows,
// pixel for pixel, the picture the player saves of it.
class QuorvexInAFolder : public Quorvex {
protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() / ("zelph-e2e-f12-" + std::to_string(getpid()));
        std::filesystem::create_directories(dir_);
        std::filesystem::current_path(dir_);  // where F12 saves
        start({"--scale", "1"});
    }
    void TearDown() override {
        std::filesystem::current_path(previous_);
        std::filesystem::remove_all(dir_);
    }
    std::filesystem::path previous_ = std::filesystem::current_path(), dir_;
};

TEST_F(QuorvexInAFolder, RunShowsTheGridThePlayerSaves) {
    EXPECT_TRUE(waitForPicture([](const Picture& p) { return p.white == 1.0; })) << "before Run the window is white";
    clickRun();
    ASSERT_TRUE(waitForPicture(ShowsTheWireGrid));
    xdotool("key Pause F12");
    std::filesystem::path saved;
    for (auto end = Clock::now() + kTimeout; saved.empty() && Clock::now() < end;) {
        for (const auto& entry : std::filesystem::directory_iterator(dir_))
            if (entry.path().extension() == ".png") saved = entry.path();
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // The picture is written under a hidden name and renamed: once it is there it is whole.
    ASSERT_FALSE(saved.empty()) << "F12 saved no picture";
    gdi::Surface picture = reference::ReadPng(saved.string());
    ASSERT_GT(picture.width, 0);
    int differ = -1;
    EXPECT_TRUE(waitForScreen([&](const XwdImage& s) {
        differ = PixelsDiffering(s, content(main_), picture);
        return differ == 0;
    })) << differ << " pixels of the paused window differ from the picture F12 saved";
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
