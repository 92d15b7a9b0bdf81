// The canvas takes RGBA bytes; surfaces hold 0x00RRGGBB words.
#pragma once

#include "platform/gdi/surface.h"

#include <cstdint>
#include <vector>

namespace platform::web {

// The pixels of `area` (inside the surface) as RGBA rows, in a buffer reused by each call.
const std::vector<uint8_t>& ToRgba(const gdi::Surface& surface, const gdi::Rect& area);

}  // namespace platform::web
