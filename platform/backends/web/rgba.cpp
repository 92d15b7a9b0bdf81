#include "platform/backends/web/rgba.h"

namespace platform::web {

const std::vector<uint8_t>& ToRgba(const gdi::Surface& surface, const gdi::Rect& area) {
    static std::vector<uint8_t> rgba;
    rgba.resize(size_t(area.width()) * area.height() * 4);
    uint8_t* to = rgba.data();
    for (int y = area.top; y < area.bottom; ++y) {
        const uint32_t* from = surface.pixels.data() + size_t(y) * surface.width + area.left;
        for (int x = 0; x < area.width(); ++x, to += 4) {
            uint32_t p = from[x];
            to[0] = uint8_t(p >> 16);
            to[1] = uint8_t(p >> 8);
            to[2] = uint8_t(p);
            to[3] = 255;
        }
    }
    return rgba;
}

}  // namespace platform::web
