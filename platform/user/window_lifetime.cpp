// A window's life: creation and destruction of top-level and child windows, showing and
// hiding, sizing, text and enabling. It stands above the window table, focus, the queue,
// painting, timers and menus, all of which a window's coming and going touches.
#include "platform/user/window_lifetime.h"

#include "platform/observe.h"
#include "platform/user/focus_capture.h"
#include "platform/user/icon.h"
#include "platform/user/menu.h"
#include "platform/user/menu_tracking.h"
#include "platform/user/message_queue.h"
#include "platform/user/paint.h"
#include "platform/user/timers.h"

#include <algorithm>

namespace user {
namespace {

constexpr uint32_t kWhite = gdi::Rgb(255, 255, 255);
constexpr int kDefaultWidth = 400, kDefaultHeight = 300;

// Where the desktop puts a window whose position is left to it: a cascade from 40, 40.
void DefaultPosition(int16_t& x, int16_t& y) {
    // The new window is not in the list yet, so the first one gets 40, 40. With three open the
    // step is 72, giving 112, 112; with eight it wraps back to 40, 40.
    int step = int(TopLevelWindows().size() % 8) * 24;
    x = int16_t(40 + step);
    y = int16_t(40 + step);
}

void SetupTopLevel(Window& w, int16_t x, int16_t y, int16_t width, int16_t height, HMENU menu) {
    // One default coordinate replaces both, and below one default side replaces both sides.
    if (x == CW_USEDEFAULT || y == CW_USEDEFAULT) DefaultPosition(x, y);
    if (width == CW_USEDEFAULT || height == CW_USEDEFAULT) {
        width = kDefaultWidth;
        height = kDefaultHeight;
    }
    FrameMetrics f = FrameOf(w.style);
    auto top = std::make_unique<TopLevel>();
    top->menu = menu ? menu : LoadMenuNamed(w.cls->menuName);
    // The requested size includes the frame and caption. The default 400 by 300 with a sizing
    // frame and caption leaves a surface of 392 by 272.
    int surfaceWidth = std::clamp(width - 2 * f.frame, 0, gdi::kMaxSurfaceSide);
    int surfaceHeight = std::clamp(height - 2 * f.frame - f.caption, 0, gdi::kMaxSurfaceSide);
    top->surface.resize(surfaceWidth, surfaceHeight, kWhite);
    top->menuHeight = std::min(surfaceHeight, MenuBarHeight(top->menu, surfaceWidth));

    platform::WindowSpec spec;
    spec.title = w.text;
    // The desktop is given the surface's position, not the frame's: with a sizing frame and
    // caption, 40, 40 becomes 44, 64.
    spec.x = x + f.frame;
    spec.y = y + f.frame + f.caption;
    spec.width = surfaceWidth;
    spec.height = surfaceHeight;
    // The owner may be a child window; the desktop window is then owned by that child's top-level
    // window, while w.owner keeps the handle as given.
    if (Window* owner = Find(w.owner)) spec.owner = TopLevelOf(*owner).top->backendId;
    spec.resizable = (w.style & WS_THICKFRAME) != 0;
    spec.frame = f.frame;
    spec.caption = f.caption;
    spec.systemMenu = f.caption && (w.style & WS_SYSMENU);
    spec.minimizeBox = f.caption && (w.style & WS_MINIMIZEBOX);
    spec.maximizeBox = f.caption && (w.style & WS_MAXIMIZEBOX);
    top->backendId = platform::CurrentBackend().open(spec);
    if (!w.enabled) platform::CurrentBackend().enable(top->backendId, false);
    w.top = std::move(top);
    ShowIconOnDesktop(w.top->backendId, w.cls->icon);
}

// Sends WM_SIZE when the client size differs from the one last reported (not while the
// window is an icon: it has no client area to show then).
void ReportSize(Window& w) {
    if (w.top && w.top->iconic) return;
    gdi::Rect client = ClientInSurface(w);
    if (client.width() == w.sizedWidth && client.height() == w.sizedHeight) return;
    // Recorded before the message goes out, so that a procedure which causes another report from
    // inside WM_SIZE is compared with this size. The procedure may also destroy the window, so `w`
    // is not used after sending.
    w.sizedWidth = client.width();
    w.sizedHeight = client.height();
    WPARAM kind = w.top && w.top->maximized ? SIZE_MAXIMIZED : SIZE_RESTORED;
    SendMessage(w.handle, WM_SIZE, kind, MAKELONG(client.width(), client.height()));
}

// Everything tied to the handle goes while the window can still be found. Unlinking comes last and
// frees nothing; DestroyWindow removes the table entry afterwards.
void TearDown(Window& w) {
    CancelMenu(w.handle);
    DiscardMessagesFor(w.handle);
    KillTimersOf(w.handle);
    ReleaseContexts(w);
    if (w.top) {
        DestroyMenuHandle(w.top->menu);
        platform::CurrentBackend().close(w.top->backendId);
    }
    UnlinkWindow(w);
}

// A window going out of sight closes its menu and gives the focus to its owner or parent.
void HandOffFocus(Window& w) {
    CancelMenu(w.handle);
    Window* focus = Find(GetFocus());
    // The focus moves only when it is on this window or inside it; focus elsewhere is left alone.
    if (!focus || !IsWithin(*focus, w.handle)) return;
    Window* next = w.top ? Find(w.owner) : Find(w.parent);
    SetFocus(next ? next->handle : 0);
}

// Does nothing for a top-level window, whose `parent` is 0. It tests `visible`, so it must be
// called before that flag is cleared.
void HideArea(Window& w) {
    if (Window* parent = Find(w.parent); parent && w.visible) InvalidateTree(*parent, true);
}

}  // namespace

void SetChildRect(HWND hwnd, const gdi::Rect& rect) {
    Window* w = Find(hwnd);
    if (!w || !w->isChild()) return;
    HideArea(*w);
    w->rect = rect;
    RetargetContexts(*w);
    InvalidateTree(*w, true);
    // A width of -1 means no size has been reported yet; the first ShowWindow then sends WM_SIZE.
    if (w->sizedWidth >= 0) ReportSize(*w);
}

void ResizeSurface(Window& top, int width, int height, bool maximized) {
    CancelMenu(top.handle);
    // Set before ReportSize, which reads it to choose between SIZE_MAXIMIZED and SIZE_RESTORED.
    top.top->maximized = maximized;
    // A desktop window larger than the largest surface is brought back to it, as a
    // desktop keeps a window within its largest tracking size.
    int clampedWidth = std::clamp(width, 0, gdi::kMaxSurfaceSide);
    int clampedHeight = std::clamp(height, 0, gdi::kMaxSurfaceSide);
    if (clampedWidth != width || clampedHeight != height)
        platform::CurrentBackend().resize(top.top->backendId, clampedWidth, clampedHeight);
    top.top->surface.resize(clampedWidth, clampedHeight, kWhite);
    // Follows the surface's resize, since the menu's height depends on the new width and is
    // limited by the new height. Contexts are retargeted only after both are settled.
    top.top->menuHeight = std::min(top.top->surface.height, MenuBarHeight(top.top->menu, top.top->surface.width));
    RetargetContexts(top);
    DrawMenuBar(top);
    InvalidateTree(top, true);
    if (top.sizedWidth >= 0) ReportSize(top);
}

void ReportMinimized(Window& top) {
    if (top.top->iconic) return;
    CancelMenu(top.handle);
    top.top->iconic = true;
    // Zero is the size the program is being told. It is not -1, so a later resize still counts the
    // window as one that has had a report.
    top.sizedWidth = top.sizedHeight = 0;
    SendMessage(top.handle, WM_SIZE, SIZE_MINIMIZED, 0);
}

void ReportRestored(Window& top) {
    if (!top.top->iconic) return;
    top.top->iconic = false;
    // No client area measures -1, so ReportSize finds a difference and sends WM_SIZE even if the
    // size is the same as before the window became an icon. `iconic` has to be cleared first, or
    // it would return early.
    top.sizedWidth = top.sizedHeight = -1;
    ReportSize(top);
}


}  // namespace user

