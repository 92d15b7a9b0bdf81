// Icons and cursors. An icon resource is an .ico file: its first image (a BMP without
// its file header, twice as high, colour bits then a 1-bit transparency mask) is decoded
// into ARGB pixels for the desktop window. The only cursor is the arrow.
#include "platform/user/icon.h"

#include "platform/kernel/handle_table.h"
#include "platform/user/resource.h"

#include <cstring>
#include <map>
#include <string>

namespace user {
namespace {

constexpr HICON kStockIcon = 1;
constexpr HCURSOR kArrowCursor = 1;

kernel::HandleTable<IconImage>& Icons() {
    static kernel::HandleTable<IconImage> table(0x0002);
    return table;
}

std::map<std::string, HICON>& IconsByName() {
    static std::map<std::string, HICON> names;
    return names;
}

// Reads little-endian fields with bounds checks.
struct Reader {
    const unsigned char* bytes;
    size_t size;
    bool ok = true;
    uint32_t get(size_t at, int width) {
        if (at + width > size) {
            ok = false;
            return 0;
        }
        uint32_t v = 0;
        for (int i = width - 1; i >= 0; --i) v = v << 8 | bytes[at + i];
        return v;
    }
};

uint32_t PaletteColour(Reader& r, size_t palette, uint32_t index) {
    uint32_t bgr = r.get(palette + 4 * size_t(index), 4);
    return 0xFF000000u | (bgr & 0xFFFFFF);
}

uint32_t Pixel(Reader& r, size_t row, int x, int bpp, size_t palette) {
    switch (bpp) {
    case 1: return PaletteColour(r, palette, (r.get(row + x / 8, 1) >> (7 - x % 8)) & 1);
    case 4: return PaletteColour(r, palette, (r.get(row + x / 2, 1) >> (x % 2 ? 0 : 4)) & 0xF);
    case 8: return PaletteColour(r, palette, r.get(row + x, 1));
    case 24: return 0xFF000000u | r.get(row + 3 * size_t(x), 3);
    default: return r.get(row + 4 * size_t(x), 4);
    }
}

}  // namespace

std::optional<IconImage> DecodeIcon(const unsigned char* bytes, size_t size) {
    if (!bytes) return std::nullopt;
    Reader r{bytes, size};
    if (r.get(0, 2) != 0 || r.get(2, 2) != 1 || r.get(4, 2) == 0) return std::nullopt;
    size_t image = r.get(6 + 12, 4);
    if (r.get(image, 4) != 40) return std::nullopt;  // PNG images and old headers are not read
    int width = int(r.get(image + 4, 4)), height = int(r.get(image + 8, 4)) / 2;
    int bpp = int(r.get(image + 14, 2));
    uint32_t used = r.get(image + 32, 4);
    bool known = bpp == 1 || bpp == 4 || bpp == 8 || bpp == 24 || bpp == 32;
    if (!r.ok || !known || r.get(image + 16, 4) != 0 || width <= 0 || height <= 0 || width > 256 || height > 256)
        return std::nullopt;
    size_t palette = image + 40;
    size_t colours = bpp <= 8 ? (used ? used : 1u << bpp) : 0;
    size_t bits = palette + 4 * colours;
    size_t stride = (size_t(width) * bpp + 31) / 32 * 4;
    size_t mask = bits + stride * height;
    size_t maskStride = (size_t(width) + 31) / 32 * 4;
    bool hasMask = mask + maskStride * height <= size;

    IconImage icon{width, height, std::vector<uint32_t>(size_t(width) * height)};
    for (int y = 0; y < height; ++y) {
        size_t row = bits + stride * (height - 1 - y);
        size_t maskRow = mask + maskStride * (height - 1 - y);
        for (int x = 0; x < width; ++x) {
            uint32_t argb = Pixel(r, row, x, bpp, palette);
            if (hasMask && (r.get(maskRow + x / 8, 1) >> (7 - x % 8) & 1)) argb &= 0x00FFFFFF;
            icon.argb[size_t(y) * width + x] = argb;
        }
    }
    if (!r.ok) return std::nullopt;
    return icon;
}

void ShowIconOnDesktop(platform::WindowId id, HICON icon) {
    if (const IconImage* image = icon == kStockIcon ? nullptr : Icons().get(icon))
        platform::CurrentBackend().setIcon(id, image->width, image->height, image->argb);
}

}  // namespace user

HICON LoadIcon(HINSTANCE, LPCSTR name) {
    if (!name || reinterpret_cast<uintptr_t>(name) <= 0xFFFF) return user::kStockIcon;
    auto& names = user::IconsByName();
    if (auto it = names.find(name); it != names.end()) return it->second;
    size_t size = 0;
    const unsigned char* bytes = FindIconResource(name, &size);
    auto image = user::DecodeIcon(bytes, size);
    if (!image) return 0;
    HICON h = user::Icons().add(std::make_unique<user::IconImage>(std::move(*image)));
    names[name] = h;
    return h;
}

HCURSOR LoadCursor(HINSTANCE, LPCSTR) { return user::kArrowCursor; }
