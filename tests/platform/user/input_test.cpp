// Input to messages: the mouse to the window under the pointer or the capture window,
// keys to the focus window with their repeat bits, characters from keys.
#include "tests/platform/user/test_window.h"
#include "tests/support/queued_input.h"

#include <gtest/gtest.h>

using Type = platform::InputEvent::Type;

namespace {

// LOWORD yields an unsigned 16-bit value, so the cast brings the sign back: without it a
// coordinate of -80 would read as 65456.
int16_t X(LPARAM l) { return int16_t(LOWORD(l)); }
int16_t Y(LPARAM l) { return int16_t(HIWORD(l)); }

}  // namespace

TEST(Mouse, GoesToTheDeepestChildUnderThePointerInItsClientCoordinates) {
    HWND main = MakeMain();
    HWND child = MakeChild(main, 1, 100, 50, 100, 100);
    HWND inner = MakeChild(child, 2, 10, 10, 20, 20);
    gLog.clear();
    // The children's offsets add up: inner starts at (100 + 10, 50 + 10) = (110, 60) in the main
    // window, so (115, 65) is its (5, 5).
    Click(main, 115, 65);  // inside inner, at its (5, 5)
    Click(main, 150, 100);  // in child, outside inner
    Click(main, 10, 10);   // in the main window's client area
    auto downs = Messages(WM_LBUTTONDOWN);
    ASSERT_EQ(downs.size(), 3u);
    EXPECT_EQ(downs[0].hwnd, inner);
    EXPECT_EQ(X(downs[0].lParam), 5);
    EXPECT_EQ(Y(downs[0].lParam), 5);
    EXPECT_EQ(downs[0].wParam, MK_LBUTTON);
    EXPECT_EQ(downs[1].hwnd, child);
    EXPECT_EQ(X(downs[1].lParam), 50);
    EXPECT_EQ(downs[2].hwnd, main);
    EXPECT_EQ(Y(downs[2].lParam), 10);
    auto ups = Messages(WM_LBUTTONUP);
    ASSERT_EQ(ups.size(), 3u);
    // wParam tells which buttons are down after the event, so the release of the only button held
    // carries none.
    EXPECT_EQ(ups[0].wParam, 0);
}

TEST(Mouse, HiddenAndDisabledChildrenLetThePressThroughToTheirParent) {
    HWND main = MakeMain();
    // A style of 0 lacks WS_VISIBLE, which alone keeps this child from taking the press at (10,
    // 10).
    MakeChild(main, 1, 0, 0, 50, 50, 0);  // hidden
    MakeChild(main, 2, 100, 0, 50, 50, WS_VISIBLE | WS_DISABLED);
    gLog.clear();
    Click(main, 10, 10);
    Click(main, 110, 10);
    auto downs = Messages(WM_LBUTTONDOWN);
    ASSERT_EQ(downs.size(), 2u);
    EXPECT_EQ(downs[0].hwnd, main);
    EXPECT_EQ(downs[1].hwnd, main);
}

TEST(Mouse, CaptureGetsThePointerEverywhereWithSignedCoordinates) {
    HWND main = MakeMain();
    HWND child = MakeChild(main, 1, 100, 100, 50, 50);
    SetCapture(child);
    EXPECT_EQ(GetCapture(), child);
    gLog.clear();
    // The point lies outside the child, up and to the left of its origin, so its client
    // coordinates go negative: 20 - 100 = -80 and 30 - 100 = -70.
    Mouse(main, Type::MouseMove, 20, 30 + 0, 0);  // no menu: surface = client
    auto moves = Messages(WM_MOUSEMOVE);
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_EQ(moves[0].hwnd, child);
    EXPECT_EQ(X(moves[0].lParam), -80);
    EXPECT_EQ(Y(moves[0].lParam), -70);
    ReleaseCapture();
    // The same point again, now without capture: it goes by position, and the child starts only at
    // (100, 100).
    Mouse(main, Type::MouseMove, 20, 30, 0);
    EXPECT_EQ(Messages(WM_MOUSEMOVE).back().hwnd, main);
}