using user::Find;
using user::Window;

HWND CreateWindow(LPCSTR className, LPCSTR caption, DWORD style, int16_t x, int16_t y,
                  int16_t width, int16_t height, HWND parent, HMENU menu, HINSTANCE, LPVOID) {
    const user::WindowClass* cls = className ? user::FindClass(className) : nullptr;
    if (!cls) return 0;
    auto owned = std::make_unique<Window>();
    Window& w = *owned;
    w.cls = cls;
    w.proc = cls->proc;
    // Visibility lives in `visible`, which starts false; ShowWindow sets it below, after WM_CREATE
    // has been handled.
    w.style = style & ~WS_VISIBLE;
    w.text = caption ? caption : "";
    w.enabled = !(style & WS_DISABLED);
    if (style & WS_CHILD) {
        // A child without a living parent is refused, whereas a top-level window with an unknown
        // parent is simply created without an owner.
        if (!Find(parent)) return 0;
        w.parent = parent;
        // For a child the menu argument carries its id.
        w.id = int16_t(menu);
        int16_t left = x == CW_USEDEFAULT ? 0 : x, topY = y == CW_USEDEFAULT ? 0 : y;
        // Negative sides become 0, and so does CW_USEDEFAULT, which is -32768 as a number.
        w.rect = {left, topY, left + std::max<int>(0, width), topY + std::max<int>(0, height)};
    } else {
        w.owner = Find(parent) ? parent : 0;
        user::SetupTopLevel(w, x, y, width, height, menu);
    }
    HWND h = user::AddWindow(std::move(owned));
    if (!h) return 0;

    if (SendMessage(h, WM_CREATE, 0, 0) == -1) {
        DestroyWindow(h);
        return 0;
    }
    // The procedure may have destroyed the window during WM_CREATE or while being shown, so the
    // handle is looked up again here and before it is returned.
    if ((style & WS_VISIBLE) && Find(h)) ShowWindow(h, SW_SHOW);
    return Find(h) ? h : 0;
}

