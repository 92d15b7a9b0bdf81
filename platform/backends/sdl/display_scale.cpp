/*
 * Turns the desktop's DPI, or the first display's when the desktop gives none, into a whole-number
 * scale.
 */
#include "platform/backends/sdl/display_scale.h"

#include "platform/backends/sdl/x11_desktop.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>

namespace platform::sdl {

int ScaleForDpi(float dpi) {
    // Written as a negation so that a NaN also gives 1; 144 itself is 1.5 times 96 and rounds up
    // to 2.
    if (!(dpi >= 144.0f)) return 1;
    return std::clamp(int(std::lround(dpi / 96.0f)), 1, kMaxScale);
}

int AutomaticScale() {
    if (auto dpi = X11DesktopDpi()) return ScaleForDpi(*dpi);
    float diagonal = 0, horizontal = 0, vertical = 0;
    if (SDL_GetDisplayDPI(0, &diagonal, &horizontal, &vertical) != 0) return 1;
    return ScaleForDpi(horizontal);
}

}  // namespace platform::sdl
