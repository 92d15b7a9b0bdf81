// Painting: which windows need it, the background erase, and window device contexts.
#pragma once

#include "platform/user/window.h"

namespace user {

// Marks the window and everything inside it for repainting (a parent's paint covers its children).
void InvalidateTree(Window& w, bool erase);
// Erases the background if that is pending, as the start of a paint does.
void ErasePending(Window& w);
// Paints the window and then its children at once (UpdateWindow).
void PaintNow(Window& w);
// Points every context of the window and its children at their current area and clip.
void RetargetContexts(Window& w);
// Releases the window's own context and any it handed out and never got back.
void ReleaseContexts(Window& w);

}  // namespace user
