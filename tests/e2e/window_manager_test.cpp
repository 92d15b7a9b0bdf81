// The real program under a real window manager (openbox on Xvfb), as a user meets it:
// where the help viewer and the message box are put and how wide the box is, the Display
// dialog's radio buttons after a refused Lighting, F12's picture and title, and the main
// window destroyed by another program while other windows are open.
// GoogleTest comes before Xlib, whose macros (None, Bool) clash with its names.
#include <gtest/gtest.h>

#include "tests/e2e/program_process.h"
#include "tests/support/gif_frames.h"
#include "tests/support/xserver/window_manager.h"
#include "tests/support/xserver/x_client.h"
#include "tests/support/xserver/xvfb_server.h"
#include "tests/support/xserver/xwd_image.h"

#include <gif_lib.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

// Only a bound on a hang: every wait ends as soon as its condition holds, and a loaded
// machine can take many seconds to start openbox, the program and its windows.
constexpr auto kTimeout = 60s;
constexpr int kScreenWidth = 800, kScreenHeight = 600;

struct Area {
    int x = 0, y = 0, width = 0, height = 0;
};

class QuorvexUnderOpenbox : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* tool : {"Xvfb", "xdotool", "xwd", "openbox"})
            if (!xtest::OnPath(tool))
                GTEST_SKIP() << tool << " is not installed (Debian packages xvfb, xdotool, x11-apps, openbox)";
        char pattern[] = "/tmp/zelph-openbox-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir_ = pattern;
        std::string error;
        server_ = xtest::XvfbServer::Start(kScreenWidth, kScreenHeight, error);
        ASSERT_TRUE(server_) << error;
        setenv("DISPLAY", server_->display().c_str(), 1);  // for xdotool and xwd
        wm_ = xtest::WindowManager::Start(server_->display(), error);
        ASSERT_TRUE(wm_) << error;
        x_ = std::make_unique<xtest::XClient>(server_->display());
        ASSERT_TRUE(x_->connected());
    }
    void TearDown() override {
        program_.reset();
        x_.reset();
        wm_.reset();
        if (!dir_.empty()) fs::remove_all(dir_);
    }

    // Starts the program; with `scriptText`, it runs that script (which ends with a wait
    // long enough for the test).
    void start(std::vector<std::string> arguments, const std::string& scriptText = "") {
        if (!scriptText.empty()) {
            std::ofstream(dir_ / "script.txt") << scriptText << "frames 1000000\n";
            arguments.insert(arguments.end(), {"--script", (dir_ / "script.txt").string()});
        }
        program_ = std::make_unique<e2e::ProgramProcess>(ZELPH_BINARY_DIR "/quorvex", arguments,
                                                         server_->display(), errors());
        main_ = waitForWindow("ZELPH");
        ASSERT_NE(main_, 0u) << "the main window did not appear\n" << said();
    }

    std::string errors() const { return (dir_ / "stderr.txt").string(); }
    std::string said() const {
        std::ifstream in(errors());
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    ::Window waitForWindow(const std::string& title) {
        for (auto end = Clock::now() + kTimeout; Clock::now() < end; std::this_thread::sleep_for(20ms)) {
            ::Window w = x_->findByTitle(title);
            if (w && x_->viewable(w) && x_->cardinals(w, "_NET_FRAME_EXTENTS").size() == 4) return w;
        }
        return 0;
    }

    bool waitFor(const std::function<bool()>& condition) {
        for (auto end = Clock::now() + kTimeout; Clock::now() < end; std::this_thread::sleep_for(20ms))
            if (condition()) return true;
        return false;
    }

    Area content(::Window w) {
        Area a;
        EXPECT_TRUE(x_->geometry(w, a.x, a.y, a.width, a.height)) << "the window is gone";
        return a;
    }

    // The window with the frame openbox puts around it.
    Area framed(::Window w) {
        Area a = content(w);
        auto e = x_->cardinals(w, "_NET_FRAME_EXTENTS");  // left, right, top, bottom
        if (e.size() != 4) return a;
        return {a.x - int(e[0]), a.y - int(e[2]), a.width + int(e[0] + e[1]), a.height + int(e[2] + e[3])};
    }

    void expectOnTheScreen(::Window w, const char* what) {
        Area a = framed(w);
        EXPECT_GE(a.x, 0) << what;
        EXPECT_GE(a.y, 0) << what;
        EXPECT_LE(a.x + a.width, kScreenWidth) << what;
        EXPECT_LE(a.y + a.height, kScreenHeight) << what;
    }

    void xdotool(const std::string& arguments) {
        ASSERT_EQ(std::system(("xdotool " + arguments).c_str()), 0) << "xdotool " << arguments;
    }

    // Return pressed in the "Warning" box, once: the user waits for the box to go.
    bool answerTheWarning() {
        ::Window box = x_->findByTitle("Warning");
        if (!box) return false;
        xdotool("windowfocus --sync " + std::to_string(box) + " key Return");
        return waitFor([&] { return !x_->findByTitle("Warning"); });
    }

    xtest::XwdImage screen() {
        xtest::XwdImage image;
        std::string error;
        if (!xtest::CaptureScreen(server_->display(), image, error)) ADD_FAILURE() << error;
        return image;
    }

    fs::path dir_;
    std::unique_ptr<xtest::XvfbServer> server_;
    std::unique_ptr<xtest::WindowManager> wm_;
    std::unique_ptr<xtest::XClient> x_;
    std::unique_ptr<e2e::ProgramProcess> program_;
    ::Window main_ = 0;
};

