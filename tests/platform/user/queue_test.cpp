// The message queue and the pump: never waiting, the order of what comes out, quitting.
#include "platform/observe.h"
#include "tests/platform/user/test_window.h"
#include "tests/support/queued_input.h"

#include <gtest/gtest.h>

// Drives the message queue through the Windows calls a program would use and checks what comes
// out, in which order, and what the desktop does once nothing is left. Most tests make a window,
// pump until its start-up messages are gone, then post, send or draw and peek one message at a
// time. The window procedure behind those windows appends to a shared log, which is cleared before
// the part under test. Time comes from a replaceable tick source and idling from a replaceable
// backend, so timers and waits are checked without real delays.
TEST(Queue, PeekOnAnEmptyQueueReturnsAtOnceAndCountsAnIdleFrame) {
    HWND main = MakeMain();
    Pump();
    uint64_t before = user::IdleFrames();
    MSG msg;
    for (int i = 0; i < 1000; ++i) EXPECT_FALSE(PeekMessage(&msg, 0, 0, 0, PM_REMOVE));
    EXPECT_EQ(user::IdleFrames(), before + 1000);
    EXPECT_TRUE(IsWindow(main));
}

TEST(Queue, SentMessagesRunAtOnceWhilePostedOnesWaitTheirTurnInOrder) {
    HWND main = MakeMain();
    Pump();
    // Creating and showing the window was logged too; clearing makes the indexes below count from
    // this test's own messages.
    gLog.clear();
    PostMessage(main, WM_USER + 1, 1, 0);
    PostMessage(main, WM_USER + 2, 2, 0);
    SendMessage(main, WM_USER + 3, 3, 0);
    // SendMessage calls the window procedure before it returns, so the last message issued is
    // logged first, while both posted ones still wait for the pump.
    ASSERT_EQ(gLog.size(), 1u);
    EXPECT_EQ(gLog[0].msg, UINT(WM_USER + 3));
    Pump();
    ASSERT_EQ(gLog.size(), 3u);
    EXPECT_EQ(gLog[1].msg, UINT(WM_USER + 1));
    EXPECT_EQ(gLog[2].msg, UINT(WM_USER + 2));
}

