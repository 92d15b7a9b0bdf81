// The window table: handles to windows, the top-level windows in creation order, and
// the geometry every other part of USER reads. It calls nothing above it.
#include "platform/user/window.h"

#include "platform/kernel/handle_table.h"

#include <algorithm>
#include <cstring>

namespace user {
namespace {

// Window handles start above the small numbers so that one is not mistaken for a count.
kernel::HandleTable<Window>& Table() {
    // The table is built on its first use, so it does not depend on the order in which static
    // objects of other files are initialised.
    static kernel::HandleTable<Window> table(0x0010);
    return table;
}

std::vector<HWND>& TopLevels() {
    static std::vector<HWND> list;
    return list;
}

}  // namespace

HWND AddWindow(std::unique_ptr<Window> owned) {
    Window& w = *owned;
    HWND h = Table().add(std::move(owned));
    if (!h) return 0;
    // Ownership has moved, but the window itself stays where it was, so `w` still names it. It is
    // touched only once the table has given it a handle.
    w.handle = h;
    // A child's parent must be in the table already; CreateWindow checks this before it gets here.
    if (w.isChild()) Find(w.parent)->children.push_back(h);
    else TopLevels().push_back(h);
    return h;
}

void UnlinkWindow(Window& w) {
    // A window is in one of the two lists, and erasing it from the other does nothing. The table
    // entry stays, so Find still works until RemoveWindow.
    if (Window* parent = Find(w.parent)) std::erase(parent->children, w.handle);
    std::erase(TopLevels(), w.handle);
}

void RemoveWindow(HWND hwnd) { Table().remove(hwnd); }

Window* Find(HWND hwnd) { return hwnd ? Table().get(hwnd) : nullptr; }

Window& TopLevelOf(Window& w) {
    Window* p = &w;
    while (p->isChild()) p = Find(p->parent);
    return *p;
}

Window* FindByBackendId(platform::WindowId id) {
    // Each listed window has its `top`, since CreateWindow runs SetupTopLevel before AddWindow
    // lists it.
    for (HWND h : TopLevels())
        if (Window* w = Find(h); w && w->top->backendId == id) return w;
    return nullptr;
}

const std::vector<HWND>& TopLevelWindows() { return TopLevels(); }

HWND MainWindow() {
    for (HWND h : TopLevels())
        if (Window* w = Find(h); w && !w->owner && !w->destroying) return h;
    return 0;
}

bool IsShown(const Window& w) {
    for (const Window* p = &w; p; p = p->isChild() ? Find(p->parent) : nullptr)
        if (!p->visible) return false;
    return true;
}

gdi::Rect ClientInSurface(const Window& w) {
    if (w.top) {
        const gdi::Surface& s = w.top->surface;
        // The menu bar takes the top rows: a 300 by 200 surface with a 19-row menu gives {0, 19,
        // 300, 200}. The minimum keeps top from passing bottom on a very short surface.
        return {0, std::min(w.top->menuHeight, s.height), s.width, s.height};
    }
    gdi::Rect parent = ClientInSurface(*Find(w.parent));
    // A child at {10, 5, 60, 25} in a client area starting at 0, 19 comes out as {10, 24, 60, 44}.
    return {parent.left + w.rect.left, parent.top + w.rect.top, parent.left + w.rect.right,
            parent.top + w.rect.bottom};
}

gdi::Rect VisibleClip(const Window& w) {
    gdi::Rect area = ClientInSurface(w);
    if (w.top) return area.intersect(w.top->surface.bounds());
    return area.intersect(VisibleClip(*Find(w.parent)));
}

void ClientOriginOnScreen(const Window& w, int& x, int& y) {
    const Window& top = TopLevelOf(const_cast<Window&>(w));
    platform::CurrentBackend().position(top.top->backendId, x, y);
    gdi::Rect area = ClientInSurface(w);
    x += area.left;
    y += area.top;
}

Window& ChildAt(Window& w, int x, int y) {
    // Later children lie above earlier ones, as they are painted after them.
    for (auto it = w.children.rbegin(); it != w.children.rend(); ++it) {
        Window* c = Find(*it);
        // A hidden or disabled child lets the point through to a sibling beneath it, or to `w`.
        if (c && c->visible && c->enabled && c->rect.contains(x, y))
            return ChildAt(*c, x - c->rect.left, y - c->rect.top);
    }
    return w;
}

FrameMetrics FrameOf(DWORD style) {
    FrameMetrics f;
    if (style & WS_CHILD) return f;
    if (style & WS_THICKFRAME) f.frame = 4;
    else if (style & WS_BORDER) f.frame = 1;
    // WS_CAPTION is two bits, one of them WS_BORDER, so both must be set; a plain border alone
    // gets no caption.
    if ((style & WS_CAPTION) == WS_CAPTION) f.caption = 20;
    return f;
}

bool PassesFilter(HWND msgWindow, HWND filter) {
    if (!filter) return true;
    // The climb starts at the message's own window and stops at a top-level one, so owners do not
    // count as ancestors.
    for (Window* w = Find(msgWindow); w; w = w->isChild() ? Find(w->parent) : nullptr)
        if (w->handle == filter) return true;
    return false;
}

}  // namespace user

using user::Find;
using user::Window;

BOOL IsWindow(HWND hwnd) { return Find(hwnd) != nullptr; }

HWND GetParent(HWND hwnd) {
    Window* w = Find(hwnd);
    if (!w) return 0;
    return w->isChild() ? w->parent : w->owner;
}

void GetClientRect(HWND hwnd, RECT* rect) {
    if (!rect) return;
    *rect = {0, 0, 0, 0};
    if (Window* w = Find(hwnd)) {
        gdi::Rect area = user::ClientInSurface(*w);
        rect->right = int16_t(area.width());
        rect->bottom = int16_t(area.height());
    }
}

int16_t GetWindowText(HWND hwnd, LPSTR buf, int16_t max) {
    Window* w = Find(hwnd);
    if (!buf || max <= 0) return 0;
    // One byte is kept for the terminator: ten characters with `max` 5 copy four and return 4. An
    // unknown window gives an empty string.
    size_t n = w ? std::min(w->text.size(), size_t(max - 1)) : 0;
    if (n) std::memcpy(buf, w->text.data(), n);
    buf[n] = '\0';
    return int16_t(n);
}

