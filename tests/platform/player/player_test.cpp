// The player around the program: its own keys, pausing, recordings and refusals, as a
// run of the real program would meet them.
#include "platform/player/options.h"
#include "platform/player/player.h"
#include "platform/player/script.h"
#include "platform/player/session_clock.h"
#include "platform/observe.h"
#include "shell/shell.h"
#include "sim/sim.h"
#include "tests/support/gif_frames.h"
#include "tests/support/program_run.h"
#include "tests/support/reference_picture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <regex>
#include <thread>

namespace fs = std::filesystem;

namespace {

// A fresh directory, made the current one for the test (screenshots land there).
struct TempDir {
    fs::path path, previous = fs::current_path();
    TempDir() {
        path = fs::temp_directory_path() / ("zelph-player-" + std::to_string(::getpid()));
        fs::create_directories(path);
        fs::current_path(path);
    }
    ~TempDir() {
        fs::current_path(previous);
        fs::remove_all(path);
    }
};

// Runs the program as `quorvex --headless --script` with the given lines and options; an
// untrusted script is run as the page runs a shared scene.
int RunPlayer(const std::string& lines, std::vector<std::string> extra = {}, std::string* startError = nullptr,
              bool untrusted = false) {
    std::ofstream("script.txt") << lines;
    std::vector<std::string> args = {"quorvex", "--headless", "--script", "script.txt"};
    args.insert(args.end(), extra.begin(), extra.end());
    std::vector<const char*> argv;
    for (auto& a : args) argv.push_back(a.c_str());
    std::string error;
    auto options = host::ParseOptions(int(argv.size()), argv.data(), error);
    EXPECT_TRUE(options) << error;
    options->untrustedScript = untrusted;
    if (!host::StartPlayer(*options, error)) {
        if (startError) *startError = error;
        return 2;
    }
    char commandLine[] = "";
    int status = WinMain(1, 0, commandLine, SW_SHOWNORMAL);
    EXPECT_TRUE(host::StopPlayer(error)) << error;
    return status;
}

std::vector<fs::path> FilesNamed(const std::string& prefix, const std::string& extension) {
    std::vector<fs::path> found;
    for (auto& entry : fs::directory_iterator("."))
        if (entry.path().filename().string().starts_with(prefix) && entry.path().extension() == extension)
            found.push_back(entry.path());
    return found;
}

// The title the desktop shows for the main window.
std::string MainWindowTitle() {
    user::Window* main = user::Find(user::MainWindow());
    const auto* shown = main && main->top ? platform::Headless().window(main->top->backendId) : nullptr;
    return shown ? shown->spec.title : "";
}

TEST(Player, F12SavesTheMainWindowUnderADatedName) {
    TempDir dir;
    EXPECT_EQ(RunPlayer("menu Run\nframes 5\nkey press f12\nkey press f12\n"), 0);
    auto shots = FilesNamed("quorvex-", ".png");
    EXPECT_EQ(shots.size(), 2u);
    for (auto& shot : shots) EXPECT_GT(fs::file_size(shot), 100u);
}

// Lines that save pictures: screenshot lines, and F12 as each kind of key line writes it.
constexpr const char* kSavingLines =
    "menu Run\nframes 5\nkey press f12\nscreenshot main shot.png\nkey down 0x7b\nkey up 0x7b\n"
    "desktop key down f12\ndesktop key up f12\nscreenshot desktop whole.png\nframes 5\n";

// The pictures the run saved, and what it said.
size_t RunSavingLines(bool untrusted, std::string& said) {
    testing::internal::CaptureStderr();
    EXPECT_EQ(RunPlayer(kSavingLines, {"--desktop"}, nullptr, untrusted), 0);
    said = testing::internal::GetCapturedStderr();
    return FilesNamed("quorvex-", ".png").size() + fs::exists("shot.png") + fs::exists("whole.png");
}

TEST(Player, TheUsersOwnScriptSavesEveryPictureItAsksFor) {
    TempDir dir;
    std::string said;
    EXPECT_EQ(RunSavingLines(false, said), 5u) << said;
}

// A stranger's script (the page's shared scene) saves none of them, and says so once,
// naming the first.
TEST(Player, AnUntrustedScriptSavesNoPictureAndSaysSoOnce) {
    TempDir dir;
    std::string said;
    EXPECT_EQ(RunSavingLines(true, said), 0u) << said;
    size_t first = said.find("saves nothing");
    ASSERT_NE(first, std::string::npos) << said;
    EXPECT_EQ(said.find("saves nothing", first + 1), std::string::npos) << said;
    EXPECT_NE(said.find("script.txt:3: this scene came from a shared address"), std::string::npos) << said;
}

TEST(Player, PauseHoldsTheFramesAndShiftPauseStepsOne) {
    host::Options options;
    options.headless = true;
    std::string error;
    ASSERT_TRUE(host::StartPlayer(options, error)) << error;
    RunProgram({
        "menu Run",
        "frames 5",
        [] { EXPECT_EQ(fftime, 5); },
        "key press pause",
        "frames 40",
        [] {
            EXPECT_EQ(fftime, 5);
            EXPECT_EQ(MainWindowTitle(), "ZELPH (paused)");
        },
        "key press shift+pause",
        "frames 40",
        [] { EXPECT_EQ(fftime, 6); },
        "key press pause",  // resumes at once: a frame runs before the next line
        "frames 10",
        [] {
            EXPECT_EQ(fftime, 17);
            EXPECT_EQ(MainWindowTitle(), "ZELPH");
        },
    });
}

// A headless run presents at 50 frames a second: the recording holds one image of
// 2/100 s per presented picture, and equal pictures in a row as one longer image.
TEST(Player, RecordingHoldsEveryFrameAsItsScreenshotShowsIt) {
    TempDir dir;
    constexpr int kFrames = 8;
    std::string script = "frames 3\nscreenshot main white.png\nmenu Run\n";
    for (int i = 0; i < kFrames; ++i) script += "frames 1\nscreenshot main shot" + std::to_string(i) + ".png\n";
    ASSERT_EQ(RunPlayer(script, {"--record", "run.gif"}), 0);
    std::string error;
    std::vector<giftest::Frame> frames = giftest::ReadFrames("run.gif", error);
    ASSERT_EQ(frames.size(), size_t(1 + kFrames)) << error;
    // The white window is presented twice before the first frame: when it is first
    // painted, and when the press on Run highlights the bar (outside the picture).
    EXPECT_TRUE(frames[0].picture.pixels == reference::ReadPng("white.png").pixels) << "the window before Run";
    EXPECT_EQ(frames[0].delay, 4);
    for (int i = 0; i < kFrames; ++i) {
        gdi::Surface shot = reference::ReadPng("shot" + std::to_string(i) + ".png");
        ASSERT_EQ(shot.width, frames[1 + i].picture.width);
        EXPECT_TRUE(shot.pixels == frames[1 + i].picture.pixels) << "frame " << i;
        EXPECT_EQ(frames[1 + i].delay, 2) << "frame " << i;
    }
}

using Steady = std::chrono::steady_clock;

// The user who takes over once a replay has ended, in front of the player's input as a
// backend's input is: each frame it reads the clock; once the clock has gone on (or after
// a long while) it presses Escape, and at the next frame closes the main window.
class UserAfterReplay : public user::InputDriver {
public:
    struct Reading {
        uint32_t clock;
        Steady::time_point at;  // taken after the clock was read
    };

