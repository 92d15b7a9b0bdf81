// Windows: creation and its messages, sizes and the frame, destruction, own contexts.
#include "platform/observe.h"
#include "tests/platform/user/test_window.h"
#include "tests/support/queued_input.h"

#include <gtest/gtest.h>

TEST(Window, CreationSendsCreateThenTheFirstSizeWhenShown) {
    HWND main = MakeMain(CS_OWNDC, "ZELPH");
    std::vector<UINT> got = MessagesOf(main);
    ASSERT_GE(got.size(), 2u);
    EXPECT_EQ(got[0], UINT(WM_CREATE));
    EXPECT_EQ(Messages(WM_CREATE)[0].lParam, 0);
    // 400 x 400 outer: a 4-pixel frame each side, a 20-pixel caption, a 19-pixel menu bar.
    auto sizes = Messages(WM_SIZE);
    ASSERT_EQ(sizes.size(), 1u);
    EXPECT_EQ(sizes[0].wParam, 0);
    // Width is 400 - 2 * 4 = 392. Height is 400 - 2 * 4 - 20 - 19 = 353.
    EXPECT_EQ(LOWORD(sizes[0].lParam), 392);
    EXPECT_EQ(HIWORD(sizes[0].lParam), 353);
    RECT rc;
    GetClientRect(main, &rc);
    EXPECT_EQ(rc.right, 392);
    EXPECT_EQ(rc.bottom, 353);
    const auto* desktop = platform::Headless().window(DesktopId(main));
    EXPECT_EQ(desktop->spec.width, 392);
    // The desktop window leaves out the frame and the caption but keeps the menu bar, because the
    // bar is drawn on the surface: 353 + 19 = 372.
    EXPECT_EQ(desktop->spec.height, 372);
    EXPECT_TRUE(desktop->visible);
    EXPECT_TRUE(desktop->spec.resizable);
}

TEST(Window, ClassesAreFoundWithoutRegardToCaseAndRegisteredOnce) {
    WNDCLASS wc{};
    wc.lpfnWndProc = DefWindowProc;
    wc.lpszClassName = "Plain";
    EXPECT_TRUE(RegisterClass(&wc));
    wc.lpszClassName = "PLAIN";
    // "PLAIN" differs from "Plain" only in case, so it counts as a second registration of the same
    // class and is refused.
    EXPECT_FALSE(RegisterClass(&wc));
    // A window handle of zero means failure. A third spelling still finds the class, while the
    // unknown name below gives zero.
    EXPECT_NE(CreateWindow("pLaIn", "", WS_POPUP, 0, 0, 10, 10, 0, 0, 0, nullptr), 0);
    EXPECT_EQ(CreateWindow("Nothing", "", WS_POPUP, 0, 0, 10, 10, 0, 0, 0, nullptr), 0);
}

// A class without a window procedure or a name is refused, so no window can be made of it
// that would have no procedure to receive its first message.
TEST(Window, AClassWithoutProcedureOrNameIsRefused) {
    // Each row leaves out one of the two required parts and supplies the other, so a refusal can
    // only come from the missing one.
    struct Case {
        WNDPROCFN proc;
        const char* name;
    } cases[] = {{nullptr, "NoProcedure"}, {DefWindowProc, nullptr}};
    for (const Case& c : cases) {
        WNDCLASS wc{};
        wc.lpfnWndProc = c.proc;
        wc.lpszClassName = c.name;
        EXPECT_FALSE(RegisterClass(&wc)) << (c.name ? c.name : "no name");
    }
    // The refused class must not have been entered in part: creating a window by its name fails as
    // for an unknown class.
    EXPECT_EQ(CreateWindow("NoProcedure", "", WS_POPUP, 0, 0, 10, 10, 0, 0, 0, nullptr), 0);
    EXPECT_FALSE(RegisterClass(nullptr));
}

