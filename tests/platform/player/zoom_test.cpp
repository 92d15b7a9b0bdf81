// The zoom the player steers to: the wheel over the main window's picture and two
// fingers' pinch set a target, and the player holds the program's own zoom buttons until
// the program's zoom gets there. The runs are the real player's (quorvex --headless
// --script), checked between their lines by an "expect" line of the test's own.
#include "platform/help/help_viewer_state.h"
#include "platform/player/options.h"
#include "platform/player/player.h"
#include "platform/player/script.h"
#include "platform/observe.h"
#include "render/view.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// "expect zoom N": the program's zoom is N; "expect help scrolled": the help viewer is
// open and scrolled down from the top of its topic. Each counts itself, so that a run
// that left out its lines is seen.
int expectsRun = 0;

void RegisterExpect() {
    host::RegisterScriptCommand("expect", [](const host::ScriptArgs& args, std::string& expected)
                                              -> std::optional<host::ScriptAction> {
        expected = "\"zoom N\" or \"help scrolled\"";
        if (args.words.size() == 2 && args.words[0] == "zoom") {
            return [zoom = std::stoi(args.words[1])](host::ScriptRun& run) {
                ++expectsRun;
                EXPECT_EQ(gap, zoom) << run.where;
                return true;
            };
        }
        if (args.line != "help scrolled") return std::nullopt;
        return [](host::ScriptRun& run) {
            ++expectsRun;
            const help::Viewer* viewer = help::OpenHelpViewer();
            EXPECT_TRUE(viewer && viewer->scroll() > 0) << run.where;
            return true;
        };
    });
}

// Runs the program under the player with the script's lines, from the default zoom (once
// a process: the program's window class stays registered).
void RunPlayer(const std::string& lines, std::vector<std::string> extra = {}) {
    RegisterExpect();
    fs::path script = fs::temp_directory_path() / ("zelph-zoom-" + std::to_string(::getpid()) + ".txt");
    std::ofstream(script) << lines;
    std::vector<std::string> args = {"quorvex", "--headless", "--script", script.string()};
    args.insert(args.end(), extra.begin(), extra.end());
    std::vector<const char*> argv;
    for (auto& a : args) argv.push_back(a.c_str());
    std::string error;
    auto options = host::ParseOptions(int(argv.size()), argv.data(), error);
    ASSERT_TRUE(options) << error;
    gap = 10;
    ASSERT_TRUE(host::StartPlayer(*options, error)) << error;
    char commandLine[] = "";
    EXPECT_EQ(WinMain(1, 0, commandLine, SW_SHOWNORMAL), 0);
    EXPECT_TRUE(host::StopPlayer(error)) << error;
    fs::remove(script);
    size_t expects = 0;
    for (size_t at = 0; (at = lines.find("expect ", at)) != std::string::npos; ++at) ++expects;
    EXPECT_EQ(size_t(expectsRun), expects) << "the run left out lines";
}

// Each line followed by more frames than the longest way the zoom has to go.
std::string Lines(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\n" + (line.starts_with("expect") ? "" : "frames 60\n");
    return text;
}

}  // namespace

// A notch zooms in by a quarter and out by a fifth, at least a step each, within 1 to 50.
TEST(Zoom, EachWheelNotchOverThePictureStepsTheTarget) {
    struct Row {
        int notches, zoom;
    } rows[] = {{1, 13}, {1, 16}, {2, 25}, {3, 49}, {1, 50}, {5, 50}, {-1, 40}, {-4, 17}, {-10, 1}, {-1, 1}, {1, 2}};
    std::vector<std::string> lines = {"menu Run"};
    for (const Row& r : rows) {
        lines.push_back("mouse wheel " + std::to_string(r.notches) + " 200 200");
        lines.push_back("expect zoom " + std::to_string(r.zoom));
    }
    RunPlayer(Lines(lines));
}

// The layer's own desktop routes the wheel to the window under it.
TEST(Zoom, OnTheDesktopTheWheelOverThePictureZoomsIt) {
    RunPlayer(Lines({"menu Run", "desktop mouse move 200 200", "desktop wheel 2 200 200", "expect zoom 16"}),
              {"--desktop"});
}

// The zoom goes a step a frame, as a held button takes it: a notch from 10 to 13 takes
// three frames, and stops there.
TEST(Zoom, TheTargetIsReachedAStepAFrame) {
    RunPlayer("menu Run\nframes 2\nmouse wheel 1 200 200\nframes 2\nexpect zoom 12\nframes 1\nexpect zoom 13\n"
              "frames 20\nexpect zoom 13\n");
}

TEST(Zoom, ATargetBeyondTheRangeIsClamped) {
    RunPlayer(Lines({"menu Run", "zoom to 99", "expect zoom 50", "zoom to 0", "expect zoom 1", "zoom in 1000",
                     "expect zoom 50", "mouse pinch 0 200 200", "mouse pinch 100000 200 200", "expect zoom 50"}));
}

// A pinch scales the zoom it began at by the fingers' distance over theirs as they landed:
// the same fingers end at the same zoom however many moves took them there, quickly (the
// moves in one poll, the zoom on its way after the fingers lift) or slowly (frames
// between the moves, against the zoom already under way), and fingers brought back give
// the zoom back.
TEST(Zoom, APinchFollowsTheRatioOfTheFingersDistances) {
    RunPlayer(Lines({"menu Run", "mouse pinch 0 200 200", "mouse pinch 2000 200 200", "expect zoom 20",
                     "mouse pinch 500 200 200", "expect zoom 5", "mouse pinch 1000 200 200", "expect zoom 10",
                     "mouse pinch 0 200 200", "mouse pinch 1500 200 200", "expect zoom 15", "zoom to 10"}) +
              "mouse pinch 0 200 200\nand mouse pinch 800 200 200\nand mouse pinch 500 200 200\nframes 20\n"
              "expect zoom 5\nzoom to 10\nframes 20\nmouse pinch 0 200 200\nmouse pinch 1200 200 200\nframes 1\n"
              "mouse pinch 800 200 200\nframes 2\nmouse pinch 500 200 200\nframes 20\nexpect zoom 5\n");
}

// The wheel over the help viewer scrolls its text; the zoom stays.
TEST(Zoom, TheWheelOverTheHelpViewerScrollsIt) {
    RunPlayer(Lines({"menu Run", "menu Help", "mouse wheel -3 100 150 in help", "expect help scrolled",
                     "expect zoom 10"}));
}

// Before Run nothing zooms, as a held button zooms nothing then.
TEST(Zoom, NothingZoomsBeforeRun) {
    RunPlayer(Lines({"mouse wheel 2 200 200", "zoom in", "menu Run", "expect zoom 10"}));
}

// A button the user holds zooms as it always did, the wheel meanwhile left alone (its
// target would have stopped the zoom at 13); the user's press while the player holds its
// button takes over from it, and the zoom stops where the user lets go.
TEST(Zoom, TheUsersOwnButtonsTakeOver) {
    RunPlayer("menu Run\nframes 2\nmouse down right 200 200\nmouse wheel 1 200 200\nframes 45\nexpect zoom 50\n"
              "mouse up right 200 200\nzoom to 10\nframes 5\nexpect zoom 45\nmouse down right 200 200\nframes 3\n"
              "expect zoom 48\nmouse up right 200 200\nframes 20\nexpect zoom 48\n");
}
