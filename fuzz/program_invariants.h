// What must hold of the program between any two user actions, whatever the user did:
// the ranges the menu, the dialogs and the frame tick keep their values in; each
// open-dialog flag matches a dialog on the desktop; each label shows its variable; the
// last frame drew what the projection gives for the state it was drawn from, and in
// Mono the window shows exactly those lines; a press on a part of a dialog's scroll bar
// moves its value by that part's step; a bounded number of live GDI objects. The
// expectations are restated here from the program's rules, not taken from its code.
#pragma once

#include "platform/win16.h"

#include <cstddef>
#include <optional>
#include <string>

namespace fuzz {

// Live GDI objects the running program may hold beyond those alive before it started:
// its contexts, bitmaps, pens, palette and brush, and those of the open dialogs and
// viewers with their controls. A leak of one object per frame or per action passes it
// within a few dozen actions.
inline constexpr size_t kMaxProgramObjects = 64;

// "" when every invariant holds, else the first broken one with the values seen.
// `liveBefore` is gdi::LiveObjectCount() before the program started.
std::string BrokenInvariant(size_t liveBefore);

// Keeps the segments each frame draws into the off-screen picture, with the state they
// were drawn from, for BrokenInvariant to check; Stop ends it.
void WatchFrames();
void StopWatchingFrames();

// The value a scroll bar of an open dialog sets (rows, columns, perspective, a physics
// bar's position), or nothing for any other window.
std::optional<int> BarValue(HWND bar);
// "" when a press on `part` (0 line up/left, 1 page up/left, 3 page down/right, 4 line
// down/right) moved the bar's value from `before` to `after` by the part's one step.
std::string WrongStep(HWND bar, int part, int before, int after);

}  // namespace fuzz
