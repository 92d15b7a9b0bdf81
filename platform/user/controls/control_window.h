// What every control needs from the window manager: its state, its drawing area,
// repainting in z-order among overlapping siblings, its group, and telling its parent.
#pragma once

#include "platform/look/classic_look.h"
#include "platform/user/window.h"

#include <vector>

namespace user::controls {

// The state a control keeps with its window, or null when the window is not one of that kind.
template <class State>
State* StateOf(HWND hwnd) {
    Window* w = Find(hwnd);
    return w ? dynamic_cast<State*>(w->extra.get()) : nullptr;
}

// The control's client area in its top-level surface, clipped as the window is.
look::Canvas CanvasFor(Window& w);
// Starts a control's WM_PAINT: the window no longer needs painting.
look::Canvas BeginPaint(HWND hwnd);

// Marks the control for repainting together with every later sibling that overlaps
// what is repainted, so that controls lying above it are painted again above it.
void Redraw(HWND hwnd);

// The siblings of a control's group, in order: from the nearest WS_GROUP control at or
// before it (or the first child) up to the next WS_GROUP control.
std::vector<HWND> GroupOf(HWND hwnd);

// WM_COMMAND(id, MAKELONG(hwnd, code)) to the control's parent.
void NotifyParent(HWND hwnd, WORD code);

// The pointer position of a mouse message's lParam, in client coordinates.
inline int MouseX(LPARAM lParam) { return int16_t(LOWORD(lParam)); }
inline int MouseY(LPARAM lParam) { return int16_t(HIWORD(lParam)); }

}  // namespace user::controls
