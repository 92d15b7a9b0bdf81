// A script run end to end on a tiny program: a main window with the menu, a loop like
// the program's that draws a frame whenever its queue is empty, and a log of what the
// window procedure saw.
#include "platform/player/script.h"
#include "platform/observe.h"
#include "resources/resource_ids.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

struct Seen {
    UINT msg;
    WPARAM wParam;
    int x, y;           // lParam's point, or the pointer's client position for keys
    uint64_t frame;     // frames drawn before the message arrived
};
std::vector<Seen> seen;
uint64_t frames = 0;
HWND mainWindow = 0;

LRESULT TinyProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_COMMAND:
    case WM_SIZE:
    case WM_MOUSEMOVE:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
        seen.push_back({msg, wParam, int16_t(LOWORD(lParam)), int16_t(HIWORD(lParam)), frames});
        return 0;
    case WM_KEYDOWN:
    case WM_KEYUP: {
        POINT pt;
        GetCursorPos(&pt);
        ScreenToClient(hwnd, &pt);
        seen.push_back({msg, wParam, pt.x, pt.y, frames});
        return 0;
    }
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    default:
        return DefWindowProc(hwnd, msg, wParam, lParam);
    }
}

// The program's loop: messages first, one frame whenever the queue is empty.
int RunProgram() {
    WNDCLASS wc{};
    wc.style = CS_OWNDC;
    wc.lpfnWndProc = TinyProc;
    wc.hbrBackground = GetStockObject(WHITE_BRUSH);
    wc.lpszMenuName = "ZELPH";
    wc.lpszClassName = "Tiny";
    RegisterClass(&wc);
    mainWindow = CreateWindow("Tiny", "Tiny", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT, 400, 400, 0, 0,
                              0, nullptr);
    ShowWindow(mainWindow, SW_SHOW);
    UpdateWindow(mainWindow);
    HDC dc = GetDC(mainWindow);
    MSG msg;
    for (int guard = 0; guard < 100000; ++guard) {
        if (PeekMessage(&msg, 0, 0, 0, PM_REMOVE)) {
            if (msg.message == WM_QUIT) return msg.wParam;
            TranslateMessage(&msg);
            DispatchMessage(&msg);
        } else {
            ++frames;
            BitBlt(dc, 0, 0, 1000, 1000, 0, 0, 0, BLACKNESS);
        }
    }
    return -1;
}

std::vector<Seen> All(UINT msg) {
    std::vector<Seen> out;
    for (const Seen& s : seen)
        if (s.msg == msg) out.push_back(s);
    return out;
}

std::string TempPath(const std::string& name) { return std::string(ZELPH_BINARY_DIR) + "/" + name; }

void InstallScript(const std::string& text) {
    std::string error;
    auto script = host::ParseScript(text, "run.txt", error);
    ASSERT_TRUE(script) << error;
    host::RunScript(std::move(*script));
}

// Width and height from a PNG file's header.
bool PngSize(const std::string& path, int& width, int& height) {
    std::ifstream f(path, std::ios::binary);
    unsigned char h[24] = {};
    if (!f.read(reinterpret_cast<char*>(h), sizeof h)) return false;
    width = h[16] << 24 | h[17] << 16 | h[18] << 8 | h[19];
    height = h[20] << 24 | h[21] << 16 | h[22] << 8 | h[23];
    return true;
}

}  // namespace

TEST(ScriptRun, MenuChoicesFramesKeysAndThePointerReachTheProgramThenItCloses) {
    InstallScript("menu Run\n"
        "frames 3\n"
        "menu Options\n"
        "menu Options/Original\n"
        "mouse move 10 20\n"
        "key down space\n"
        "key up space\n"
        "mouse down middle 200 150\n"
        "mouse move 210 140\n"
        "mouse up middle 210 140\n"
        "key press alt+o\n"
        "key press down\n"
        "key press enter\n"
        "key press f10\n"
        "key press right\n"
        "key press enter\n");
    EXPECT_EQ(RunProgram(), 0);
    EXPECT_FALSE(IsWindow(mainWindow));

    auto commands = All(WM_COMMAND);
    ASSERT_EQ(commands.size(), 4u);
    EXPECT_EQ(commands[0].wParam, IDM_RUN);
    EXPECT_EQ(commands[1].wParam, IDM_ORIGINAL);
    EXPECT_EQ(commands[2].wParam, IDM_ORIGINAL);
    EXPECT_EQ(commands[3].wParam, IDM_DISPLAY);
    EXPECT_GE(commands[1].frame - commands[0].frame, 3u);

    auto keys = All(WM_KEYDOWN);
    ASSERT_EQ(keys.size(), 1u);  // the menu keys went to the menu
    EXPECT_EQ(keys[0].wParam, VK_SPACE);
    EXPECT_EQ(keys[0].x, 10);
    EXPECT_EQ(keys[0].y, 20);
    auto presses = All(WM_MBUTTONDOWN);
    ASSERT_EQ(presses.size(), 1u);
    EXPECT_EQ(presses[0].x, 200);
    EXPECT_EQ(presses[0].y, 150);
    EXPECT_EQ(All(WM_MBUTTONUP).at(0).x, 210);
}

