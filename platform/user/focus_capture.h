// Keyboard focus and mouse capture as the window manager moves them.
#pragma once

#include "platform/user/window.h"

namespace user {

// True when w is `ancestor` or lies inside it.
bool IsWithin(const Window& w, HWND ancestor);
// Drops the focus and the capture quietly when they lie inside a window being destroyed.
void ForgetWindow(const Window& w);
// Gives a top-level window the keyboard focus: to the window inside it that had it last.
void Activate(Window& top);

}  // namespace user
