// Pictures of surfaces as PNG files (RGB, 8 bits a channel).
#pragma once

#include "platform/observe.h"

#include <string>

namespace host {

// Writes the whole surface; on failure returns false with error naming the path and why.
bool WritePng(const gdi::Surface& surface, const std::string& path, std::string& error);
// Writes only `area` of the surface (clipped to it), e.g. a window's client area.
bool WritePng(const gdi::Surface& surface, const gdi::Rect& area, const std::string& path, std::string& error);

}  // namespace host