BOOL DestroyWindow(HWND hwnd) {
    Window* w = Find(hwnd);
    // The flag makes a nested call for the same window, such as one from its WM_DESTROY handler,
    // return FALSE instead of tearing it down twice.
    if (!w || w->destroying) return FALSE;
    w->destroying = true;
    // Owned windows (dialogs) go with their owner.
    std::vector<HWND> owned;
    // The handles are collected first because each DestroyWindow erases from the list being
    // walked.
    for (HWND h : user::TopLevelWindows())
        if (Window* o = Find(h); o && o->owner == hwnd) owned.push_back(h);
    for (HWND h : owned) DestroyWindow(h);

    // Read now, while the window, its children and the focus can still be looked up.
    bool hadFocus = GetFocus() && user::IsWithin(*Find(GetFocus()), hwnd);
    // Only a top-level window passes activation on. A child leaves 0 here, which finds no window
    // at the end.
    HWND giveFocusTo = w->top ? w->owner : 0;
    user::HideArea(*w);
    user::ForgetWindow(*w);
    // The window hears WM_DESTROY before its children do, while they all still exist.
    SendMessage(hwnd, WM_DESTROY, 0, 0);
    // A copy, since each child unlinks itself from w->children as it goes.
    std::vector<HWND> children = w->children;
    for (HWND c : children) DestroyWindow(c);
    user::TearDown(*w);
    // This ends the window's life, so `w` must not be used below; the next window is found afresh
    // from its handle.
    user::RemoveWindow(hwnd);
    if (hadFocus)
        if (Window* next = Find(giveFocusTo)) user::Activate(*next);
    return TRUE;
}

BOOL ShowWindow(HWND hwnd, int16_t cmdShow) {
    Window* w = Find(hwnd);
    if (!w) return FALSE;
    bool wasVisible = w->visible;
    bool show = cmdShow != SW_HIDE;
    if (show != wasVisible) {
        // Sent while `visible` still has its old value. The procedure may destroy the window,
        // hence the new lookup.
        SendMessage(hwnd, WM_SHOWWINDOW, show, 0);
        if (!(w = Find(hwnd))) return wasVisible;
        if (!show) user::HideArea(*w);
        w->visible = show;
        if (w->top) platform::CurrentBackend().show(w->top->backendId, show);
    }
    if (show) {
        // Runs on every show but sends only when the size differs from the last report, so the
        // program knows its size before anything is marked for painting.
        user::ReportSize(*w);
        if (!(w = Find(hwnd))) return wasVisible;
        if (!wasVisible) {
            if (w->top) user::DrawMenuBar(*w);
            user::InvalidateTree(*w, true);
        }
        // Showing a window that is already visible still activates it.
        if (w->top) user::Activate(*w);
    } else {
        user::HandOffFocus(*w);
    }
    // The result is the earlier visibility, not success.
    return wasVisible;
}

void SetWindowText(HWND hwnd, LPCSTR text) {
    Window* w = Find(hwnd);
    if (!w) return;
    w->text = text ? text : "";
    if (w->top) platform::CurrentBackend().setTitle(w->top->backendId, w->text);
    else user::InvalidateTree(*w, true);
}

BOOL EnableWindow(HWND hwnd, BOOL enable) {
    Window* w = Find(hwnd);
    if (!w) return FALSE;
    bool wasDisabled = !w->enabled;
    // No change means no WM_ENABLE. The result tells whether the window was disabled before the
    // call.
    if (wasDisabled == !enable) return wasDisabled;
    w->enabled = enable != 0;
    if (w->top) platform::CurrentBackend().enable(w->top->backendId, w->enabled);
    // A disabled window may not keep the focus, on itself or on a child, so it goes to no window.
    if (!enable && GetFocus() && user::IsWithin(*Find(GetFocus()), hwnd)) SetFocus(0);
    SendMessage(hwnd, WM_ENABLE, enable ? 1 : 0, 0);
    // A control shows that it is disabled; a top-level window (an owner under a message
    // box) keeps its picture.
    if ((w = Find(hwnd)) && w->isChild()) user::InvalidateTree(*w, true);
    return wasDisabled;
}
