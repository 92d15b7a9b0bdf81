// The classic frames and captions of top-level windows, drawn onto the desktop.
#pragma once

#include "platform/backend.h"
#include "platform/gdi/surface.h"

namespace desktop {

inline constexpr uint32_t kActiveCaption = gdi::Rgb(0, 0, 128);
inline constexpr uint32_t kInactiveCaption = gdi::Rgb(255, 255, 255);

// Draws everything of the window but its surface (the frame, the caption bar with its
// boxes and title), only within clip. `maximized` shows the maximise box as a restore box.
void DrawFrame(gdi::Surface& screen, const gdi::Rect& clip, const platform::WindowSpec& spec, bool active,
               bool maximized);

}  // namespace desktop
