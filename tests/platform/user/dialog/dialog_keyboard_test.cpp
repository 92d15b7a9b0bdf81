// The dialog keyboard: Tab, arrows within groups, Enter, Esc and Space, through
// IsDialogMessage as the program's loop calls it.
#include "tests/support/dialog_fixture.h"
#include "tests/support/test_templates.h"

#include <gtest/gtest.h>

namespace {

using namespace dialogtest;

// The library is loaded before the dialog is opened because the template's library controls, such
// as radio 10, are not made without it. Clearing gSeen comes last, so the tests count only the
// messages that their own keys cause.
struct DialogKeyboard : ::testing::Test {
    void SetUp() override {
        LoadLibrary("BWCC.DLL");
        owner = MakeOwner();
        dlg = OpenDialog(kKeys, owner);
        ASSERT_NE(dlg, 0);
        gSeen.clear();
    }
    // Something must have the focus when this is called, since the window found is dereferenced
    // directly.
    int16_t FocusId() { return user::Find(GetFocus())->id; }
    HWND owner = 0, dlg = 0;
};

TEST_F(DialogKeyboard, TabGoesRoundTheEnabledTabStopsBothWays) {
    ASSERT_EQ(GetFocus(), GetDlgItem(dlg, 1)) << "the first tab stop has the focus";
    std::vector<int16_t> forward;
    for (int i = 0; i < 4; ++i) {
        Press(VK_TAB);
        forward.push_back(FocusId());
    }
    // Radios 11 and 12 are passed over: Tab enters the group at 10 and leaves it for 20, and the
    // arrows do the moving inside. The fourth press wraps round to 1.
    EXPECT_EQ(forward, (std::vector<int16_t>{2, 10, 20, 1}));  // 40 is disabled
    // Shift stays down over both presses, so the walk goes backwards from 1, wrapping to 20 and
    // then reaching 10.
    KeyDown(VK_SHIFT);
    Press(VK_TAB);
    EXPECT_EQ(FocusId(), 20);
    Press(VK_TAB);
    EXPECT_EQ(FocusId(), 10);
    KeyUp(VK_SHIFT);
    EXPECT_TRUE(SeenOf(WM_COMMAND).empty());
}

// The four keys walk 10 to 11, 11 to 12, round the end to 10, and back round the start to 12, so
// both wraps are covered.
TEST_F(DialogKeyboard, ArrowsGoRoundTheGroupAndSelectAutomaticRadios) {
    SetFocus(GetDlgItem(dlg, 10));
    std::vector<int16_t> focus, checked;
    for (uint16_t vk : {VK_DOWN, VK_RIGHT, VK_DOWN, VK_UP}) {
        Press(vk);
        focus.push_back(FocusId());
        // Each checked radio adds its id, so the sum equals the focused id only if that radio
        // alone is checked. With 10 and 11 both checked it would be 21, and with none it would be
        // 0.
        checked.push_back(int16_t(IsDlgButtonChecked(dlg, 10) * 10 + IsDlgButtonChecked(dlg, 11) * 11 +
                                  IsDlgButtonChecked(dlg, 12) * 12));
    }
    EXPECT_EQ(focus, (std::vector<int16_t>{11, 12, 10, 12}));
    EXPECT_EQ(checked, focus) << "exactly the focused radio is selected";
    std::vector<Seen> commands = SeenOf(WM_COMMAND);
    ASSERT_EQ(commands.size(), 4u);
    EXPECT_EQ(commands[0].wParam, 11);
    // The low word carries the control's handle and the high word the notification code.
    EXPECT_EQ(commands[0].lParam, MAKELONG(GetDlgItem(dlg, 11), BN_CLICKED));

    // Among push buttons the arrows only move the focus; a group of one keeps it.
    SetFocus(GetDlgItem(dlg, 1));
    Press(VK_RIGHT);
    EXPECT_EQ(FocusId(), 2);
    SetFocus(GetDlgItem(dlg, 20));
    Press(VK_DOWN);
    EXPECT_EQ(FocusId(), 20);
    // Still the four commands of the radios: moving between push buttons, or staying in a group of
    // one, sends nothing.
    EXPECT_EQ(SeenOf(WM_COMMAND).size(), 4u);
}

// Each case focuses a control, presses one key and expects a single command from the button named
// by id. Esc is pressed on a radio, which shows that cancelling does not depend on a push button
// having the focus.
TEST_F(DialogKeyboard, EnterPressesTheDefaultOrFocusedButtonAndEscCancels) {
    struct Case {
        int16_t focus;
        uint16_t vk;
        WPARAM id;
    } cases[] = {
        {20, VK_RETURN, 1},  // the BS_DEFPUSHBUTTON
        {2, VK_RETURN, 2},   // a focused push button is the default while it has the focus
        {10, VK_ESCAPE, IDCANCEL},
    };
    for (const Case& c : cases) {
        // Cleared before the focus moves, so the count of one also shows that taking the focus
        // sends no command.
        gSeen.clear();
        SetFocus(GetDlgItem(dlg, c.focus));
        Press(c.vk);
        std::vector<Seen> commands = SeenOf(WM_COMMAND);
        ASSERT_EQ(commands.size(), 1u) << c.focus;
        EXPECT_EQ(commands[0].wParam, c.id);
        EXPECT_EQ(LOWORD(commands[0].lParam), GetDlgItem(dlg, int16_t(c.id)));
    }
}

// The only control is a check box, which Enter does not press. With no button to answer for it,
// the dialog still gets IDOK, and the handle in the low word is 0.
TEST_F(DialogKeyboard, EnterWithoutADefaultButtonSendsIdOk) {
    const DialogItemResource items[] = {
        {7, "BorCheck", "Box", 4, 4, 40, 10, kChild | BS_AUTOCHECKBOX | WS_TABSTOP},
    };
    HWND plain = OpenDialog({"PLAIN", "Plain", 0, 0, 60, 30, kDialogStyle, items}, owner);
    ASSERT_EQ(GetFocus(), GetDlgItem(plain, 7));
    gSeen.clear();
    Press(VK_RETURN);
    std::vector<Seen> commands = SeenOf(WM_COMMAND);
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0].wParam, IDOK);
    EXPECT_EQ(commands[0].lParam, MAKELONG(0, BN_CLICKED));
}

