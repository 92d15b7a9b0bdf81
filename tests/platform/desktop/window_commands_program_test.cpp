// The program on the layer's own desktop, driven by script lines as a user drives it:
// the system menu and the Options menu open (their pictures), Close from the system menu
// ending the program, Alt+F4 closing the help viewer, the main window minimised to an
// icon while the animation goes on (its picture) and brought back, a caption
// double-click, what WM_SIZE tells the main window of each change of its state, and a
// desktop too small for the main window.
#include "render/view.h"
#include "shell/shell.h"
#include "sim/sim.h"
#include "tests/platform/desktop/desktop_program.h"
#include "tests/support/program_run.h"
#include "tests/support/reference_picture.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

using namespace desktop_program;

// The wParam of each WM_SIZE the program's main window procedure is given once
// ListenToSizes has put this procedure in front of it.
std::vector<WPARAM> gSizeKinds;
WNDPROCFN gProgramProc = nullptr;

LRESULT ListeningProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_SIZE) gSizeKinds.push_back(wParam);
    return gProgramProc(hwnd, msg, wParam, lParam);
}

void ListenToSizes() {
    gSizeKinds.clear();
    user::Window* main = user::Find(hWnd);
    if (main->proc != ListeningProc) gProgramProc = main->proc;
    main->proc = ListeningProc;
}

TEST(DesktopReference, TheSystemMenuOpenBelowItsBox) {
    UseDesktop(800, 600);
    RunProgram({
        "desktop click 53 53",
        "frames 2",
        [] {
            ASSERT_EQ(Desk().systemMenuWindow(), IdOf(hWnd));
            EXPECT_TRUE(reference::MatchesReference(Desk().compose(), "desktop-system-menu.png"));
        },
    });
}

// The Options popup as the keyboard opens it, its check mark beside the model in use.
TEST(DesktopReference, TheOptionsMenuOpenWithItsCheckMark) {
    UseDesktop(800, 600);
    RunProgram({
        "key press alt+o",
        "frames 2",
        [] {
            ASSERT_TRUE(user::PopupOpen(*user::Find(hWnd)));
            EXPECT_TRUE(reference::MatchesReference(Desk().compose(), "desktop-options-menu.png"));
        },
    });
}

TEST(DesktopCommands, CloseFromTheSystemMenuEndsTheProgram) {
    UseDesktop(800, 600);
    bool ranOn = false;
    int result = RunProgram({
        "menu Run",
        "desktop click 53 53",
        [] { ClickOnDesktop(Desk().systemMenuItem("Close")); },
        "frames 20",
        [&] { ranOn = true; },
    });
    EXPECT_EQ(result, 0);
    EXPECT_FALSE(ranOn) << "the program ended at the close";
}

TEST(DesktopCommands, AltF4ClosesTheHelpViewerAndLeavesTheMainWindow) {
    UseDesktop(800, 600);
    RunProgram({
        "menu Help",
        "frames 2",
        [] {
            ASSERT_TRUE(help::HelpViewerWindow());
            EXPECT_EQ(Desk().active(), IdOf(help::HelpViewerWindow()));
        },
        "key press alt+f4",
        "frames 2",
        [] {
            EXPECT_FALSE(help::HelpViewerWindow());
            EXPECT_TRUE(IsWindow(hWnd));
            EXPECT_EQ(Desk().active(), IdOf(hWnd));
            EXPECT_EQ(user::ActiveMenuWindow(), HWND(0)) << "the Alt of Alt+F4 is not taken for Alt alone";
        },
    });
}

TEST(DesktopReference, TheMainWindowMinimisedIsAnIconAndTheAnimationGoesOn) {
    UseDesktop(800, 600);
    uint16_t steps = 0;
    RunProgram({
        "menu Run",
        "frames 3",
        "desktop click 407 53",
        "frames 3",
        [&] {
            EXPECT_TRUE(Desk().minimized(IdOf(hWnd)));
            EXPECT_EQ(scrnWidth, 0) << "WM_SIZE with no client area";
            EXPECT_EQ(scrnHeight, 0);
            steps = fftime;
            EXPECT_TRUE(reference::MatchesReference(Desk().compose(), "desktop-icon.png"));
        },
        "frames 5",
        [&] {
            EXPECT_NE(fftime, steps) << "the program goes on running";
            EXPECT_TRUE(reference::MatchesReference(Desk().compose(), "desktop-icon.png")) << "and none of it shows";
        },
        "desktop double-click 38 557",
        "frames 3",
        [] {
            EXPECT_FALSE(Desk().minimized(IdOf(hWnd)));
            EXPECT_EQ(Desk().outerRect(IdOf(hWnd)), (gdi::Rect{40, 40, 440, 440}));
            EXPECT_EQ(scrnWidth, 392) << "the client size again";
            EXPECT_EQ(scrnHeight, 353);
            EXPECT_EQ(Desk().compose().at(200, 300), gdi::Rgb(0, 0, 0)) << "the picture is back";
        },
    });
}