TEST(Window, ResizeReportsTheNewClientSizeAndMovesTheOwnContext) {
    HWND main = MakeMain(CS_OWNDC, "ZELPH");
    // The context is fetched before the resize and used after it, as a program with its own
    // context does when it keeps the handle for the life of the window.
    HDC dc = GetDC(main);
    gLog.clear();
    platform::InputEvent e;
    e.type = platform::InputEvent::Type::Resized;
    e.window = DesktopId(main);
    e.width = 500;
    // The desktop reports the surface height, menu bar included, so the client height becomes 319
    // - 19 = 300.
    e.height = 319;
    QueueInput(e);
    Pump();
    auto sizes = Messages(WM_SIZE);
    ASSERT_EQ(sizes.size(), 1u);
    EXPECT_EQ(LOWORD(sizes[0].lParam), 500);
    EXPECT_EQ(HIWORD(sizes[0].lParam), 300);
    EXPECT_EQ(GetDC(main), dc);
    // Drawing reaches the new bottom right corner of the client area, and no further.
    SetPixel(dc, 499, 299, RGB(255, 0, 0));
    // This pixel is one step outside the 500 x 300 client area, where valid coordinates end at 499
    // and 299. It must be clipped away.
    SetPixel(dc, 500, 300, RGB(255, 0, 0));
    const gdi::Surface& s = Presented(main);
    // Client row 299 lies at surface row 299 + 19 = 318, below the menu bar.
    EXPECT_EQ(s.at(499, 318), gdi::Rgb(255, 0, 0));
    EXPECT_EQ(s.width, 500);
}

TEST(Window, OwnContextStaysTheSameAndDrawsBelowTheMenuBar) {
    HWND main = MakeMain(CS_OWNDC, "ZELPH");
    HDC dc = GetDC(main);
    EXPECT_EQ(GetDC(main), dc);
    // Releasing an own context reports success but does not end it: the next GetDC returns the
    // same handle.
    EXPECT_EQ(ReleaseDC(main, dc), 1);
    EXPECT_EQ(GetDC(main), dc);
    const gdi::Surface* surface = gdi::SurfaceOf(dc);
    ASSERT_NE(surface, nullptr);
    // The blackened rectangle is exactly the client area, so the surface checks below show where
    // the client origin was placed.
    BitBlt(dc, 0, 0, 392, 353, 0, 0, 0, BLACKNESS);
    const gdi::Surface& s = Presented(main);
    EXPECT_EQ(s.at(0, 19), gdi::Rgb(0, 0, 0));
    // The last client row is 352, which is surface row 352 + 19 = 371, the bottom of the 372-row
    // surface.
    EXPECT_EQ(s.at(391, 371), gdi::Rgb(0, 0, 0));
    EXPECT_EQ(s.at(0, 18), gdi::Rgb(0, 0, 0));      // the bar's frame line
    EXPECT_EQ(s.at(200, 5), gdi::Rgb(255, 255, 255));  // the bar itself is untouched
}

TEST(Window, PaintingErasesWithTheClassBrush) {
    HWND main = MakeMain(CS_OWNDC);
    HDC dc = GetDC(main);
    // This class has no menu, so the client area is the whole 392 x 372 surface. Blackening it
    // first means that white found later must come from the erase.
    BitBlt(dc, 0, 0, 392, 372, 0, 0, 0, BLACKNESS);
    InvalidateRect(main, nullptr, TRUE);
    // UpdateWindow paints at once, without waiting for the queue to run empty. The TRUE given to
    // InvalidateRect is what asks for the background to be erased.
    UpdateWindow(main);
    const gdi::Surface& s = Presented(main);
    EXPECT_EQ(s.at(0, 0), gdi::Rgb(255, 255, 255));
    EXPECT_EQ(s.at(391, 371), gdi::Rgb(255, 255, 255));
}

TEST(Window, DestroyTellsTheParentFirstThenItsChildrenAndForgetsThemAll) {
    HWND main = MakeMain();
    HWND child = MakeChild(main, 1, 0, 0, 50, 50);
    HWND grandchild = MakeChild(child, 2, 0, 0, 10, 10);
    // Focus and capture are put on two different descendants, so destroying only the top window
    // has to clear both.
    SetFocus(grandchild);
    SetCapture(child);
    gLog.clear();
    EXPECT_TRUE(DestroyWindow(main));
    auto destroys = Messages(WM_DESTROY);
    ASSERT_EQ(destroys.size(), 3u);
    // The order is from the top down: a parent gets WM_DESTROY before its children, so it can
    // still reach them while it cleans up.
    EXPECT_EQ(destroys[0].hwnd, main);
    EXPECT_EQ(destroys[1].hwnd, child);
    EXPECT_EQ(destroys[2].hwnd, grandchild);
    EXPECT_FALSE(IsWindow(main));
    EXPECT_FALSE(IsWindow(grandchild));
    EXPECT_EQ(GetFocus(), 0);
    EXPECT_EQ(GetCapture(), 0);
    // The handle is already dead, so a second destroy reports failure and does nothing more.
    EXPECT_FALSE(DestroyWindow(main));
    EXPECT_TRUE(platform::Headless().windows().empty());
}

