// The program on the layer's own desktop, driven by pointer events at desktop points:
// a dialog dragged by its caption still takes clicks where it now is, the main window
// sized by its frame hears WM_SIZE, a click on a caption activates that window, a
// dialog's caption has no boxes, the main window under its message box takes none of
// its frame's actions, and a held scroll arrow or button lets go when the desktop loses
// the keyboard.
#include "render/view.h"
#include "resources/resource_ids.h"
#include "shell/open_dialogs.h"
#include "shell/shell.h"
#include "sim/sim.h"
#include "tests/platform/desktop/desktop_program.h"
#include "tests/support/program_run.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

using namespace desktop_program;

class DesktopProgram : public ::testing::Test {
protected:
    void SetUp() override { UseDesktop(800, 600); }

    // The desktop point at the middle of a control.
    static POINT MiddleOf(HWND control) {
        RECT r;
        GetClientRect(control, &r);
        POINT p{int16_t(r.right / 2), int16_t(r.bottom / 2)};
        ClientToScreen(control, &p);
        return p;
    }
};

TEST_F(DesktopProgram, ADialogDraggedByItsCaptionTakesClicksWhereItNowIs) {
    gdi::Rect before;
    RunProgram({
        "menu Physics",
        [&] {
            ASSERT_EQ(bPhysicsDialogExists, 1);
            before = Desk().outerRect(IdOf(hPhysicsDlg));
            ASSERT_EQ(before.left, 237) << "the template's place, from the main window's client area at 44, 83";
            ASSERT_EQ(before.top, 118);
        },
        "desktop drag 297 128 447 248",
        [&] {
            gdi::Rect after = Desk().outerRect(IdOf(hPhysicsDlg));
            EXPECT_EQ(after.left - before.left, 150);
            EXPECT_EQ(after.top - before.top, 120);
            POINT done = MiddleOf(GetDlgItem(hPhysicsDlg, IDC_DONE));
            EXPECT_TRUE(after.contains(done.x, done.y));
            ClickOnDesktop(done.x, done.y);
        },
        "frames 2",
        [] { EXPECT_EQ(bPhysicsDialogExists, 0) << "Done, clicked where the dialog now is"; },
    });
}

TEST_F(DesktopProgram, TheMainWindowSizedByItsFrameHearsTheNewClientSize) {
    RunProgram({
        "menu Run",
        "frames 2",
        [] {
            EXPECT_EQ(scrnWidth, 392);
            EXPECT_EQ(scrnHeight, 353);
        },
        "desktop drag 439 439 539 489",
        "frames 2",
        [] {
            EXPECT_EQ(scrnWidth, 492);
            EXPECT_EQ(scrnHeight, 403);
            RECT r;
            GetClientRect(hWnd, &r);
            EXPECT_EQ(r.right, 492);
            EXPECT_EQ(r.bottom, 403);
            const gdi::Surface& screen = Desk().compose();
            EXPECT_EQ(screen.at(44 + 491, 64 + 19 + 402), gdi::Rgb(0, 0, 0)) << "the mesh's ground reaches the new corner";
        },
    });
}

TEST_F(DesktopProgram, AClickOnACaptionActivatesThatWindow) {
    RunProgram({
        "menu Physics",
        [] {
            EXPECT_EQ(Desk().active(), IdOf(hPhysicsDlg));
            EXPECT_EQ(user::TopLevelOf(*user::Find(GetFocus())).handle, hPhysicsDlg);
        },
        "desktop mouse down left 100 50",
        "desktop mouse up left 100 50",
        [] {
            EXPECT_EQ(Desk().active(), IdOf(hWnd));
            EXPECT_EQ(GetFocus(), hWnd);
            std::vector<platform::WindowId> order = Desk().zOrder();
            EXPECT_EQ(order.back(), IdOf(hPhysicsDlg)) << "the dialog stays above the window that owns it";
        },
    });
}

// The dialogs have a caption and nothing else in it: a click at either end of the caption,
// where boxes would be, neither minimises, maximises nor opens a system menu.
TEST_F(DesktopProgram, ADialogsCaptionHasNoBoxesAtItsEnds) {
    gdi::Rect outer;
    auto unchanged = [&](const char* end) {
        return [&outer, end] {
            platform::WindowId dialog = IdOf(hPhysicsDlg);
            EXPECT_FALSE(Desk().minimized(dialog)) << "a click at the " << end << " end";
            EXPECT_FALSE(Desk().maximized(dialog)) << "a click at the " << end << " end";
            EXPECT_EQ(Desk().systemMenuWindow(), 0u) << "a click at the " << end << " end";
            EXPECT_EQ(Desk().outerRect(dialog), outer) << "a click at the " << end << " end";
        };
    };
    RunProgram({
        "menu Physics",
        [&] {
            outer = Desk().outerRect(IdOf(hPhysicsDlg));
            ClickOnDesktop(outer.left + 8, outer.top + 10);
        },
        "frames 2",
        unchanged("left"),
        [&] { ClickOnDesktop(outer.right - 8, outer.top + 10); },
        "frames 2",
        unchanged("right"),
    });
}

// "Not Enough Colors" is up over the main window, which it disabled: each action on the
// main window's frame leaves the main window where and as it was (the program hears no
// new size and no close), opens no menu, and the box stays on top with the keyboard
// until Enter answers it.
struct FrameAction {
    const char* what;
    const char* line;
};

const FrameAction kFrameActions[] = {
    {"a caption drag", "desktop drag 200 53 300 153"},
    {"a sizing drag", "desktop drag 439 439 539 489"},
    {"a click on the system-menu box", "desktop click 53 53"},
    {"a double-click on the system-menu box", "desktop double-click 53 53"},
    {"a click on the minimise box", "desktop click 407 53"},
    {"a click on the maximise box", "desktop click 426 53"},
    {"a double-click on the caption", "desktop double-click 200 53"},
};

