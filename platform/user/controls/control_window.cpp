// Control support: drawing areas, z-ordered repainting, groups and notifications.
#include "platform/user/controls/control_window.h"

#include "platform/user/paint.h"

#include <algorithm>

namespace user::controls {

// Ties a control to its parent and siblings through handles looked up on each call. The parent's
// child list gives both the painting order and the group order. Redraw marks windows for painting,
// and BeginPaint clears the mark and hands out the canvas to draw on.
look::Canvas CanvasFor(Window& w) {
    return look::Canvas(TopLevelOf(w).top->surface, ClientInSurface(w), VisibleClip(w));
}

look::Canvas BeginPaint(HWND hwnd) {
    // The handle must name a live window, because the result is dereferenced without a check.
    Window& w = *Find(hwnd);
    w.needsPaint = false;
    return CanvasFor(w);
}

void Redraw(HWND hwnd) {
    Window* w = Find(hwnd);
    if (!w) return;
    InvalidateTree(*w, false);
    Window* parent = w->isChild() ? Find(w->parent) : nullptr;
    if (!parent) return;
    // Siblings are painted in creation order, so a later one that overlaps the repainted
    // area must be painted again after it; its own area then counts as repainted too.
    std::vector<gdi::Rect> repainted{w->rect};
    auto self = std::find(parent->children.begin(), parent->children.end(), hwnd);
    for (auto it = self == parent->children.end() ? self : self + 1; it != parent->children.end(); ++it) {
        Window* sibling = Find(*it);
        if (!sibling || !sibling->visible) continue;
        bool overlaps = std::any_of(repainted.begin(), repainted.end(),
                                    [&](const gdi::Rect& r) { return !r.intersect(sibling->rect).empty(); });
        if (!overlaps) continue;
        InvalidateTree(*sibling, false);
        // Overlap spreads along a chain: if B covers part of the control and C touches only B, C
        // is still marked, since B's repainting would draw over it.
        repainted.push_back(sibling->rect);
    }
}

std::vector<HWND> GroupOf(HWND hwnd) {
    Window* w = Find(hwnd);
    Window* parent = w && w->isChild() ? Find(w->parent) : nullptr;
    if (!parent) return {};
    const std::vector<HWND>& all = parent->children;
    auto self = std::find(all.begin(), all.end(), hwnd);
    if (self == all.end()) return {};
    auto startsGroup = [](HWND h) {
        Window* c = Find(h);
        return c && (c->style & WS_GROUP);
    };
    auto first = self;
    while (first != all.begin() && !startsGroup(*first)) --first;
    // Starts past the control itself, so its own WS_GROUP does not end its group. With WS_GROUP on
    // children 1 and 3 of 4, child 3 yields 3 and 4.
    auto last = self + 1;
    while (last != all.end() && !startsGroup(*last)) ++last;
    return {first, last};
}

void NotifyParent(HWND hwnd, WORD code) {
    Window* w = Find(hwnd);
    if (!w || !w->isChild()) return;
    SendMessage(w->parent, WM_COMMAND, WPARAM(w->id), MAKELONG(hwnd, code));
}

}  // namespace user::controls