TEST(Window, OwnedWindowsGoWithTheirOwnerAndGiveTheFocusBack) {
    HWND main = MakeMain();
    // The dialog reuses the recording class of the main window, whose name is read from the live
    // window because the helper that builds it is private to its file.
    HWND dialog = CreateWindow(user::Find(main)->cls->name.c_str(), "Dlg",
                               WS_POPUP | WS_CAPTION | WS_VISIBLE, 10, 10, 100, 100, main, 0, 0, nullptr);
    // A popup is not a child, but GetParent still answers with its owner.
    EXPECT_EQ(GetParent(dialog), main);
    EXPECT_EQ(GetFocus(), dialog);
    DestroyWindow(dialog);
    EXPECT_EQ(GetFocus(), main);
    // A second dialog is left open on purpose, to show that destroying the owner takes the owned
    // window with it.
    HWND again = CreateWindow(user::Find(main)->cls->name.c_str(), "Dlg",
                              WS_POPUP | WS_CAPTION | WS_VISIBLE, 10, 10, 100, 100, main, 0, 0, nullptr);
    DestroyWindow(main);
    EXPECT_FALSE(IsWindow(again));
}

TEST(Window, TextEnablingAndParentsAreKept) {
    HWND main = MakeMain();
    HWND child = MakeChild(main, 42, 5, 5, 20, 20);
    SetWindowText(main, "Title");
    char buf[4];
    // The size counts the terminator, so a buffer of 4 holds 3 characters and the result is the
    // number copied, not the full length of "Title".
    EXPECT_EQ(GetWindowText(main, buf, sizeof buf), 3);
    EXPECT_STREQ(buf, "Tit");
    EXPECT_EQ(platform::Headless().window(DesktopId(main))->spec.title, "Title");
    EXPECT_EQ(GetParent(child), main);
    EXPECT_EQ(user::Find(child)->id, 42);
    // EnableWindow returns whether the window was disabled before the call: false for the first
    // call, true for the second.
    EXPECT_FALSE(EnableWindow(child, FALSE));
    EXPECT_TRUE(EnableWindow(child, TRUE));
    // Each call changed the state, so each sent one WM_ENABLE.
    EXPECT_EQ(Messages(WM_ENABLE).size(), 2u);
}

TEST(Window, TheClassIconIsGivenToTheDesktopWindow) {
    WNDCLASS wc{};
    wc.lpfnWndProc = DefWindowProc;
    wc.hIcon = LoadIcon(0, "zelph");
    wc.lpszClassName = "WithIcon";
    ASSERT_NE(wc.hIcon, 0);
    // Icon names ignore case, and loading the same icon again gives the same handle.
    EXPECT_EQ(LoadIcon(0, "ZELPH"), wc.hIcon);
    EXPECT_EQ(LoadIcon(0, "NOSUCHICON"), 0);
    RegisterClass(&wc);
    HWND w = CreateWindow("WithIcon", "", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, 0, 0, 0, nullptr);
    const auto* desktop = platform::Headless().window(DesktopId(w));
    EXPECT_EQ(desktop->iconWidth, 32);
    // The desktop receives one entry for each pixel of the 32 x 32 icon.
    EXPECT_EQ(desktop->icon.size(), 32u * 32u);
}

