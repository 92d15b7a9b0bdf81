#include "platform/backends/web/rgba.h"

namespace platform::web {

const std::vector<uint8_t>& ToRgba(const gdi::Surface& surface, const gdi::Rect& area) {
    static std::vector<uint8_t> rgba;
    rgba.resize(size_t(area.width()) * area.height() * 4);
    // WebAssembly is little-endian: the word 0xAABBGGRR is the bytes R, G, B, A.
    uint32_t* to = reinterpret_cast<uint32_t*>(rgba.data());
    for (int y = area.top; y < area.bottom; ++y) {
        const uint32_t* from = surface.pixels.data() + size_t(y) * surface.width + area.left;
        for (int x = 0; x < area.width(); ++x) {
            uint32_t p = from[x];
            *to++ = 0xFF000000u | (p & 0x00FF00u) | (p >> 16 & 0xFFu) | (p & 0xFFu) << 16;
        }
    }
    return rgba;
}

}  // namespace platform::web
