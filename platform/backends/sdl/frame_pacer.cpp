/*
 * Spaces frames by keeping the counter tick at which the next one is due, sleeping until then and
 * moving it on by one interval.
 */
#include "platform/backends/sdl/frame_pacer.h"

namespace platform::sdl {

FramePacer::FramePacer(int refreshHz)
    : interval_(SDL_GetPerformanceFrequency() / Uint64(refreshHz > 0 ? refreshHz : 60)) {}

void FramePacer::waitForNextFrame() {
    Uint64 now = SDL_GetPerformanceCounter();
    // next_ starts at 0, so the first call does not wait.
    if (now < next_) {
        // Rounded down to whole milliseconds: with 16.7 ms left it asks for 16.
        SDL_Delay(Uint32((next_ - now) * 1000 / SDL_GetPerformanceFrequency()));
        now = SDL_GetPerformanceCounter();
    }
    // A late frame starts a new rhythm instead of rushing to catch up.
    next_ = (next_ + interval_ > now) ? next_ + interval_ : now + interval_;
}

int RefreshRateOf(SDL_Window* window) {
    SDL_DisplayMode mode{};
    int display = SDL_GetWindowDisplayIndex(window);
    if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0 || mode.refresh_rate <= 0) return 60;
    return mode.refresh_rate;
}

}  // namespace platform::sdl