TEST(Mouse, ButtonStateAndDoubleClicksOnlyForClassesThatAskForThem) {
    HWND main = MakeMain();
    HWND dbl = MakeChild(main, 1, 200, 200, 50, 50, WS_VISIBLE, CS_DBLCLKS);
    gLog.clear();
    Mouse(main, Type::ButtonDown, 10, 10, 3);
    // The move event names no button, so the MK_RBUTTON it delivers must come from the press
    // before it being remembered.
    Mouse(main, Type::MouseMove, 12, 10, 0);
    EXPECT_EQ(Messages(WM_MOUSEMOVE).back().wParam, MK_RBUTTON);
    Mouse(main, Type::ButtonUp, 12, 10, 3);
    // The main window's class lacks CS_DBLCLKS, so two quick clicks on one spot stay two plain
    // presses.
    Click(main, 10, 10);
    Click(main, 10, 10);
    EXPECT_EQ(Messages(WM_LBUTTONDOWN).size(), 2u);
    EXPECT_TRUE(Messages(WM_LBUTTONDBLCLK).empty());
    Click(main, 210, 210, 2);
    // Only the second press of the pair arrives as a double click; the first is an ordinary
    // WM_MBUTTONDOWN, hence one entry.
    Click(main, 210, 210, 2);
    auto dblclicks = Messages(WM_MBUTTONDBLCLK);
    ASSERT_EQ(dblclicks.size(), 1u);
    EXPECT_EQ(dblclicks[0].hwnd, dbl);
}

TEST(Mouse, PointerPositionIsKnownOnScreenAndInClientCoordinates) {
    HWND main = MakeMain(CS_OWNDC, "ZELPH");
    Click(main, 200, 150);
    POINT pt;
    GetCursorPos(&pt);
    int x, y;
    platform::Headless().position(DesktopId(main), x, y);
    EXPECT_EQ(pt.x, x + 200);
    // Click takes client coordinates, and the client area starts below the 19 pixel menu bar,
    // while the desktop position is that of the whole surface. Hence the extra 19 in y and none in
    // x.
    EXPECT_EQ(pt.y, y + 19 + 150);
    ScreenToClient(main, &pt);
    EXPECT_EQ(pt.x, 200);
    EXPECT_EQ(pt.y, 150);
    ClientToScreen(main, &pt);
    EXPECT_EQ(pt.x, x + 200);
}

TEST(Keys, GoToTheFocusWindowWithFocusMessagesOnTheWay) {
    HWND main = MakeMain();
    HWND child = MakeChild(main, 1, 0, 0, 50, 50);
    EXPECT_EQ(GetFocus(), main);
    gLog.clear();
    EXPECT_EQ(SetFocus(child), main);
    // Both messages are in the log as soon as SetFocus returns, with no pumping between. Each
    // names the other window in wParam: the loser is told who gains the focus, the gainer who lost
    // it.
    ASSERT_EQ(gLog.size(), 2u);
    EXPECT_EQ(gLog[0].msg, UINT(WM_KILLFOCUS));
    EXPECT_EQ(gLog[0].wParam, child);
    EXPECT_EQ(gLog[1].msg, UINT(WM_SETFOCUS));
    EXPECT_EQ(gLog[1].wParam, main);
    Press(main, VK_SPACE);
    EXPECT_EQ(Messages(WM_KEYDOWN).back().hwnd, child);
    EXPECT_EQ(Messages(WM_KEYUP).back().hwnd, child);
}

