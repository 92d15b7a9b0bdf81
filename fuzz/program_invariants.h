// What must hold of the program's state between any two user actions, whatever the user
// did: the ranges the menu, the dialogs and the frame tick keep their values in, and a
// bounded number of live GDI objects.
#pragma once

#include <cstddef>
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

}  // namespace fuzz