// On an 800 x 600 screen the help viewer does not fit beside the main window: it is moved
// into the screen, frame and all. The "Warning" box is wide enough for openbox's caption
// to show "Warning" whole beside its icon and three buttons (in a box of 152 pixels it
// showed "W... ng").
TEST_F(QuorvexUnderOpenbox, TheHelpViewerAndTheMessageBoxLieOnTheScreenWithTheirCaptions) {
    start({"--palette", "16,16"}, "menu Help\nmenu Display\ndialog Display click IDC_LIGHTING\n");
    ::Window viewer = waitForWindow("Zelph Help"), box = waitForWindow("Warning");
    ASSERT_NE(viewer, 0u) << said();
    ASSERT_NE(box, 0u) << said();
    expectOnTheScreen(viewer, "the help viewer");
    expectOnTheScreen(box, "the message box");
    EXPECT_GE(content(box).width, 180) << "too narrow for openbox's caption of \"Warning\"";
}

// A click on Lighting with too few colours brings the warning; once it is answered, the
// radio buttons show the mode in force (Mono) again. A button shows checked by the black
// dot at the middle of its diamond, 25 pixels from the dialog's left and 23, 47 and 71
// from its top for Mono, Stereo and Lighting.
TEST_F(QuorvexUnderOpenbox, TheRadioButtonsShowTheModeInForceAfterTheWarning) {
    start({"--palette", "16,16"});
    xdotool("windowfocus --sync " + std::to_string(main_) + " key Alt_L d");
    ::Window display = waitForWindow("Display");
    ASSERT_NE(display, 0u) << "Alt then D did not open the Display dialog";
    Area a = content(display);
    auto checked = [&](const xtest::XwdImage& s, int y) { return (s.at(a.x + 25, a.y + y) & 0xFFFFFF) == 0; };
    xdotool("mousemove --sync " + std::to_string(a.x + 40) + " " + std::to_string(a.y + 71) + " click 1");
    ASSERT_NE(waitForWindow("Warning"), 0u) << "no warning after the click on Lighting\n" << said();
    ASSERT_TRUE(answerTheWarning());
    bool mono = false, lighting = true;
    EXPECT_TRUE(waitFor([&] {
        xtest::XwdImage s = screen();
        mono = checked(s, 23);
        lighting = checked(s, 71);
        return mono && !lighting;
    })) << "Mono " << (mono ? "checked" : "clear") << ", Lighting " << (lighting ? "checked" : "clear");
}