TEST(ScriptRun, ResizeAndScreenshotOfTheClientAreaAsShown) {
    std::string shot = TempPath("script_run_shot.png");
    std::remove(shot.c_str());
    InstallScript("resize 300 200\n"
        "frames 1\n"
        "screenshot main " + shot + "\n");
    EXPECT_EQ(RunProgram(), 0);
    auto sizes = All(WM_SIZE);
    ASSERT_EQ(sizes.size(), 2u);
    EXPECT_EQ(sizes[1].x, 300);
    EXPECT_EQ(sizes[1].y, 200);
    int w = 0, h = 0;
    ASSERT_TRUE(PngSize(shot, w, h));
    EXPECT_EQ(w, 300);
    EXPECT_EQ(h, 200);
}

TEST(ScriptRun, CloseEndsTheRunAtThatLine) {
    InstallScript("close\nmenu Run\n");
    EXPECT_EQ(RunProgram(), 0);
    EXPECT_TRUE(All(WM_COMMAND).empty());
}

// Also an item asked of a bar item that opens no popup: the run stops at the line, rather
// than clicking that item again and again.
TEST(ScriptRun, AMenuItemThatIsNotThereStopsTheRunNamingTheLine) {
    InstallScript("frames 1\nmenu Options/Sideways\n");
    EXPECT_EXIT(RunProgram(), ::testing::ExitedWithCode(2), "run.txt:2: the popup \"Options\" has no item \"Sideways\"");
    InstallScript("frames 1\nmenu Run/Fast\n");
    EXPECT_EXIT(RunProgram(), ::testing::ExitedWithCode(2), "run.txt:2: \"Run\" opened no popup");
}

TEST(ScriptRun, AScreenshotThatCannotBeWrittenStopsTheRun) {
    InstallScript("screenshot main /nonexistent/dir/shot.png\n");
    EXPECT_EXIT(RunProgram(), ::testing::ExitedWithCode(2), "run.txt:1: .*/nonexistent/dir/shot.png");
}

// The page's replay: the script tells how far it has come, with the frames and polls its
// lines still wait for, also within a long wait; ended (the page's Cancel), it leaves its
// other lines out and the run ends as at the script's end.
TEST(ScriptRun, ProgressCountsTheWaitsLeftAndAnEndedScriptLeavesItsOtherLinesOut) {
    std::string error;
    auto script = host::ParseScript("frames 300\npolls 50\nkey press space\nframes 1000000\nkey press enter\n",
                                    "run.txt", error);
    ASSERT_TRUE(script) << error;
    std::vector<host::ScriptProgress> told;
    script->progress = [&](const host::ScriptProgress& p) {
        told.push_back(p);
        if (p.done == 3) host::EndScript();
    };
    host::RunScript(std::move(*script));
    EXPECT_EQ(RunProgram(), 0);
    ASSERT_GE(told.size(), 3u);
    EXPECT_EQ(told.front().waitsLeft, 1000350u);
    bool within = false;
    for (size_t i = 0; i < told.size(); ++i) {
        EXPECT_EQ(told[i].waits, 1000350u);
        EXPECT_EQ(told[i].total, 5u);
        if (i) EXPECT_LE(told[i].waitsLeft, told[i - 1].waitsLeft);
        within = within || (told[i].done == 0 && told[i].waitsLeft > 1000050 && told[i].waitsLeft < 1000350);
    }
    EXPECT_TRUE(within) << "the first line's wait is told as it goes";
    EXPECT_EQ(told.back().done, 5u);
    EXPECT_EQ(told.back().waitsLeft, 0u);
    auto keys = All(WM_KEYDOWN);
    ASSERT_EQ(keys.size(), 1u);
    EXPECT_EQ(keys[0].wParam, VK_SPACE);
}