void PrintTo(const FrameAction& a, std::ostream* out) { *out << a.what; }

class UnderItsMessageBox : public ::testing::TestWithParam<FrameAction> {
protected:
    void SetUp() override {
        UseDesktop(800, 600);
        gdi::SetDisplayPalette(16, 16);
    }
    void TearDown() override { gdi::SetDisplayPalette(0, 0); }
};

TEST_P(UnderItsMessageBox, TheMainWindowTakesNoFrameAction) {
    auto box = [] { return user::dialog::FindDialogByCaption("Warning"); };
    bool answered = false;
    RunProgram({
        "menu Run",
        "menu Display",
        "dialog Display click 109",
        "frames 2",
        [&] { ASSERT_NE(box(), 0) << "the box is up"; },
        GetParam().line,
        "frames 2",
        [&] {
            platform::WindowId main = IdOf(hWnd);
            EXPECT_EQ(Desk().outerRect(main), (gdi::Rect{40, 40, 440, 440}));
            EXPECT_FALSE(Desk().maximized(main));
            EXPECT_FALSE(Desk().minimized(main));
            EXPECT_EQ(Desk().systemMenuWindow(), 0u);
            EXPECT_EQ(scrnWidth, 392);
            EXPECT_EQ(scrnHeight, 353);
            ASSERT_NE(box(), 0) << "the box is still up";
            EXPECT_EQ(Desk().active(), IdOf(box()));
            EXPECT_EQ(Desk().zOrder().back(), IdOf(box()));
        },
        "key press enter",
        "frames 2",
        [&] {
            EXPECT_EQ(box(), 0);
            EXPECT_TRUE(IsWindow(hWnd));
            EXPECT_TRUE(user::Find(hWnd)->enabled);
            answered = true;
        },
    });
    EXPECT_TRUE(answered) << "the program ran to the answer";
}

INSTANTIATE_TEST_SUITE_P(EachAction, UnderItsMessageBox, ::testing::ValuesIn(kFrameActions),
                         [](const auto& info) { return CaseName(info.param.what); });

// The rows arrow of the Display dialog held down on the desktop repeats; the desktop
// loses the keyboard (the page's window left) before the button comes up. The press
// ends there: the bar lets the pointer go, no more repeats come however long the
// button stays down, and its release, when it comes, does nothing more.
TEST_F(DesktopProgram, AHeldScrollArrowStopsWhenTheDesktopLosesTheKeyboard) {
    POINT arrow{};
    int held = 0;
    auto pointer = [&](platform::InputEvent::Type type) {
        platform::InputEvent e;
        e.type = type;
        e.x = arrow.x;
        e.y = arrow.y;
        e.button = type == platform::InputEvent::Type::MouseMove ? 0 : 1;
        QueueInputOnDesktop(e);
    };
    bool checked = false;
    RunProgram({
        "menu Display",
        "clock 1000",
        [&] {
            arrow = {9, 5};
            ClientToScreen(GetDlgItem(hDisplayDlg, IDC_ROW_SCROLL), &arrow);
            pointer(platform::InputEvent::Type::MouseMove);
            pointer(platform::InputEvent::Type::ButtonDown);
        },
        "frames 2",
        "clock 1300",
        "frames 2",
        "clock 1400",
        "frames 2",
        [&] {
            held = numRows;
            EXPECT_GT(held, 15 + 1) << "the press, and repeats while it is held";
            EXPECT_EQ(GetCapture(), GetDlgItem(hDisplayDlg, IDC_ROW_SCROLL));
        },
        "focus lost",
        "frames 2",
        "clock 2000",
        "frames 2",
        "clock 3000",
        "frames 2",
        [&] {
            EXPECT_EQ(numRows, held) << "no repeat once the keyboard went";
            EXPECT_EQ(GetCapture(), HWND(0));
            pointer(platform::InputEvent::Type::ButtonUp);
        },
        "frames 2",
        [&] {
            EXPECT_EQ(numRows, held);
            checked = true;
        },
    });
    EXPECT_TRUE(checked);
}

// The Physics dialog's Done button held down on the desktop; the desktop loses the
// keyboard before the button comes up over Done. The press ended with the keyboard:
// Done comes up unclicked and the dialog stays.
TEST_F(DesktopProgram, APressedButtonComesUpUnclickedWhenTheDesktopLosesTheKeyboard) {
    POINT done{};
    auto pointer = [&](platform::InputEvent::Type type) {
        platform::InputEvent e;
        e.type = type;
        e.x = done.x;
        e.y = done.y;
        e.button = 1;
        QueueInputOnDesktop(e);
    };
    auto pressed = [] { return (SendMessage(GetDlgItem(hPhysicsDlg, IDC_DONE), BM_GETSTATE, 0, 0) & 0x0004) != 0; };
    bool checked = false;
    RunProgram({
        "menu Physics",
        [&] {
            done = MiddleOf(GetDlgItem(hPhysicsDlg, IDC_DONE));
            pointer(platform::InputEvent::Type::ButtonDown);
        },
        "frames 2",
        [&] { EXPECT_TRUE(pressed()); },
        "focus lost",
        "frames 2",
        [&] {
            EXPECT_FALSE(pressed());
            EXPECT_EQ(GetCapture(), HWND(0));
            pointer(platform::InputEvent::Type::ButtonUp);
        },
        "frames 2",
        [&] {
            EXPECT_EQ(bPhysicsDialogExists, 1) << "Done was not clicked";
            checked = true;
        },
    });
    EXPECT_TRUE(checked);
}

}  // namespace