    UserAfterReplay(std::unique_ptr<user::InputDriver> player, const std::optional<Steady::time_point>& handedOver,
                    uint32_t last)
        : player_(std::move(player)), handedOver_(handedOver), last_(last) {}

    void poll(std::vector<platform::InputEvent>& out) override {
        if (handedOver_ && !closed_ && user::IdleFrames() != frame_) {
            frame_ = user::IdleFrames();
            readings.push_back({host::SessionTime(), Steady::now()});
            if (pressedAt) {
                send(out, platform::InputEvent::Type::CloseRequest);
                closed_ = true;
            } else if (readings.back().clock > last_ || readings.back().at - *handedOver_ > std::chrono::seconds(20)) {
                send(out, platform::InputEvent::Type::KeyDown);
                send(out, platform::InputEvent::Type::KeyUp);
                pressedAt = readings.back().clock;
            }
        }
        player_->poll(out);
    }
    bool needsTime() const override { return !closed_; }

    std::vector<Reading> readings;
    std::optional<uint32_t> pressedAt;  // the clock when Escape went down

private:
    static void send(std::vector<platform::InputEvent>& out, platform::InputEvent::Type type) {
        platform::InputEvent e;
        e.type = type;
        e.window = user::Find(user::MainWindow())->top->backendId;
        e.vk = VK_ESCAPE;
        out.push_back(e);
    }

