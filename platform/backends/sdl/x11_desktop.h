// What SDL leaves out of talking to an X desktop: the window manager's decoration hints
// for dialogs, and the DPI the desktop asks programs to draw for.
#pragma once

#include <SDL2/SDL.h>

#include <optional>
#include <string_view>

namespace platform::sdl {

// Asks the window manager for a caption and a border but no close, minimise or maximise
// boxes, and to offer moving only (the Motif hints). Nothing happens off X11.
void AskForCaptionAndBorderOnly(SDL_Window* window);

// The desktop's DPI on X11: the Xft.dpi resource when the desktop sets one, else the
// screen's size in pixels over its size in millimetres. Empty when neither is known or
// the display is not an X display.
std::optional<float> X11DesktopDpi();

// The value of Xft.dpi in the text of an X resource database, if it holds a usable one.
std::optional<float> XftDpiIn(std::string_view resources);

}  // namespace platform::sdl
