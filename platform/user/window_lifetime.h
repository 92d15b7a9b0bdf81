// A window's life beyond CreateWindow, ShowWindow and DestroyWindow: what the desktop's
// window events do to a top-level window's surface and to the sizes the program is told.
#pragma once

#include "platform/user/window.h"

namespace user {

// A top-level window's surface takes a new size (the desktop window was resized, or
// maximised: WM_SIZE then says SIZE_MAXIMIZED, else SIZE_RESTORED).
void ResizeSurface(Window& top, int width, int height, bool maximized = false);
// The desktop made the window an icon (WM_SIZE with SIZE_MINIMIZED and no client area),
// or brought it back (WM_SIZE with its client size, SIZE_MAXIMIZED if it was maximised).
void ReportMinimized(Window& top);
void ReportRestored(Window& top);

}  // namespace user
