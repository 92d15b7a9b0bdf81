// Puts a window's surface on the screen, `scale` desktop pixels per surface pixel: one
// presenter per present path.
#pragma once

#include "platform/gdi/surface.h"

#include <SDL2/SDL.h>

#include <memory>
#include <string>

namespace platform::sdl {

class Presenter {
public:
    virtual ~Presenter() = default;
    // Shows the surface; `changed` covers every pixel changed since the previous call.
    // A window off screen keeps nothing, so everything is shown again once it is back.
    virtual void present(const gdi::Surface& surface, const gdi::Rect& changed, bool onScreen) = 0;
    // The desktop dropped the window's pixels (a new size): the next present shows all.
    virtual void forget() = 0;
    // True when present() itself keeps the display's rhythm (a renderer with vsync).
    virtual bool waitsForDisplay() const = 0;
};

// The renderer with a streaming texture: accelerated, waiting for the display when asked.
// Making it may replace the window's X window. Null with `error` set when SDL can't.
std::unique_ptr<Presenter> CreateRendererPresenter(SDL_Window* window, int scale, bool vsync, std::string& error);

// The window's own surface, updated only where pixels changed.
std::unique_ptr<Presenter> CreateSurfacePresenter(SDL_Window* window, int scale);

}  // namespace platform::sdl