// F12 saves into the pictures folder that the user's xdg settings name, and the title
// says where for a few seconds, paused or not.
TEST_F(QuorvexUnderOpenbox, F12SavesIntoThePicturesFolderAndTheTitleSaysWhere) {
    if (!xtest::OnPath("xdg-user-dir")) GTEST_SKIP() << "xdg-user-dir is not installed (Debian package xdg-user-dirs)";
    fs::create_directories(dir_ / "config");
    fs::create_directories(dir_ / "Shots");
    std::ofstream(dir_ / "config/user-dirs.dirs") << "XDG_PICTURES_DIR=\"$HOME/Shots\"\n";
    setenv("HOME", dir_.c_str(), 1);
    setenv("XDG_CONFIG_HOME", (dir_ / "config").c_str(), 1);
    start({});
    struct Case {
        const char* keys;
        std::string title;  // after the notice
    } cases[] = {{"F12", "ZELPH"}, {"Pause F12", "ZELPH (paused)"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        size_t before = std::distance(fs::directory_iterator(dir_ / "Shots"), fs::directory_iterator());
        xdotool("windowfocus --sync " + std::to_string(main_) + " key " + c.keys);
        std::string title;
        EXPECT_TRUE(waitFor([&] { return (title = x_->title(main_)).find(" - saved ") != std::string::npos; }))
            << title;
        EXPECT_EQ(title.rfind(c.title + " - saved ~/Shots/quorvex-", 0), 0u) << title;
        EXPECT_EQ(std::distance(fs::directory_iterator(dir_ / "Shots"), fs::directory_iterator()), before + 1);
        EXPECT_TRUE(waitFor([&] { return (title = x_->title(main_)) == c.title; })) << title;
    }
    EXPECT_NE(said().find("quorvex: saved " + (dir_ / "Shots").string() + "/quorvex-"), std::string::npos) << said();
}

// The main window destroyed by another program (xdotool windowclose) ends the program as
// closing it does, whatever else is open, and the recording is finished.
TEST_F(QuorvexUnderOpenbox, TheMainWindowDestroyedWithOtherWindowsOpenEndsTheRunWithItsRecording) {
    struct Case {
        const char* script;
        std::vector<const char*> open;
    } cases[] = {
        {"menu Run\nmenu Display\n", {"Display"}},
        {"menu Run\nmenu Help\n", {"Zelph Help"}},
        {"menu Run\nmenu Display\nmenu Physics\nmenu Help\n", {"Display", "Physics", "Zelph Help"}},
    };
    const std::string gif = (dir_ / "run.gif").string();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        start({"--record", gif}, c.script);
        for (const char* title : c.open) ASSERT_NE(waitForWindow(title), 0u) << title << "\n" << said();
        ASSERT_TRUE(waitFor([&] { return giftest::RecordingHasFrames(gif); })) << "no frames recorded\n" << said();
        x_->destroy(main_);
        EXPECT_EQ(program_->waitForExit(kTimeout), std::optional<int>(0)) << "the program hangs\n" << said();
        EXPECT_NE(said().find("another program closed the window \"ZELPH\""), std::string::npos) << said();
        int error = 0;
        GifFileType* decoder = DGifOpenFileName(gif.c_str(), &error);
        ASSERT_TRUE(decoder) << GifErrorString(error) << "\n" << said();
        EXPECT_EQ(DGifSlurp(decoder), GIF_OK) << GifErrorString(decoder->Error);
        EXPECT_GE(decoder->ImageCount, 1) << "the recording lacks the frames of the run";
        DGifCloseFile(decoder, &error);
        fs::remove(gif);
        program_.reset();
    }
}

// A dialog another program destroyed comes back (it closes only through its buttons),
// under openbox as without a window manager; letting the destroyed one go does not wait.
TEST_F(QuorvexUnderOpenbox, ADestroyedDialogComesBackAndTheRunStillEndsCleanly) {
    const std::string gif = (dir_ / "run.gif").string();
    start({"--record", gif}, "menu Run\nmenu Display\n");
    ::Window display = waitForWindow("Display");
    ASSERT_NE(display, 0u) << said();
    x_->destroy(display);
    ::Window again = 0;
    EXPECT_TRUE(waitFor([&] {
        ::Window w = x_->findByTitle("Display");
        return w && w != display && x_->viewable(w) && (again = w);
    })) << "the Display dialog did not come back\n" << said();
    EXPECT_EQ(program_->waitForExit(300ms), std::nullopt) << "the program ended\n" << said();
    x_->destroy(main_);
    EXPECT_EQ(program_->waitForExit(kTimeout), std::optional<int>(0)) << "the program hangs\n" << said();
    int error = 0;
    GifFileType* decoder = DGifOpenFileName(gif.c_str(), &error);
    ASSERT_TRUE(decoder) << GifErrorString(error) << "\n" << said();
    EXPECT_EQ(DGifSlurp(decoder), GIF_OK) << GifErrorString(decoder->Error);
    DGifCloseFile(decoder, &error);
}

}  // namespace