// The command waits for the release: while Space is down the box only looks pressed, and its check
// mark and its single WM_COMMAND are looked for after the key comes up.
TEST_F(DialogKeyboard, SpacePressesOnKeyDownAndClicksOnKeyUp) {
    SetFocus(GetDlgItem(dlg, 20));
    KeyDown(VK_SPACE);
    EXPECT_TRUE(SendMessage(GetDlgItem(dlg, 20), BM_GETSTATE, 0, 0) & 0x0004) << "pressed look";
    EXPECT_TRUE(SeenOf(WM_COMMAND).empty());
    KeyUp(VK_SPACE);
    std::vector<Seen> commands = SeenOf(WM_COMMAND);
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0].wParam, 20);
    EXPECT_EQ(IsDlgButtonChecked(dlg, 20), 1u) << "the automatic box checked itself";
    EXPECT_FALSE(SendMessage(GetDlgItem(dlg, 20), BM_GETSTATE, 0, 0) & 0x0004);
}

// A control that asks for every key, and what reached it.
std::vector<WPARAM> keysTaken;
// Answering WM_GETDLGCODE with DLGC_WANTALLKEYS makes IsDialogMessage leave Tab, Enter and the
// arrows to the control. keysTaken outlives a single step, so a test has to clear it before
// counting again.
LRESULT KeyTakerProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_GETDLGCODE) return DLGC_WANTALLKEYS;
    if (msg == WM_KEYDOWN) keysTaken.push_back(wParam);
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

TEST_F(DialogKeyboard, ControlsThatWantKeysGetThemAndHandledKeysAreNotDispatchedAgain) {
    WNDCLASS wc{};
    wc.lpfnWndProc = KeyTakerProc;
    wc.lpszClassName = "KeyTaker";
    // The class has to be registered before the dialog is opened, because the template names it
    // for control 5.
    RegisterClass(&wc);
    const DialogItemResource items[] = {
        {5, "KeyTaker", "", 4, 4, 20, 10, kChild | WS_TABSTOP},
        {6, "BUTTON", "Next", 30, 4, 30, 14, kChild | WS_TABSTOP},
    };
    HWND taker = OpenDialog({"TAKER", "Taker", 0, 0, 70, 30, kDialogStyle, items}, owner);
    ASSERT_EQ(GetFocus(), GetDlgItem(taker, 5));
    for (uint16_t vk : {VK_TAB, VK_RETURN, VK_DOWN}) Press(vk);
    EXPECT_EQ(keysTaken, (std::vector<WPARAM>{VK_TAB, VK_RETURN, VK_DOWN}));
    EXPECT_EQ(GetFocus(), GetDlgItem(taker, 5));

    keysTaken.clear();
    SetFocus(GetDlgItem(taker, 6));
    // The focus is now on an ordinary button, so the dialog uses the Tab itself. If the same
    // message were also dispatched to the newly focused control 5, keysTaken would hold it.
    Press(VK_TAB);
    EXPECT_EQ(GetFocus(), GetDlgItem(taker, 5));
    EXPECT_TRUE(keysTaken.empty()) << "the Tab that moved the focus went nowhere else";
}

TEST_F(DialogKeyboard, OnlyMessagesOfTheDialogAreTaken) {
    MSG forOwner{owner, WM_KEYDOWN, VK_TAB, 0, 0, {}};
    EXPECT_FALSE(IsDialogMessage(dlg, &forOwner));
    MSG forControl{GetDlgItem(dlg, 21), WM_MOUSEMOVE, 0, 0, 0, {}};
    // A mouse message to a control counts as the dialog's own and is taken too, although it has
    // nothing to do with the keyboard.
    EXPECT_TRUE(IsDialogMessage(dlg, &forControl));
    EXPECT_FALSE(IsDialogMessage(0, &forControl));
}

}  // namespace
