// Icons: icon resources decoded for the desktop window.
#pragma once

#include "platform/backend.h"
#include "platform/win16.h"

#include <cstdint>
#include <vector>

namespace user {

struct IconImage {
    int width = 0, height = 0;
    std::vector<uint32_t> argb;  // 0xAARRGGBB, row by row from the top
};

// Hands a loaded icon to the desktop window (nothing for the stock icon or none).
void ShowIconOnDesktop(platform::WindowId id, HICON icon);

}  // namespace user
