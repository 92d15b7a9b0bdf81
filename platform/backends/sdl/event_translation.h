// Turns SDL events into the layer's input events: window coordinates become surface
// coordinates (divided by the display scale), keys become virtual keys.
#pragma once

#include "platform/backend.h"

#include <SDL2/SDL.h>

namespace platform::sdl {

// The SDL window an event belongs to, or 0 for events of no window (such as quit).
Uint32 SdlWindowIdOf(const SDL_Event& event);

// Fills `out` for an event of `window`; false for events the layer does not take. The
// wheel and touch are PointerGestures'.
bool TranslateEvent(const SDL_Event& event, WindowId window, int scale, InputEvent& out);

// Division rounding toward minus infinity, so pointer positions left of or above a
// scaled window stay negative.
inline int FloorDiv(int value, int divisor) {
    int quotient = value / divisor;
    return (value % divisor != 0 && (value < 0) != (divisor < 0)) ? quotient - 1 : quotient;
}

}  // namespace platform::sdl