    std::unique_ptr<user::InputDriver> player_;
    const std::optional<Steady::time_point>& handedOver_;
    uint32_t last_;
    uint64_t frame_ = ~uint64_t(0);
    bool closed_ = false;
};

// After a replay the user carries on, as in the page: the clock goes on from the script's
// last "clock", never back to the time since the run began nor ahead of the time since
// the replay ended, and the journal writes the user's press at the clock it came at.
TEST(Player, AfterAReplayTheClockGoesOnFromTheScriptsLastClock) {
    TempDir dir;
    constexpr uint32_t kLast = 500000;
    std::ofstream("script.txt") << "clock " << kLast << "\nmenu Run\nframes 3\n";
    const char* argv[] = {"quorvex", "--headless", "--script", "script.txt", "--journal", "journal.txt"};
    std::string error;
    auto options = host::ParseOptions(int(std::size(argv)), argv, error);
    ASSERT_TRUE(options) << error;
    options->closeAfterScript = false;
    std::optional<Steady::time_point> handedOver;
    options->scriptProgress = [&](const host::ScriptProgress& p) {
        if (p.done == p.total && !handedOver) handedOver = Steady::now();
    };
    // The clock starts here and is a tenth of a second old when the replay starts: a
    // clock that went on from its own age added to the script's would show.
    host::SessionTime();
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    ASSERT_TRUE(host::StartPlayer(*options, error)) << error;
    auto owned = std::make_unique<UserAfterReplay>(user::SetInputDriver(nullptr), handedOver, kLast);
    const UserAfterReplay& user = *owned;
    user::SetInputDriver(std::move(owned));
    char commandLine[] = "";
    EXPECT_EQ(WinMain(1, 0, commandLine, SW_SHOWNORMAL), 0);
    EXPECT_TRUE(host::StopPlayer(error)) << error;

    ASSERT_TRUE(handedOver);
    ASSERT_TRUE(user.pressedAt);
    EXPECT_GT(*user.pressedAt, kLast) << "the clock stood where the script left it";
    uint32_t previous = kLast;
    for (const UserAfterReplay::Reading& r : user.readings) {
        auto since = std::chrono::duration_cast<std::chrono::milliseconds>(r.at - *handedOver).count();
        EXPECT_GE(r.clock, previous) << "the clock went back";
        EXPECT_LE(r.clock, kLast + since + 1) << "the clock ran ahead of the time since the replay ended";
        previous = r.clock;
    }
    std::ifstream in("journal.txt");
    const std::string journal{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::smatch press;
    ASSERT_TRUE(std::regex_search(journal, press, std::regex("\nclock (\\d+)\nkey down escape\nand key up escape\n")))
        << journal;
    EXPECT_EQ(std::stoul(press[1]), *user.pressedAt) << journal;
}

TEST(Player, AnUnwritableRecordingIsRefusedBeforeTheProgramStarts) {
    TempDir dir;
    std::string error;
    EXPECT_EQ(RunPlayer("menu Run\n", {"--record", "no/such/dir/run.gif"}, &error), 2);
    EXPECT_NE(error.find("no/such/dir/run.gif"), std::string::npos) << error;
    EXPECT_EQ(created, 0);
}

}  // namespace