TEST(Window, ChildrenMoveWithTheirContextsAndClassesCanBeWithdrawn) {
    HWND main = MakeMain();
    HWND child = MakeChild(main, 1, 0, 0, 20, 20);
    HDC dc = GetDC(child);
    // The rectangle is given as left, top, right, bottom, so the child becomes 40 wide and 10 high
    // at (100, 50).
    user::SetChildRect(child, {100, 50, 140, 60});
    auto sizes = Messages(WM_SIZE);
    EXPECT_EQ(sizes.back().hwnd, child);
    EXPECT_EQ(LOWORD(sizes.back().lParam), 40);
    // The context follows the child and stays inside it.
    Pump();  // the repaint of the moved child
    // The fill asks for 100 x 100 from the child's own origin, far more than its 40 x 10, so
    // clipping has to hold it inside.
    BitBlt(dc, 0, 0, 100, 100, 0, 0, 0, BLACKNESS);
    const gdi::Surface& s = Presented(main);
    EXPECT_EQ(s.at(100, 50), gdi::Rgb(0, 0, 0));
    // The right and bottom edges are exclusive: (139, 59) is the last pixel inside the child and
    // (140, 59) the first one outside.
    EXPECT_EQ(s.at(139, 59), gdi::Rgb(0, 0, 0));
    EXPECT_EQ(s.at(140, 59), gdi::Rgb(255, 255, 255));
    // The place the child has left shows the background again.
    EXPECT_EQ(s.at(0, 0), gdi::Rgb(255, 255, 255));
    EXPECT_EQ(ReleaseDC(child, dc), 1);
    // An ordinary context ends with its first release, unlike the own context of a main window, so
    // the second release reports 0.
    EXPECT_EQ(ReleaseDC(child, dc), 0);

    std::string name = user::Find(child)->cls->name;
    EXPECT_TRUE(user::UnregisterClass(name));
    // Withdrawing a class stops new windows of it, while windows already made keep their
    // procedure.
    EXPECT_EQ(CreateWindow(name.c_str(), "", WS_CHILD, 0, 0, 5, 5, main, 0, 0, nullptr), 0);
    EXPECT_TRUE(IsWindow(child));  // windows of the class keep working
    SendMessage(child, WM_USER, 0, 0);
    EXPECT_EQ(gLog.back().msg, UINT(WM_USER));
}

// A desktop that reports an absurd size (or none at all) gets a window the layer can hold:
// the surface stops at the largest side and the desktop window is brought back to it.
TEST(Window, ResizesBeyondTheLargestSurfaceAreClampedAndTheDesktopFollows) {
    HWND main = MakeMain(CS_OWNDC, "ZELPH");
    struct Case {
        int width, height, surfaceWidth, surfaceHeight;
    };
    const Case cases[] = {
        {30000, 30000, gdi::kMaxSurfaceSide, gdi::kMaxSurfaceSide},
        {1 << 20, 200, gdi::kMaxSurfaceSide, 200},
        {0, 0, 0, 0},
        {-5, 300, 0, 300},
    };
    // One window goes through all the rows in turn, so it also has to recover: the third row
    // shrinks it to nothing and the fourth gives it height again.
    for (const Case& c : cases) {
        platform::InputEvent e;
        e.type = platform::InputEvent::Type::Resized;
        e.window = DesktopId(main);
        e.width = c.width;
        e.height = c.height;
        // The headless desktop takes the absurd size first, as a real one would have before
        // reporting it. The check of its size after the pump then shows that the layer brought it
        // back.
        platform::Headless().resize(e.window, c.width, c.height);
        QueueInput(e);
        Pump();
        const auto* desktop = platform::Headless().window(DesktopId(main));
        // A width of 1 << 20 is cut to the largest side while its height of 200 stays, and -5
        // becomes 0, so each side is clamped by itself.
        EXPECT_EQ(desktop->spec.width, c.surfaceWidth) << c.width << " x " << c.height;
        EXPECT_EQ(desktop->spec.height, c.surfaceHeight) << c.width << " x " << c.height;
        EXPECT_EQ(Presented(main).width, c.surfaceWidth) << c.width << " x " << c.height;
        EXPECT_EQ(Presented(main).height, c.surfaceHeight) << c.width << " x " << c.height;
        RECT rc;
        GetClientRect(main, &rc);
        EXPECT_LE(rc.right, gdi::kMaxSurfaceSide);
        EXPECT_LE(rc.bottom, gdi::kMaxSurfaceSide);
    }
}
