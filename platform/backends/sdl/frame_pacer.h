// Keeps the main window's presents in step with the display: the renderer's vsync
// does it while the window is on screen; a timer does it when the renderer cannot
// wait for the display or the window is hidden or minimised.
#pragma once

#include <SDL2/SDL.h>

namespace platform::sdl {

class FramePacer {
public:
    explicit FramePacer(int refreshHz);
    // Waits until one refresh interval has passed since the previous frame.
    void waitForNextFrame();

private:
    Uint64 interval_;  // in performance-counter ticks
    Uint64 next_ = 0;
};

// The refresh rate of the display a window is on, 60 when the display does not say.
int RefreshRateOf(SDL_Window* window);

}  // namespace platform::sdl
