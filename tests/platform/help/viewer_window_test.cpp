// The viewer as a window of its own: opened beside the main window at the index,
// one viewer however often help is asked for, and closed by HELP_QUIT or its frame.
#include "tests/platform/help/viewer_driver.h"

#include "platform/observe.h"
#include "tests/support/queued_input.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

const uint32_t kNavy = gdi::Rgb(0, 0, 128);
const uint32_t kGreen = gdi::Rgb(0, 128, 0);

int ViewerDesktopWindows() {
    int count = 0;
    for (const auto& [id, w] : platform::Headless().windows()) count += w.spec.title == "Zelph Help";
    return count;
}

bool RowHas(const gdi::Surface& s, int y, uint32_t colour) {
    for (int x = 0; x < s.width; ++x)
        if (s.at(x, y) == colour) return true;
    return false;
}

}  // namespace

TEST(HelpViewer, OpensOnTheIndexInAResizableWindowBesideTheMainWindow) {
    HWND main = MakeMainWindow();
    EXPECT_TRUE(AskForHelp(main, "quorvex.hlp"));
    ASSERT_TRUE(Viewer());
    EXPECT_EQ(ViewerCaption(), "Zelph Help");
    EXPECT_EQ(GetParent(Viewer()), main);
    EXPECT_EQ(GetFocus(), Viewer());

    const auto& desktop = platform::Headless();
    const auto* shown = desktop.window(user::Find(Viewer())->top->backendId);
    const auto* owner = desktop.window(user::Find(main)->top->backendId);
    EXPECT_TRUE(shown->visible);
    EXPECT_TRUE(shown->spec.resizable);
    EXPECT_EQ(shown->spec.title, "Zelph Help");
    EXPECT_GT(shown->spec.x, owner->spec.x + owner->spec.width);
    EXPECT_EQ(shown->spec.width, 420 - 8);
    EXPECT_EQ(shown->spec.height, 460 - 8 - 20);

    const auto& v = ViewerState();
    EXPECT_EQ(v.topic().id, "contents");
    EXPECT_EQ(v.topic().title, "Zelph Help");
    EXPECT_FALSE(v.canGoBack());
    EXPECT_TRUE(v.document().ok);

    // The title in navy over its rule, and the links in green, in the picture shown.
    const gdi::Surface& s = PresentedViewer();
    int titleRow = v.textArea().top + v.layout().pieces.front().y + 8;
    EXPECT_TRUE(RowHas(s, titleRow, kNavy));
    EXPECT_TRUE(RowHas(s, v.textArea().top + v.layout().rule.top, kNavy));
    auto link = v.linkBox("Getting started");
    ASSERT_TRUE(link);
    EXPECT_TRUE(RowHas(s, (link->top + link->bottom) / 2, kGreen));
}

// A window manager may make the viewer narrower than its margins: the title's rule stays
// a pixel wide at the left margin instead of vanishing.
TEST(HelpViewer, KeepsTheTitlesRuleWhenMadeNarrowerThanItsMargins) {
    HWND main = MakeMainWindow();
    AskForHelp(main, "quorvex.hlp");
    ResizeViewer(14, 300);
    const auto& v = ViewerState();
    ASSERT_EQ(v.textArea().width(), 14);
    EXPECT_EQ(PresentedViewer().at(10, v.textArea().top + v.layout().rule.top), kNavy);
}

TEST(HelpViewer, RunsFromTheProgramsLoopWhileTheMainWindowGoesOn) {
    HWND main = MakeMainWindow();
    AskForHelp(main, "quorvex.hlp");
    platform::InputEvent e;
    e.window = user::Find(main)->top->backendId;
    e.x = e.y = 50;
    e.button = 1;
    for (auto type : {platform::InputEvent::Type::ButtonDown, platform::InputEvent::Type::ButtonUp}) {
        e.type = type;
        QueueInput(e);
    }
    Pump();
    EXPECT_EQ(MainWindowClicks(), 1);
    EXPECT_TRUE(Viewer());
}

TEST(HelpViewer, AskingAgainBringsTheSameViewerBackToTheIndex) {
    HWND main = MakeMainWindow();
    AskForHelp(main, "quorvex.hlp");
    HWND first = Viewer();
    ClickLink("Run");
    ASSERT_EQ(ViewerState().topic().id, "run");
    SetFocus(main);

    EXPECT_TRUE(AskForHelp(main, "quorvex.hlp"));
    EXPECT_EQ(Viewer(), first);
    EXPECT_EQ(ViewerState().topic().id, "contents");
    EXPECT_EQ(ViewerDesktopWindows(), 1);
    EXPECT_EQ(GetFocus(), first);
}

TEST(HelpViewer, HelpQuitAndTheFramesCloseButtonCloseIt) {
    HWND main = MakeMainWindow();
    AskForHelp(main, "quorvex.hlp");
    EXPECT_TRUE(WinHelp(main, "quorvex.hlp", HELP_QUIT, 0));
    Pump();
    EXPECT_FALSE(Viewer());
    EXPECT_EQ(ViewerDesktopWindows(), 0);
    EXPECT_TRUE(IsWindow(main));

    AskForHelp(main, "quorvex.hlp");
    ASSERT_TRUE(Viewer());
    CloseViewerByItsFrame();
    EXPECT_FALSE(Viewer());
    EXPECT_EQ(ViewerDesktopWindows(), 0);

    AskForHelp(main, "quorvex.hlp");
    EXPECT_TRUE(Viewer());
    EXPECT_EQ(ViewerDesktopWindows(), 1);
    // HELP_QUIT with nothing open does no harm, and the viewer goes with its owner.
    DestroyWindow(main);
    EXPECT_FALSE(Viewer());
    EXPECT_TRUE(WinHelp(0, "quorvex.hlp", HELP_QUIT, 0));
}

// Beside the main window where it fits, else moved as little as needed to lie wholly in
// the work area, as dialogs are. Positions are of the outer rectangles (a frame of 4 and
// a caption of 20 around the surface).
TEST(HelpViewer, LiesWhollyInsideTheWorkArea) {
    struct Case {
        int mainX, mainY;      // the main window's outer top left
        int viewerX, viewerY;  // the viewer's
    } cases[] = {
        {20, 30, 20 + 400 + 8, 30},            // beside it, level with its top
        {500, 30, 1024 - 420, 30},             // moved left to the work area's right edge
        {100, 500, 100 + 400 + 8, 768 - 460},  // moved up to its bottom
    };
    HWND main = MakeMainWindow();
    auto& desktop = platform::Headless();
    desktop.setWorkArea({0, 0, 1024, 768});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mainX);
        desktop.move(user::Find(main)->top->backendId, c.mainX + 4, c.mainY + 24);
        ASSERT_TRUE(AskForHelp(main, "quorvex.hlp"));
        const auto* shown = desktop.window(user::Find(Viewer())->top->backendId);
        EXPECT_EQ(shown->spec.x - 4, c.viewerX);
        EXPECT_EQ(shown->spec.y - 24, c.viewerY);
        EXPECT_TRUE(WinHelp(main, "quorvex.hlp", HELP_QUIT, 0));
        Pump();
        ASSERT_FALSE(Viewer());
    }
}