TEST(Queue, PaintComesOnlyWhenNothingElseIsQueued) {
    HWND main = MakeMain();
    Pump();
    // The window is invalidated before the post, so a paint queued in order of arrival would come
    // out first; it has to give way to the later message.
    InvalidateRect(main, nullptr, TRUE);
    PostMessage(main, WM_USER, 0, 0);
    MSG msg;
    ASSERT_TRUE(PeekMessage(&msg, 0, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, UINT(WM_USER));
    ASSERT_TRUE(PeekMessage(&msg, 0, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, UINT(WM_PAINT));
    gLog.clear();
    DispatchMessage(&msg);
    // The paint starts by erasing the background, as a classic paint does.
    ASSERT_EQ(gLog.size(), 2u);
    EXPECT_EQ(gLog[0].msg, UINT(WM_ERASEBKGND));
    EXPECT_EQ(gLog[1].msg, UINT(WM_PAINT));
    // Handling the paint validated the window; a region left invalid would bring WM_PAINT back on
    // every peek.
    EXPECT_FALSE(PeekMessage(&msg, 0, 0, 0, PM_REMOVE));
}

TEST(Queue, NoRemoveLeavesTheMessageAndFiltersSelectByWindowAndRange) {
    HWND main = MakeMain();
    HWND child = MakeChild(main, 5, 0, 0, 10, 10);
    Pump();
    PostMessage(main, WM_USER + 1, 0, 0);
    PostMessage(child, WM_USER + 2, 0, 0);
    MSG msg;
    ASSERT_TRUE(PeekMessage(&msg, 0, 0, 0, PM_NOREMOVE));
    EXPECT_EQ(msg.message, UINT(WM_USER + 1));
    // The range admits only WM_USER + 2, so the older message for the main window is passed over
    // and keeps its place.
    ASSERT_TRUE(PeekMessage(&msg, 0, WM_USER + 2, WM_USER + 2, PM_REMOVE));
    EXPECT_EQ(msg.hwnd, child);
    // The child's only message has just been removed, and the one still queued belongs to the main
    // window, so the window filter finds nothing.
    ASSERT_TRUE(PeekMessage(&msg, child, 0, 0, PM_REMOVE) == FALSE);
    ASSERT_TRUE(PeekMessage(&msg, 0, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, UINT(WM_USER + 1));
}

TEST(Queue, QuitComesAfterPostedMessagesAndCarriesTheExitCode) {
    HWND main = MakeMain();
    Pump();
    // Quit is requested before the post and still comes out after it, so it can't be an ordinary
    // entry in the queue.
    PostQuitMessage(7);
    PostMessage(main, WM_USER, 0, 0);
    MSG msg;
    ASSERT_TRUE(PeekMessage(&msg, 0, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, UINT(WM_USER));
    ASSERT_TRUE(PeekMessage(&msg, 0, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, UINT(WM_QUIT));
    EXPECT_EQ(msg.wParam, 7);
    // The first quit was consumed by the peek above. GetMessage returns zero for the new one,
    // which ends a message loop, yet still fills in the message.
    PostQuitMessage(0);
    EXPECT_FALSE(GetMessage(&msg, 0, 0, 0));
    EXPECT_EQ(msg.message, UINT(WM_QUIT));
}

TEST(Queue, ClosingTheMainWindowDestroysItAndEndsTheLoop) {
    // Static because a lambda used as a window procedure can't capture locals.
    static HWND destroyed = 0;
    WNDCLASS wc{};
    wc.lpfnWndProc = [](HWND h, UINT m, WPARAM w, LPARAM l) -> LRESULT {
        if (m == WM_DESTROY) {
            destroyed = h;
            PostQuitMessage(0);
            return 0;
        }
        // The close request isn't handled here, so it is the default procedure that destroys the
        // window and thereby brings on WM_DESTROY.
        return DefWindowProc(h, m, w, l);
    };
    wc.lpszClassName = "Quitter";
    ASSERT_TRUE(RegisterClass(&wc));
    // The class was registered as "Quitter"; window class names are matched without regard to
    // case.
    HWND main = CreateWindow("quitter", "Q", WS_OVERLAPPEDWINDOW, 0, 0, 200, 200, 0, 0, 0, nullptr);
    ShowWindow(main, SW_SHOW);
    platform::InputEvent close;
    close.type = platform::InputEvent::Type::CloseRequest;
    close.window = DesktopId(main);
    QueueInput(close);
    MSG msg;
    int dispatched = 0;
    while (GetMessage(&msg, 0, 0, 0)) {
        DispatchMessage(&msg);
        // Bounds the loop, so that messages that keep coming without a quit fail the test instead
        // of hanging it.
        ASSERT_LT(++dispatched, 100);
    }
    EXPECT_EQ(destroyed, main);
    EXPECT_FALSE(IsWindow(main));
    EXPECT_EQ(msg.wParam, 0);
}

TEST(Queue, TimersFireWhenDueOnceEachPeriodWithoutPilingUp) {
    DWORD now = 1000;
    // The lambda reads the local by reference, so each change to it below moves the timers' clock.
    user::SetTickSource([&] { return now; });
    HWND main = MakeMain();
    Pump();
    ASSERT_EQ(SetTimer(main, 3, 200, nullptr), 3);
    gLog.clear();
    // Set at 1000 with a period of 200, the timer is due at 1200; the clock now stands at 1199.
    now += 199;
    Pump();
    EXPECT_TRUE(Messages(WM_TIMER).empty());
    now += 1000;  // five periods late: still one message
    Pump();
    ASSERT_EQ(Messages(WM_TIMER).size(), 1u);
    EXPECT_EQ(Messages(WM_TIMER)[0].wParam, 3);
    now += 200;
    Pump();
    EXPECT_EQ(Messages(WM_TIMER).size(), 2u);
    EXPECT_TRUE(KillTimer(main, 3));
    now += 500;
    Pump();
    EXPECT_EQ(Messages(WM_TIMER).size(), 2u);
    user::SetTickSource(nullptr);
}

TEST(Queue, ChangedWindowsArePresentedWhenTheQueueIsEmpty) {
    HWND main = MakeMain();
    Pump();
    const auto* desktop = platform::Headless().window(DesktopId(main));
    int presents = desktop->presents;
    MSG msg;
    PeekMessage(&msg, 0, 0, 0, PM_REMOVE);
    EXPECT_EQ(desktop->presents, presents);  // nothing changed, nothing shown again
    // Drawing straight into the window's context queues no message, so it is the empty peek itself
    // that must notice the change and present it.
    HDC dc = GetDC(main);
    SetPixel(dc, 1, 1, RGB(0, 0, 0));
    PeekMessage(&msg, 0, 0, 0, PM_REMOVE);
    EXPECT_EQ(desktop->presents, presents + 1);
}

TEST(Queue, TheDesktopMayIdleOnlyWhenNothingHappened) {
    struct CountingDesktop : platform::HeadlessBackend {
        int idles = 0;
        int lastWait = -1;
        void idle(int milliseconds) override {
            ++idles;
            lastWait = milliseconds;
        }
    };
    // The backend is exchanged before the window is made, so that the window is opened on the
    // counting desktop.
    platform::SetBackend(std::make_unique<CountingDesktop>());
    auto& desktop = static_cast<CountingDesktop&>(platform::Headless());
    HWND main = MakeMain();
    Pump();
    MSG msg;
    int before = desktop.idles;
    EXPECT_FALSE(PeekMessage(&msg, 0, 0, 0, PM_REMOVE));
    EXPECT_EQ(desktop.idles, before + 1);
    EXPECT_LE(desktop.lastWait, 10);
    SetPixel(GetDC(main), 0, 0, RGB(0, 0, 0));  // a frame was drawn: it is presented, no idling
    EXPECT_FALSE(PeekMessage(&msg, 0, 0, 0, PM_REMOVE));
    EXPECT_EQ(desktop.idles, before + 1);
    // After a message the program has its idle time at once (an animation draws its next
    // frame there); only when that idle time changed nothing may the desktop idle.
    PostMessage(main, WM_USER, 0, 0);
    EXPECT_TRUE(PeekMessage(&msg, 0, 0, 0, PM_REMOVE));
    EXPECT_FALSE(PeekMessage(&msg, 0, 0, 0, PM_REMOVE));
    EXPECT_EQ(desktop.idles, before + 1);
    EXPECT_FALSE(PeekMessage(&msg, 0, 0, 0, PM_REMOVE));
    EXPECT_EQ(desktop.idles, before + 2);
}

// A quiet pump lets the desktop sleep until input, unless its input source needs time to
// pass (a script with steps left) or a timer is due first.
TEST(Queue, AQuietDesktopSleepsUntilInputUnlessASourceOrATimerNeedsTheTime) {
    struct WaitingDesktop : platform::HeadlessBackend {
        int lastWait = -1;
        void idle(int milliseconds) override { lastWait = milliseconds; }
    };
    struct Source : user::InputDriver {
        bool busy = false;
        // Supplies no events, so the source can affect the wait only through needsTime.
        void poll(std::vector<platform::InputEvent>&) override {}
        bool needsTime() const override { return busy; }
    };
    platform::SetBackend(std::make_unique<WaitingDesktop>());
    auto& desktop = static_cast<WaitingDesktop&>(platform::Headless());
    HWND main = MakeMain();
    Pump();
    auto owned = std::make_unique<Source>();
    // Taken before the move, which leaves the owning pointer empty; the test switches the
    // installed source through this reference.
    Source& source = *owned;
    auto previous = user::SetInputDriver(std::move(owned));
    DWORD now = 1000;
    user::SetTickSource([&] { return now; });
    MSG msg;
    EXPECT_FALSE(PeekMessage(&msg, 0, 0, 0, PM_REMOVE));
    EXPECT_GE(desktop.lastWait, 1000);  // nothing will happen without input
    source.busy = true;
    EXPECT_FALSE(PeekMessage(&msg, 0, 0, 0, PM_REMOVE));
    EXPECT_LE(desktop.lastWait, 10);
    source.busy = false;
    SetTimer(main, 1, 30, nullptr);
    EXPECT_FALSE(PeekMessage(&msg, 0, 0, 0, PM_REMOVE));
    // The clock is held at 1000 and the timer is due at 1030, so the wait is exactly the 30 that
    // remain.
    EXPECT_EQ(desktop.lastWait, 30);
    KillTimer(main, 1);
    user::SetTickSource(nullptr);
    user::SetInputDriver(std::move(previous));
}
