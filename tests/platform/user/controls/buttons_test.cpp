// Buttons under the mouse: pressed while held, a click on release over them, automatic
// check boxes and radio buttons, and their look.
#include "tests/support/dialog_fixture.h"
#include "tests/support/test_templates.h"

#include <gtest/gtest.h>

namespace {

using namespace dialogtest;

// The pixel at (2, 2) of a push button tells its state in these tests: kHighlight while it stands
// up, kShadow while it is held down. kFace is used only to find the focus rectangle's dots.
constexpr uint32_t kHighlight = gdi::Rgb(255, 255, 255), kShadow = gdi::Rgb(128, 128, 128);
constexpr uint32_t kBlack = gdi::Rgb(0, 0, 0), kFace = gdi::Rgb(192, 192, 192);

struct Buttons : ::testing::Test {
    void SetUp() override {
        // BWCC.DLL is loaded before the dialog opens, since a dialog can only create controls
        // whose window classes are already registered.
        LoadLibrary("BWCC.DLL");
        owner = MakeOwner();
        dlg = OpenDialog(kKeys, owner);
        // Whatever the dialog's creation and first focus recorded is dropped, so each test counts
        // only the messages its own input causes.
        gSeen.clear();
    }
    HWND owner = 0, dlg = 0;
};

TEST_F(Buttons, APushButtonClicksOnReleaseOverItOnly) {
    HWND cancel = GetDlgItem(dlg, 2);  // 80 x 28 pixels
    MouseMove(cancel, 40, 14);
    MouseDown(cancel, 40, 14);
    EXPECT_EQ(GetFocus(), cancel) << "a pressed button takes the focus";
    EXPECT_EQ(ShownPixel(cancel, 2, 2), kShadow) << "pressed: the bevel inverts";
    EXPECT_TRUE(SeenOf(WM_COMMAND).empty());
    MouseMove(cancel, 100, 14);  // off the button: drawn up again
    EXPECT_EQ(ShownPixel(cancel, 2, 2), kHighlight);
    // Coming back before the release presses the button again: leaving it while the mouse is held
    // suspends the click rather than cancelling it.
    MouseMove(cancel, 40, 14);
    MouseUp(cancel, 40, 14);
    std::vector<Seen> commands = SeenOf(WM_COMMAND);
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0].wParam, 2);
    // The 16-bit layout of WM_COMMAND: the control's id alone in wParam, its handle in the low
    // word of lParam and the notification code in the high word.
    EXPECT_EQ(commands[0].lParam, MAKELONG(cancel, BN_CLICKED));

    // The log is not cleared after the first click, so a count that stays at 1 below means this
    // second press added nothing.
    MouseDown(cancel, 40, 14);
    MouseMove(cancel, 100, 14);
    MouseUp(cancel, 100, 14);
    EXPECT_EQ(SeenOf(WM_COMMAND).size(), 1u) << "released elsewhere: no click";
}

TEST_F(Buttons, AReleaseOnAnyEdgeRowOrColumnClicksAndOnePixelOutDoesNot) {
    // Pressed in the middle, moved to the point, let go there.
    struct Case {
        // The points are client pixels and the button covers a half-open range: for 80 x 28,
        // columns 0 to 79 and rows 0 to 27 click, while -1, 80 and 28 do not. The rows share one
        // dialog and its check marks carry over, so adding or removing a clicking row for 20 or 11
        // can change the final checks.
        int id, x, y;
        bool clicks;
    } cases[] = {
        // The push button Cancel, 80 x 28 pixels.
        {2, 40, 0, true},   {2, 0, 14, true},   {2, 79, 14, true},  {2, 40, 27, true},
        {2, 40, -1, false}, {2, -1, 14, false}, {2, 80, 14, false}, {2, 40, 28, false},
        // The check box Four and the radio button Two, 80 x 20 pixels.
        {20, 40, 0, true},  {20, 40, -1, false}, {20, 40, 19, true}, {20, 40, 20, false},
        {11, 40, 0, true},  {11, 40, -1, false},
    };
    for (const Case& c : cases) {
        HWND button = GetDlgItem(dlg, c.id);
        gSeen.clear();
        // The press at (40, 10) lies inside both sizes, 80 x 28 and 80 x 20, so only the release
        // point decides the outcome.
        MouseMove(button, 40, 10);
        MouseDown(button, 40, 10);
        MouseMove(button, c.x, c.y);
        MouseUp(button, c.x, c.y);
        std::vector<Seen> commands = SeenOf(WM_COMMAND);
        EXPECT_EQ(commands.size(), c.clicks ? 1u : 0u) << c.id << " at " << c.x << "," << c.y;
        // EXPECT_EQ lets the test go on after a failure, so the empty check keeps a missing click
        // from indexing an empty vector.
        if (c.clicks && !commands.empty()) {
            EXPECT_EQ(commands[0].wParam, WPARAM(c.id));
        }
    }
    // Two of the rows for 20 click, at y 0 and y 19, taking it from 0 to 1 and back to 0; the
    // misses must leave it alone.
    EXPECT_EQ(IsDlgButtonChecked(dlg, 20), 0u) << "two clicks on the check box: checked and cleared";
    EXPECT_EQ(IsDlgButtonChecked(dlg, 11), 1u) << "the radio button's click selected it";
}

