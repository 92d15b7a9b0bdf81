// Painting: invalid windows get WM_PAINT when nothing else is queued, parents before
// children; the background is erased first, as the start of a classic paint does.
// Device contexts of windows draw into the top-level surface, clipped to the window.
#include "platform/user/paint.h"

#include "platform/gdi/device.h"
#include "platform/observe.h"
#include "platform/user/focus_capture.h"

#include <algorithm>

namespace user {
namespace {

Window* FirstInvalid(Window& w) {
    if (!w.visible) return nullptr;
    if (w.needsPaint) return &w;
    for (HWND c : w.children)
        if (Window* child = Find(c))
            if (Window* found = FirstInvalid(*child)) return found;
    return nullptr;
}

gdi::Surface* SurfaceFor(Window& w) { return &TopLevelOf(w).top->surface; }

HDC NewContext(Window& w) { return gdi::CreateWindowDC(SurfaceFor(w), ClientInSurface(w), VisibleClip(w)); }

}  // namespace

void InvalidateTree(Window& w, bool erase) {
    w.needsPaint = true;
    w.needsErase = w.needsErase || erase;
    for (HWND c : w.children)
        if (Window* child = Find(c)) InvalidateTree(*child, erase);
}

HWND NextToPaint(HWND filter) {
    for (HWND h : TopLevelWindows()) {
        Window* top = Find(h);
        if (!top) continue;
        Window* found = FirstInvalid(*top);
        if (found && (!filter || IsWithin(*found, filter))) return found->handle;
    }
    return 0;
}

void ErasePending(Window& w) {
    if (!w.needsErase) return;
    w.needsErase = false;
    bool own = w.cls->style & CS_OWNDC;
    HDC dc = own ? GetDC(w.handle) : NewContext(w);
    SendMessage(w.handle, WM_ERASEBKGND, dc, 0);
    if (!own) DeleteDC(dc);
}

void PaintNow(Window& w) {
    if (!IsShown(w)) return;
    HWND hwnd = w.handle;
    if (w.needsPaint) {
        w.needsPaint = false;
        ErasePending(w);
        SendMessage(hwnd, WM_PAINT, 0, 0);
    }
    Window* painted = Find(hwnd);  // a procedure may destroy its own window
    if (!painted) return;
    std::vector<HWND> children = painted->children;
    for (HWND c : children)
        if (Window* child = Find(c)) PaintNow(*child);
}

void RetargetContexts(Window& w) {
    if (w.ownDC) gdi::RetargetWindowDC(w.ownDC, SurfaceFor(w), ClientInSurface(w), VisibleClip(w));
    for (HDC dc : w.commonDCs) gdi::RetargetWindowDC(dc, SurfaceFor(w), ClientInSurface(w), VisibleClip(w));
    for (HWND c : w.children)
        if (Window* child = Find(c)) RetargetContexts(*child);
}

void ReleaseContexts(Window& w) {
    if (w.ownDC) DeleteDC(w.ownDC);
    w.ownDC = 0;
    for (HDC dc : w.commonDCs) DeleteDC(dc);
    w.commonDCs.clear();
}

}  // namespace user

void InvalidateRect(HWND hwnd, const RECT*, BOOL erase) {
    // The whole window is repainted: nothing here draws only part of a window.
    if (!hwnd) {
        for (HWND h : user::TopLevelWindows())
            if (user::Window* w = user::Find(h)) user::InvalidateTree(*w, erase);
        return;
    }
    if (user::Window* w = user::Find(hwnd)) user::InvalidateTree(*w, erase);
}

void UpdateWindow(HWND hwnd) {
    if (user::Window* w = user::Find(hwnd)) user::PaintNow(*w);
}

HDC GetDC(HWND hwnd) {
    user::Window* w = user::Find(hwnd);
    if (!w) return 0;
    if (w->cls->style & CS_OWNDC) {
        if (!w->ownDC) w->ownDC = user::NewContext(*w);
        return w->ownDC;
    }
    HDC dc = user::NewContext(*w);
    if (dc) w->commonDCs.push_back(dc);
    return dc;
}

int16_t ReleaseDC(HWND hwnd, HDC hdc) {
    user::Window* w = user::Find(hwnd);
    if (!w || !hdc) return 0;
    if (hdc == w->ownDC) return 1;  // a window's own context stays for the window's life
    auto it = std::find(w->commonDCs.begin(), w->commonDCs.end(), hdc);
    if (it == w->commonDCs.end()) return 0;
    w->commonDCs.erase(it);
    DeleteDC(hdc);
    return 1;
}
