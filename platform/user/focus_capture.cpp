// Keyboard focus and mouse capture: one focus window and one capture window at a time.
#include "platform/user/focus_capture.h"

namespace user {
namespace {

HWND focus = 0;
HWND capture = 0;
HWND active = 0;  // the top-level window the desktop was last told is active

// Tells the desktop when the keyboard moves to another top-level window, so that a
// desktop drawing its own captions shows which one is active.
void NoteActive(Window& w) {
    Window& top = TopLevelOf(w);
    if (top.handle == active) return;
    active = top.handle;
    platform::CurrentBackend().activate(top.top->backendId);
}

}  // namespace

bool IsWithin(const Window& w, HWND ancestor) {
    for (const Window* p = &w; p; p = p->isChild() ? Find(p->parent) : nullptr)
        if (p->handle == ancestor) return true;
    return false;
}

void ForgetWindow(const Window& w) {
    if (Window* f = Find(focus); f && IsWithin(*f, w.handle)) focus = 0;
    if (Window* c = Find(capture); c && IsWithin(*c, w.handle)) capture = 0;
    if (active == w.handle) active = 0;
}

// The window a disabled one hands its activation to: the last shown, enabled window it
// owns (the message box that disabled it).
Window* EnabledPopupOf(const Window& top) {
    const std::vector<HWND>& all = TopLevelWindows();
    for (auto it = all.rbegin(); it != all.rend(); ++it)
        if (Window* w = Find(*it); w && w->owner == top.handle && w->visible && w->enabled && !w->destroying) return w;
    return nullptr;
}

void Activate(Window& top) {
    if (!top.enabled)
        if (Window* popup = EnabledPopupOf(top)) return Activate(*popup);
    Window* f = Find(focus);
    if (f && IsWithin(*f, top.handle)) return;
    Window* last = Find(top.top->lastFocus);
    bool lastUsable = last && last->enabled && IsShown(*last) && IsWithin(*last, top.handle);
    SetFocus(lastUsable ? last->handle : top.handle);
}

}  // namespace user

HWND SetFocus(HWND hwnd) {
    user::Window* w = user::Find(hwnd);
    if (hwnd && !w) return 0;
    HWND old = user::focus;
    if (hwnd == old) return old;
    user::focus = hwnd;
    if (w) {
        user::TopLevelOf(*w).top->lastFocus = hwnd;
        user::NoteActive(*w);
    }
    if (user::Find(old)) SendMessage(old, WM_KILLFOCUS, hwnd, 0);
    if (user::Find(hwnd) && user::focus == hwnd) SendMessage(hwnd, WM_SETFOCUS, old, 0);
    return old;
}

HWND GetFocus() { return user::Find(user::focus) ? user::focus : 0; }

HWND SetCapture(HWND hwnd) {
    HWND old = GetCapture();
    user::capture = user::Find(hwnd) ? hwnd : 0;
    return old;
}

void ReleaseCapture() { user::capture = 0; }

HWND GetCapture() { return user::Find(user::capture) ? user::capture : 0; }
