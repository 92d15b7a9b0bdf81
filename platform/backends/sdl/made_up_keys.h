// SDL's X11 driver, as a window gains the keyboard, reads the keyboard as it is at that
// moment and makes up presses and releases to match. A program that takes the focus late
// (a busy machine) then finds the real events of keys typed since still queued behind the
// made-up ones, and a key comes twice: a pressed Alt as a press and a repeat, or an Alt
// tapped at once after a click as two taps, which open the menu bar and close it again.
#pragma once

#include <SDL2/SDL.h>

#include <vector>

namespace platform::sdl {

// One event taken from SDL's queue; `madeUp` for a key event no key of the desktop's
// came before (one SDL made up from the keyboard's state).
struct QueuedEvent {
    SDL_Event event;
    bool madeUp = false;
    unsigned long destroyedX11Window = 0;  // for a raw event telling of a destroyed window
    unsigned long x11Window = 0;           // for a real key, the X window its raw event went to
};

// Leaves out each made-up key event whose key has a real event later in `events`, and
// takes the repeat flag off a real press that only the left-out press made a repeat.
void LeaveOutMadeUpKeys(std::vector<QueuedEvent>& events);

}  // namespace platform::sdl
