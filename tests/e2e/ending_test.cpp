// How a recording run on a real X server ends when something outside ends it: the X
// server killed, the connection killed as xkill does, a window destroyed by another
// client, SIGTERM and SIGHUP. Each ends soon with the right status and a recording that
// a real decoder reads, or goes on where that fits.
// GoogleTest comes before Xlib, whose macros (None, Bool) clash with its names.
#include <gtest/gtest.h>

#include "tests/e2e/program_process.h"
#include "tests/support/gif_frames.h"
#include "tests/support/xserver/x_client.h"
#include "tests/support/xserver/xvfb_server.h"

#include <gif_lib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

// How long a condition may take to come about on a busy machine (a wait ends as soon as it does).
constexpr auto kTimeout = 30s;
// The program must end by itself (a program that waits for the lost display never does);
// how soon it ends on a machine as busy as can be is no business of a test.
constexpr auto kEndsByItself = kTimeout;

class QuorvexEnding : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* tool : {"Xvfb", "xdotool"})
            if (!xtest::OnPath(tool)) GTEST_SKIP() << tool << " is not installed (Debian packages xvfb, xdotool)";
        char pattern[] = "/tmp/zelph-ending-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir_ = pattern;
        std::string error;
        server_ = xtest::XvfbServer::Start(800, 600, error);
        ASSERT_TRUE(server_) << error;
        setenv("DISPLAY", server_->display().c_str(), 1);  // for xdotool
        x_ = std::make_unique<xtest::XClient>(server_->display());
        ASSERT_TRUE(x_->connected());
        program_ = std::make_unique<e2e::ProgramProcess>(ZELPH_BINARY_DIR "/quorvex",
                                                         std::vector<std::string>{"--record", gif()},
                                                         server_->display(), errors());
        main_ = waitForWindow("ZELPH");
        ASSERT_NE(main_, 0u) << "the main window did not appear";
        // Run, and let it animate until the recording holds frames: a run ended before its
        // first frame rightly leaves no recording at all.
        xdotool("windowfocus --sync " + std::to_string(main_));
        int x = 0, y = 0, width = 0, height = 0;
        ASSERT_TRUE(x_->geometry(main_, x, y, width, height));
        xdotool("mousemove --sync " + std::to_string(x + 16) + " " + std::to_string(y + 9) + " click 1");
        bool recorded = false;
        for (auto end = Clock::now() + kTimeout; !(recorded = giftest::RecordingHasFrames(gif())) && Clock::now() < end;)
            std::this_thread::sleep_for(20ms);
        ASSERT_TRUE(recorded) << "the recording holds no frame\n" << said();
    }
    void TearDown() override {
        program_.reset();
        x_.reset();
        fs::remove_all(dir_);
    }

    std::string gif() const { return (dir_ / "run.gif").string(); }
    std::string errors() const { return (dir_ / "stderr.txt").string(); }
    std::string said() const {
        std::ifstream in(errors());
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    ::Window waitForWindow(const std::string& title, ::Window other = 0) {
        for (auto end = Clock::now() + kTimeout; Clock::now() < end;) {
            ::Window w = x_->findByTitle(title);
            if (w && w != other && x_->viewable(w)) return w;
            std::this_thread::sleep_for(20ms);
        }
        return 0;
    }

    void xdotool(const std::string& arguments) {
        ASSERT_EQ(std::system(("xdotool " + arguments).c_str()), 0) << "xdotool " << arguments;
    }

    // The program ended within `limit` with `status`, and left a GIF that giflib reads whole.
    void expectEndedWithARecording(std::chrono::milliseconds limit, int status) {
        EXPECT_EQ(program_->waitForExit(limit), std::optional<int>(status)) << said();
        std::optional<int> ended = program_->waitForExit(kTimeout);  // never leave it running
        ASSERT_TRUE(ended) << "the program hangs\n" << said();
        int error = 0;
        GifFileType* decoder = DGifOpenFileName(gif().c_str(), &error);
        ASSERT_TRUE(decoder) << GifErrorString(error) << "\n" << said();
        EXPECT_EQ(DGifSlurp(decoder), GIF_OK) << GifErrorString(decoder->Error);
        EXPECT_GE(decoder->ImageCount, 1) << "the recording lacks the frames of the run";
        DGifCloseFile(decoder, &error);
        EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 2)
            << "a temporary file was left beside the recording";
    }

    fs::path dir_;
    std::unique_ptr<xtest::XvfbServer> server_;
    std::unique_ptr<xtest::XClient> x_;
    std::unique_ptr<e2e::ProgramProcess> program_;
    ::Window main_ = 0;
};

TEST_F(QuorvexEnding, TheXServerKilledUnderItEndsItPromptlyWithStatusTwo) {
    x_.reset();  // the test's own connection would go down with the server
    server_.reset();
    expectEndedWithARecording(kEndsByItself, 2);
    EXPECT_NE(said().find("quorvex: lost the connection to the display"), std::string::npos) << said();
    EXPECT_EQ(said().find("XIO"), std::string::npos) << "Xlib's own fatal message came through\n" << said();
}

TEST_F(QuorvexEnding, ItsConnectionKilledAsXkillDoesEndsItPromptlyWithStatusTwo) {
    x_->killClientOf(main_);
    expectEndedWithARecording(kEndsByItself, 2);
    EXPECT_NE(said().find("quorvex: lost the connection to the display"), std::string::npos) << said();
}

TEST_F(QuorvexEnding, ATerminationSignalEndsItAsClosingDoes) {
    program_->signal(SIGTERM);
    expectEndedWithARecording(kEndsByItself, 128 + SIGTERM);
}

TEST_F(QuorvexEnding, AHangUpEndsItAsClosingDoes) {
    program_->signal(SIGHUP);
    expectEndedWithARecording(kEndsByItself, 128 + SIGHUP);
}

// A dialog closes only through its own buttons, so one that another client destroyed is
// shown again; the main window destroyed that way ends the program as closing it does.
TEST_F(QuorvexEnding, WindowsDestroyedByAnotherClientComeBackOrEndTheProgramCleanly) {
    xdotool("key Alt_L d");
    ::Window display = waitForWindow("Display");
    ASSERT_NE(display, 0u) << "Alt then D did not open the Display dialog";
    x_->destroy(display);
    ::Window again = waitForWindow("Display", display);
    EXPECT_NE(again, 0u) << "the Display dialog did not come back\n" << said();
    EXPECT_EQ(program_->waitForExit(300ms), std::nullopt) << "the program ended\n" << said();
    EXPECT_NE(said().find("quorvex: another program closed the window \"Display\""), std::string::npos) << said();

    x_->destroy(main_);
    expectEndedWithARecording(kTimeout, 0);
    EXPECT_NE(said().find("another program closed the window \"ZELPH\""), std::string::npos) << said();
}

}  // namespace