TEST(Keys, AutoRepeatSetsThePreviousStateBitAndReleaseTheTransitionBit) {
    HWND main = MakeMain();
    gLog.clear();
    Key(main, Type::KeyDown, VK_SPACE);
    Key(main, Type::KeyDown, VK_SPACE, true);
    Key(main, Type::KeyDown, VK_SPACE);  // a second down without an up is a repeat too
    Key(main, Type::KeyUp, VK_SPACE);
    auto downs = Messages(WM_KEYDOWN);
    ASSERT_EQ(downs.size(), 3u);
    EXPECT_EQ(downs[0].wParam, VK_SPACE);
    EXPECT_EQ(DWORD(downs[0].lParam) & 0xFFFF, 1u);
    // Shifting by 30 leaves two bits, the previous state (30) and the transition (31); a first
    // press has neither. The DWORD cast keeps the shift unsigned, so that a set bit 31 isn't
    // smeared over the result.
    EXPECT_EQ(DWORD(downs[0].lParam) >> 30, 0u);
    EXPECT_EQ(DWORD(downs[1].lParam) >> 30 & 1, 1u);
    EXPECT_EQ(DWORD(downs[2].lParam) >> 30 & 1, 1u);
    auto ups = Messages(WM_KEYUP);
    ASSERT_EQ(ups.size(), 1u);
    // 3 is both bits together: the key was down before and is now going up.
    EXPECT_EQ(DWORD(ups[0].lParam) >> 30, 3u);
    EXPECT_EQ(GetKeyState(VK_SPACE), 0);
}

TEST(Keys, TranslatedKeysGiveCharactersAndAltGivesSystemKeys) {
    HWND main = MakeMain();
    gLog.clear();
    Press(main, 'A');
    // Letter keys carry the same code in either case, so it is Shift being held that makes 'B' a
    // capital while 'A' before it gave 'a'. Shift itself adds no character, which leaves three
    // with Enter.
    Key(main, Type::KeyDown, VK_SHIFT);
    Press(main, 'B');
    Key(main, Type::KeyUp, VK_SHIFT);
    Press(main, VK_RETURN);
    auto chars = Messages(WM_CHAR);
    ASSERT_EQ(chars.size(), 3u);
    EXPECT_EQ(chars[0].wParam, 'a');
    EXPECT_EQ(chars[1].wParam, 'B');
    EXPECT_EQ(chars[2].wParam, '\r');
    gLog.clear();
    Key(main, Type::KeyDown, VK_MENU);
    Press(main, 'X');
    Key(main, Type::KeyUp, VK_MENU);
    EXPECT_TRUE(Messages(WM_KEYDOWN).empty());
    // Alt's own press counts as a system key too, so index 0 is Alt and index 1 is X. Bit 29,
    // checked next, says that Alt was held.
    EXPECT_EQ(Messages(WM_SYSKEYDOWN).size(), 2u);
    EXPECT_EQ(DWORD(Messages(WM_SYSKEYDOWN)[1].lParam) >> 29 & 1, 1u);
    ASSERT_EQ(Messages(WM_SYSCHAR).size(), 1u);
    EXPECT_EQ(Messages(WM_SYSCHAR)[0].wParam, 'x');
}

TEST(Keys, DesktopFocusEventsMoveTheFocus) {
    HWND main = MakeMain();
    HWND child = MakeChild(main, 1, 0, 0, 50, 50);
    SetFocus(child);
    Key(main, Type::KeyDown, VK_MENU);  // Alt+Tab to another desktop window
    platform::InputEvent e;
    e.window = DesktopId(main);
    e.type = Type::FocusLost;
    QueueInput(e);
    Pump();
    EXPECT_EQ(GetFocus(), 0);
    // The release of Alt never arrives here, so losing the focus has to clear the held keys;
    // otherwise the 'A' pressed below would come as WM_SYSKEYDOWN.
    EXPECT_EQ(GetKeyState(VK_MENU), 0);
    e.type = Type::FocusGained;
    QueueInput(e);
    Pump();
    EXPECT_EQ(GetFocus(), child);  // back to where it was
    gLog.clear();
    Press(main, 'A');
    EXPECT_EQ(Messages(WM_KEYDOWN).size(), 1u);  // not a system key: Alt is no longer held
}
