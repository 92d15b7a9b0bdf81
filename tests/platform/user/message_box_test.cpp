// The layer's message box on the headless desktop of its own, met as a user meets it:
// "Not Enough Colors" from the Lighting button on a display of 16 colours, answered by
// the keys and the click that end it, while the owner waits disabled under it.
#include "platform/desktop/frame_drawing.h"
#include "platform/observe.h"
#include "render/view.h"
#include "shell/open_dialogs.h"
#include "shell/shell.h"
#include "tests/support/program_run.h"
#include "tests/support/queued_input.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using Type = platform::InputEvent::Type;

HWND Box() { return user::dialog::FindDialogByCaption("Warning"); }
platform::WindowId IdOf(HWND hwnd) { return user::Find(hwnd)->top->backendId; }
desktop::Desktop& Desk() { return *platform::CurrentBackend().desktop(); }

// A left click at the middle of a window, or at that point of it, given to the desktop
// at that desktop point.
void ClickOnDesktop(HWND hwnd, std::optional<POINT> at = std::nullopt) {
    RECT r;
    GetClientRect(hwnd, &r);
    POINT p = at.value_or(POINT{int16_t(r.right / 2), int16_t(r.bottom / 2)});
    ClientToScreen(hwnd, &p);
    for (Type type : {Type::MouseMove, Type::ButtonDown, Type::ButtonUp}) {
        platform::InputEvent e;
        e.type = type;
        e.x = p.x;
        e.y = p.y;
        e.button = type == Type::MouseMove ? 0 : 1;
        QueueInputOnDesktop(e);
    }
}

class MessageBoxOnTheDesktop : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        platform::SetBackend(std::make_unique<platform::HeadlessBackend>(800, 600));
        gdi::SetDisplayPalette(16, 16);
    }
};

// What holds while the box is up: it has the keyboard on its OK button, lies on top of the
// desktop in the active colours, centred over the main window, which is disabled.
void ExpectBoxUp() {
    HWND box = Box();
    ASSERT_NE(box, 0) << "no \"Warning\" box";
    EXPECT_EQ(GetFocus(), GetDlgItem(box, IDOK));
    EXPECT_FALSE(user::Find(hWnd)->enabled);
    EXPECT_EQ(Desk().active(), IdOf(box));
    EXPECT_EQ(Desk().zOrder().back(), IdOf(box));
    gdi::Rect outer = Desk().outerRect(IdOf(box)), main = Desk().outerRect(IdOf(hWnd));
    EXPECT_LE(std::abs((outer.left + outer.right) - (main.left + main.right)), 2);
    const gdi::Surface& screen = Desk().compose();
    EXPECT_EQ(screen.at(outer.left + 4, outer.top + 4), desktop::kActiveCaption);
}

// The box is gone, the owner works again, the focus is back on the Lighting button and
// the mode is not Lighting: the radio buttons show Mono, the mode in force, again.
void ExpectBoxAnswered() {
    EXPECT_EQ(Box(), 0);
    EXPECT_TRUE(user::Find(hWnd)->enabled);
    EXPECT_EQ(GetFocus(), GetDlgItem(hDisplayDlg, 109));
    EXPECT_EQ(bColor, 0);
    EXPECT_EQ(IsDlgButtonChecked(hDisplayDlg, 107), 1u) << "Mono";
    EXPECT_EQ(IsDlgButtonChecked(hDisplayDlg, 109), 0u) << "Lighting";
    const auto& boxes = platform::Headless().messageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, "Warning");
    EXPECT_EQ(boxes[0].text, "Not Enough Colors");
}

TEST_P(MessageBoxOnTheDesktop, IsAnsweredBy) {
    std::string answer = GetParam();
    ProgramStep step = answer;
    if (answer == "click on OK") step = std::function<void()>([] { ClickOnDesktop(GetDlgItem(Box(), IDOK)); });
    RunProgram({"menu Run", "menu Display", "dialog Display click 109", "frames 2", ExpectBoxUp, step, "frames 2",
                ExpectBoxAnswered});
}

INSTANTIATE_TEST_SUITE_P(EachWay, MessageBoxOnTheDesktop,
                         ::testing::Values("key press enter", "key press space", "key press escape", "click on OK"),
                         [](const auto& info) {
                             std::string name;
                             for (char c : std::string(info.param))
                                 if (std::isalnum(static_cast<unsigned char>(c))) name += c;
                             return name;
                         });

// Other keys, and clicks on the window under the box, leave it up; a click on the main
// window (its surface's top left corner, clear of the box centred over it) brings the box
// back to the top with the keyboard.
TEST_F(MessageBoxOnTheDesktop, StaysUpForOtherKeysAndClicksOnItsOwner) {
    RunProgram({"menu Run", "menu Display", "dialog Display click 109", "frames 2", "key press a", "key press tab",
                "frames 2", ExpectBoxUp, [] { ClickOnDesktop(hWnd, POINT{4, 4}); }, "frames 2", ExpectBoxUp,
                "key press enter", "frames 2", ExpectBoxAnswered});
}

}  // namespace
