/*
 * Converts a rectangle of a surface to canvas bytes row by row, four pixels at a time where SIMD
 * is compiled in.
 */
#include "platform/backends/web/rgba.h"

#ifdef __wasm_simd128__
#include <wasm_simd128.h>
#endif

namespace platform::web {
namespace {

// WebAssembly is little-endian: the word 0x00RRGGBB is the bytes B, G, R, 0 and the
// canvas wants R, G, B, 255.
inline uint32_t Rgba(uint32_t p) { return 0xFF000000u | (p & 0x00FF00u) | (p >> 16 & 0xFFu) | (p & 0xFFu) << 16; }

void RowToRgba(const uint32_t* from, uint32_t* to, int n) {
    int x = 0;
#ifdef __wasm_simd128__
    const v128_t opaque = wasm_i32x4_splat(int32_t(0xFF000000u));
    for (; x + 4 <= n; x += 4) {
        v128_t p = wasm_v128_load(from + x);
        v128_t swapped = wasm_i8x16_shuffle(p, p, 2, 1, 0, 3, 6, 5, 4, 7, 10, 9, 8, 11, 14, 13, 12, 15);
        wasm_v128_store(to + x, wasm_v128_or(swapped, opaque));
    }
#endif
    // Finishes what the vector loop left (2 pixels of 10), or the whole row without SIMD.
    // 0x00123456 becomes 0xFF563412, stored as the bytes 12 34 56 FF.
    for (; x < n; ++x) to[x] = Rgba(from[x]);
}

}  // namespace

const std::vector<uint8_t>& ToRgba(const gdi::Surface& surface, const gdi::Rect& area) {
    // The next call overwrites this buffer and may move it, so a caller must be done with the
    // returned reference by then.
    static std::vector<uint8_t> rgba;
    rgba.resize(size_t(area.width()) * area.height() * 4);
    uint32_t* to = reinterpret_cast<uint32_t*>(rgba.data());
    for (int y = area.top; y < area.bottom; ++y, to += area.width())
        RowToRgba(surface.pixels.data() + size_t(y) * surface.width + area.left, to, area.width());
    return rgba;
}

}  // namespace platform::web