// A push button held down by Space comes up when the focus leaves it, by Tab or by a
// click on another control, and letting Space go then clicks nothing.
TEST_F(Buttons, APushButtonHeldBySpaceComesUpWhenTheFocusLeaves) {
    struct Case {
        const char* what;
        void (*leave)(HWND dlg);
        WPARAM heard;  // the control whose click the dialog hears, 0 for none
    } cases[] = {
        {"Tab", [](HWND) { Press(VK_TAB); }, 0},
        {"a click on the check box", [](HWND d) { ClickCentre(GetDlgItem(d, 20)); }, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HWND cancel = GetDlgItem(dlg, 2);
        SetFocus(cancel);
        // Clearing here also drops the click that ends the previous case, so the counts below
        // start from zero each time.
        gSeen.clear();
        KeyDown(VK_SPACE);
        ASSERT_EQ(ShownPixel(cancel, 2, 2), kShadow) << "held down";
        c.leave(dlg);
        EXPECT_NE(GetFocus(), cancel);
        EXPECT_EQ(ShownPixel(cancel, 2, 2), kHighlight) << "drawn up again";
        // Bit 0x0004 of the button's state is its pressed flag, checked besides the pixel so that
        // the state and the drawing agree.
        EXPECT_FALSE(SendMessage(cancel, BM_GETSTATE, 0, 0) & 0x0004);
        KeyUp(VK_SPACE);
        std::vector<Seen> commands = SeenOf(WM_COMMAND);
        // In the second case the one command is the check box's own click; a click from Cancel
        // would make it two.
        ASSERT_EQ(commands.size(), c.heard ? 1u : 0u);
        if (c.heard) {
            EXPECT_EQ(commands[0].wParam, c.heard);
        }
        SetFocus(cancel);
        EXPECT_EQ(ShownPixel(cancel, 2, 2), kHighlight) << "the focus back: still up";
        KeyDown(VK_SPACE);
        EXPECT_EQ(ShownPixel(cancel, 2, 2), kShadow) << "and Space holds it down again";
        KeyUp(VK_SPACE);
        // The log still holds what the case heard before, so the new click makes 0 into 1 after
        // Tab and 1 into 2 after the check box.
        EXPECT_EQ(SeenOf(WM_COMMAND).size(), commands.size() + 1);
    }
}

TEST_F(Buttons, AutomaticButtonsChangeBeforeTheParentHears) {
    // The recording procedure looks at the box when it hears of the click.
    static UINT checkedWhenHeard = 99;
    // WS_GROUP starts a new group, so 10 and 11 belong together and 12 stands alone.
    const DialogItemResource items[] = {
        {20, "BorCheck", "Pin", 4, 4, 40, 10, kChild | BS_AUTOCHECKBOX},
        {10, "BorRadio", "A", 4, 20, 40, 10, kChild | BS_AUTORADIOBUTTON | WS_GROUP},
        {11, "BorRadio", "B", 4, 32, 40, 10, kChild | BS_AUTORADIOBUTTON},
        {12, "BorRadio", "C", 4, 44, 40, 10, kChild | BS_AUTORADIOBUTTON | WS_GROUP},
    };
    HWND d = OpenDialog({"AUTO", "Auto", 0, 0, 60, 60, kDialogStyle, items}, owner,
                        [](HWND h, UINT msg, WPARAM wParam, LPARAM) -> BOOL {
                            // The state is read inside the handler, while the click is being
                            // reported: a button that changed only after telling its parent would
                            // give the old value here.
                            if (msg == WM_COMMAND) checkedWhenHeard = IsDlgButtonChecked(h, int16_t(wParam));
                            return msg == WM_INITDIALOG;
                        });
    ClickCentre(GetDlgItem(d, 20));
    EXPECT_EQ(checkedWhenHeard, 1u);
    ClickCentre(GetDlgItem(d, 20));
    EXPECT_EQ(checkedWhenHeard, 0u);

    CheckDlgButton(d, 12, 1);  // in a group of its own
    // Radio 10 is selected first so that the click on 11 has a selection to clear.
    ClickCentre(GetDlgItem(d, 10));
    ClickCentre(GetDlgItem(d, 11));
    EXPECT_EQ(checkedWhenHeard, 1u);
    EXPECT_EQ(IsDlgButtonChecked(d, 10), 0u) << "the other radio of the group is cleared";
    EXPECT_EQ(IsDlgButtonChecked(d, 11), 1u);
    EXPECT_EQ(IsDlgButtonChecked(d, 12), 1u) << "another group keeps its selection";
}

TEST_F(Buttons, CheckMarksFollowCheckDlgButtonAndCheckRadioButton) {
    CheckDlgButton(dlg, 20, 8);
    EXPECT_EQ(IsDlgButtonChecked(dlg, 20), 1u) << "any non-zero value checks";
    CheckDlgButton(dlg, 20, 0);
    EXPECT_EQ(IsDlgButtonChecked(dlg, 20), 0u);
    CheckRadioButton(dlg, 10, 12, 11);
    // The weights 1, 2 and 4 give each combination of the three radios its own sum: 2 means 11
    // alone, while 10 and 11 together would give 3.
    EXPECT_EQ(IsDlgButtonChecked(dlg, 10) + IsDlgButtonChecked(dlg, 11) * 2 + IsDlgButtonChecked(dlg, 12) * 4, 2u);
    EXPECT_EQ(IsDlgButtonChecked(dlg, 99), 0u);
}

TEST_F(Buttons, DefaultAndFocusedLooks) {
    // Pixel (1, 1) tells the default button: black where the outline is two pixels thick,
    // highlight where it is one and the bevel begins there.
    HWND ok = GetDlgItem(dlg, 1), cancel = GetDlgItem(dlg, 2);  // ok: the default and focused one
    ASSERT_EQ(GetFocus(), ok);
    EXPECT_EQ(ShownPixel(ok, 1, 1), kBlack) << "the default button's outline is two pixels";
    EXPECT_EQ(ShownPixel(cancel, 1, 1), kHighlight);
    EXPECT_EQ(ShownPixel(ok, 0, 0), gdi::Rgb(255, 255, 255)) << "its corner pixel is left out";
    SetFocus(cancel);
    EXPECT_EQ(ShownPixel(cancel, 1, 1), kBlack) << "the focused push button is the default";
    EXPECT_EQ(ShownPixel(ok, 1, 1), kHighlight);
    // A check box cannot be the default button, so with the focus on it the outline returns to ok
    // instead of staying on cancel.
    SetFocus(GetDlgItem(dlg, 20));
    EXPECT_EQ(ShownPixel(ok, 1, 1), kBlack) << "back to the default button";
    EXPECT_EQ(ShownPixel(cancel, 1, 1), kHighlight);
}

TEST_F(Buttons, TheFocusedButtonShowsAnInvertedDottedRectangle) {
    auto dots = [&](HWND button) {
        // The picture starts at the dialog's client corner, while both rectangles are in surface
        // coordinates, so the dialog's left and top are subtracted before a pixel is read.
        // Inverting the face turns each channel from 192 to 63.
        gdi::Surface shown = Shown(dlg);
        gdi::Rect r = user::ClientInSurface(*user::Find(button));
        gdi::Rect d = user::ClientInSurface(*user::Find(dlg));
        int count = 0;
        // Inverted face pixels with a face-coloured neighbour on their row: the dots of the
        // rectangle.
        for (int y = r.top + 4; y < r.bottom - 4; ++y)
            for (int x = r.left + 4; x + 1 < r.right - 4; ++x)
                count += shown.at(x - d.left, y - d.top) == (kFace ^ 0xFFFFFF) && shown.at(x + 1 - d.left, y - d.top) == kFace;
        return count;
    };
    // The unfocused count is the baseline for pixels that match the pattern by chance, such as in
    // the caption; only a rise of more than 10 counts as the rectangle.
    int unfocused = dots(GetDlgItem(dlg, 2));
    SetFocus(GetDlgItem(dlg, 2));
    EXPECT_GT(dots(GetDlgItem(dlg, 2)), unfocused + 10);
}

}  // namespace
