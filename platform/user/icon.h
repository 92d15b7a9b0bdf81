// Icons and cursors: icon resources decoded from .ico bytes for the desktop window.
#pragma once

#include "platform/backends/backend.h"
#include "platform/win16.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace user {

struct IconImage {
    int width = 0, height = 0;
    std::vector<uint32_t> argb;  // 0xAARRGGBB, row by row from the top
};

// The first image of an .ico file; nothing when the bytes are not an icon this layer reads.
std::optional<IconImage> DecodeIcon(const unsigned char* bytes, size_t size);
// Hands a loaded icon to the desktop window (nothing for the stock icon or none).
void ShowIconOnDesktop(platform::WindowId id, HICON icon);

}  // namespace user