TEST(DesktopCommands, ACaptionDoubleClickMaximisesAndRestoresTheMainWindow) {
    UseDesktop(800, 600);
    RunProgram({
        "desktop double-click 200 53",
        "frames 2",
        [] {
            EXPECT_EQ(scrnWidth, 800);
            EXPECT_EQ(scrnHeight, 600 - 20 - 19);
        },
        "desktop double-click 200 10",
        "frames 2",
        [] {
            EXPECT_EQ(scrnWidth, 392);
            EXPECT_EQ(scrnHeight, 353);
        },
    });
}

// Each way a user changes the main window's state on the desktop, and what WM_SIZE tells
// the program of it: SIZE_MAXIMIZED for the full desktop, SIZE_RESTORED for its own
// size, SIZE_MINIMIZED for an icon; the program takes the client size it is given.
struct SizeCase {
    const char* what;
    std::vector<ProgramStep> steps;
    std::vector<WPARAM> kinds;
    int width, height;  // the program's client size after them
};

const SizeCase kSizeCases[] = {
    {"the maximise box", {"desktop click 426 53"}, {SIZE_MAXIMIZED}, 800, 561},
    {"the maximise box and then the restore box", {"desktop click 426 53", "frames 2", "desktop click 790 10"},
     {SIZE_MAXIMIZED, SIZE_RESTORED}, 392, 353},
    {"a caption double-click and another", {"desktop double-click 200 53", "frames 2", "desktop double-click 200 10"},
     {SIZE_MAXIMIZED, SIZE_RESTORED}, 392, 353},
    {"Maximize from the system menu",
     {"desktop click 53 53", [] { ClickOnDesktop(Desk().systemMenuItem("Maximize")); }}, {SIZE_MAXIMIZED}, 800, 561},
    {"minimised while maximised and its icon double-clicked",
     {"desktop click 426 53", "frames 2", "desktop click 771 10", "frames 2", "desktop double-click 38 557"},
     {SIZE_MAXIMIZED, SIZE_MINIMIZED, SIZE_MAXIMIZED}, 800, 561},
    {"minimised and restored from the icon's system menu",
     {"desktop click 407 53", "frames 2", "desktop click 38 557",
      [] { ClickOnDesktop(Desk().systemMenuItem("Restore")); }},
     {SIZE_MINIMIZED, SIZE_RESTORED}, 392, 353},
    {"sized by its frame", {"desktop drag 439 439 539 489"},  // a new size at each of the drag's four moves
     {SIZE_RESTORED, SIZE_RESTORED, SIZE_RESTORED, SIZE_RESTORED}, 492, 403},
};

void PrintTo(const SizeCase& c, std::ostream* out) { *out << c.what; }

class WmSizeOnTheDesktop : public ::testing::TestWithParam<SizeCase> {};

TEST_P(WmSizeOnTheDesktop, SaysWhetherTheMainWindowIsMaximisedRestoredOrMinimised) {
    const SizeCase& c = GetParam();
    UseDesktop(800, 600);
    std::vector<ProgramStep> steps = {"frames 2", ListenToSizes};
    steps.insert(steps.end(), c.steps.begin(), c.steps.end());
    steps.push_back("frames 2");
    bool checked = false;
    steps.push_back([&] {
        EXPECT_EQ(gSizeKinds, c.kinds);
        EXPECT_EQ(scrnWidth, c.width);
        EXPECT_EQ(scrnHeight, c.height);
        checked = true;
    });
    RunProgram(steps);
    EXPECT_TRUE(checked);
}

INSTANTIATE_TEST_SUITE_P(EachWay, WmSizeOnTheDesktop, ::testing::ValuesIn(kSizeCases),
                         [](const auto& info) { return CaseName(info.param.what); });

TEST(DesktopCommands, OnADesktopNarrowerThanTheMainWindowItOpensMaximised) {
    UseDesktop(390, 700);
    RunProgram({
        "frames 2",
        [] {
            EXPECT_TRUE(Desk().maximized(IdOf(hWnd)));
            EXPECT_EQ(scrnWidth, 390);
            EXPECT_EQ(scrnHeight, 700 - 20 - 19);
        },
        "menu Help",
        "frames 2",
        [] {
            gdi::Rect help = Desk().outerRect(IdOf(help::HelpViewerWindow()));
            EXPECT_GE(help.left, 0);
            EXPECT_LE(help.right, 390) << "the help viewer wholly inside";
            EXPECT_LE(help.bottom, 700);
        },
    });
}

}  // namespace
