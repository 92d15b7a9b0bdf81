// How many desktop pixels show one surface pixel.
#pragma once

namespace platform::sdl {

inline constexpr int kMaxScale = 8;

// The scale for a display of the given dots per inch (0 when the display does not say):
// 1 below 144 dpi, else the nearest whole multiple of 96 dpi.
int ScaleForDpi(float dpi);

// The scale from the desktop's DPI (on X11 its Xft.dpi, else the screen's size), else
// from the first display's; SDL video must be running.
int AutomaticScale();

}  // namespace platform::sdl
