/*
 * Turns the raw bytes of bitmap and icon files into 32-bit pixel arrays held top row first. Both
 * decoders check their own file wrapper, then share two steps: ReadDib validates the picture
 * header and fills a Dib, and ReadPixels uses that Dib to unpack the rows. ReadPixels must come
 * second, because its size arithmetic and palette lookups rely on the limits ReadDib has enforced.
 * Bytes carries the range being read, and each stage tests a block with has() before touching it.
 * Results are built in local vectors and handed to the caller only after the last check, so a
 * failure changes nothing but the error text.
 */
#include "platform/gdi/image_files.h"

#include <array>
#include <cstring>

namespace gdi {
namespace {

// Both limits apply together: 8192 x 2048 is exactly 16777216 pixels and passes, while 8192 x 2049
// is refused although each side is allowed.
constexpr int64_t kMaxSide = 8192;
constexpr int64_t kMaxPixels = 4096 * 4096;

// Little-endian reads of a byte range whose bounds the caller has checked with has().
class Bytes {
public:
    Bytes(const unsigned char* data, size_t size) : data_(data), size_(size) {}
    size_t size() const { return size_; }
    // The offset is compared first so that size_ - offset cannot wrap below zero. Comparing offset
    // + count with the size instead could overflow for huge values and let a bad range through.
    bool has(uint64_t offset, uint64_t count) const { return offset <= size_ && count <= size_ - offset; }
    const unsigned char* at(size_t offset) const { return data_ + offset; }
    uint16_t u16(size_t offset) const { return uint16_t(data_[offset] | data_[offset + 1] << 8); }
    // The upper half is widened to 32 unsigned bits before the shift; shifted as a plain int, a
    // value of 0x8000 or more would not fit.
    uint32_t u32(size_t offset) const { return uint32_t(u16(offset)) | uint32_t(u16(offset + 2)) << 16; }
    int32_t i32(size_t offset) const { return int32_t(u32(offset)); }

private:
    const unsigned char* data_;
    size_t size_;
};

// What a DIB header says about the picture that follows it.
struct Dib {
    int width = 0, height = 0;  // for an icon, the height of the colour image alone
    bool topDown = false;
    int bitsPerPixel = 0;
    std::vector<uint32_t> palette;  // 0x00RRGGBB
    size_t headerEnd = 0;           // the byte after the header and its colour table
};

// Rows are padded to a multiple of four bytes. Three pixels at 24 bits are 72 bits, (72 + 31) / 32
// gives 3 words, so the row takes 12 bytes though only 9 hold pixels.
uint64_t RowBytes(int width, int bitsPerPixel) { return (uint64_t(width) * bitsPerPixel + 31) / 32 * 4; }

// The bytes that height rows need: full rows, the last one without its padding.
uint64_t ImageBytes(int width, int height, int bitsPerPixel) {
    // height must be at least 1, or height - 1 would turn into an enormous unsigned number. For 3
    // x 2 pixels at 24 bits the result is 12 + 9 = 21 bytes.
    return RowBytes(width, bitsPerPixel) * uint64_t(height - 1) + (uint64_t(width) * bitsPerPixel + 7) / 8;
}

std::string Str(uint64_t n) { return std::to_string(n); }

// Reads the header that starts at offset (the size in its first word tells which kind)
// and the colour table after it. what names the picture in messages.
bool ReadDib(const Bytes& bytes, size_t offset, bool isIcon, const std::string& what, Dib& dib,
             std::string& error) {
    if (!bytes.has(offset, 4)) {
        error = what + " is truncated: its header is missing";
        return false;
    }
    const uint32_t headerSize = bytes.u32(offset);
    static constexpr std::array<uint32_t, 5> kHeaderSizes = {40, 52, 56, 108, 124};
    bool known = false;
    for (uint32_t s : kHeaderSizes) known |= s == headerSize;
    if (!known) {
        error = what + " has a header of " + Str(headerSize) +
                " bytes; only Windows headers of 40, 52, 56, 108 or 124 bytes can be read";
        return false;
    }
    // The fields read below end 36 bytes into the header, and the smallest accepted size is 40, so
    // this one check covers them.
    if (!bytes.has(offset, headerSize)) {
        error = what + " is truncated: its header needs " + Str(headerSize) + " bytes";
        return false;
    }
    const int64_t width = bytes.i32(offset + 4);
    // Kept in 64 bits because the sign is removed below, and the lowest 32-bit value has no
    // positive counterpart in 32 bits.
    int64_t height = bytes.i32(offset + 8);
    const unsigned planes = bytes.u16(offset + 12);
    const int bitsPerPixel = bytes.u16(offset + 14);
    const uint32_t compression = bytes.u32(offset + 16);
    const uint32_t coloursUsed = bytes.u32(offset + 32);

    // Must be noted while the sign is still there. Icons with a negative height are refused just
    // below, so an icon that gets through is bottom-up.
    dib.topDown = height < 0;
    if (isIcon) {
        // An icon's header counts the colour image and the mask below it together.
        if (height < 2) {
            error = what + " has a height of " + Str(uint64_t(height < 0 ? -height : height)) +
                    " in its header; an icon's header gives twice the image height";
            return false;
        }
        // A 32 x 32 icon states a height of 64 and leaves here with 32.
        height /= 2;
    } else if (height < 0) {
        height = -height;
    }
    if (width < 1 || width > kMaxSide || height < 1 || height > kMaxSide) {
        error = what + " is " + std::to_string(width) + " x " + std::to_string(height) +
                " pixels; each side must be 1 to " + Str(kMaxSide);
        return false;
    }
    // The sides are already within range, so the product is at most 8192 * 8192 and cannot
    // overflow.
    if (width * height > kMaxPixels) {
        error = what + " is " + std::to_string(width) + " x " + std::to_string(height) +
                " pixels, too large: at most " + Str(kMaxPixels) + " pixels";
        return false;
    }
    if (planes != 1) {
        error = what + " has " + Str(planes) + " colour planes; 1 was expected";
        return false;
    }
    if (bitsPerPixel != 1 && bitsPerPixel != 4 && bitsPerPixel != 8 && bitsPerPixel != 24 &&
        bitsPerPixel != 32) {
        error = what + " has " + Str(uint64_t(bitsPerPixel)) +
                " bits per pixel; only 1, 4, 8, 24 and 32 can be read";
        return false;
    }
    if (compression != 0) {
        error = what + " is compressed (method " + Str(compression) +
                "); only uncompressed pictures can be read";
        return false;
    }
    const uint64_t maxColours = bitsPerPixel <= 8 ? uint64_t(1) << bitsPerPixel : 0;
    uint64_t tableColours = coloursUsed;
    if (bitsPerPixel <= 8) {
        // A count of zero stands for the full table: 2, 16 or 256 colours for 1, 4 or 8 bits.
        if (tableColours == 0) tableColours = maxColours;
        if (tableColours > maxColours) {
            error = what + " has a colour table of " + Str(tableColours) + " colours; a " +
                    Str(uint64_t(bitsPerPixel)) + "-bit picture uses at most " + Str(maxColours);
            return false;
        }
    } else if (tableColours > 256) {
        error = what + " has a colour table of " + Str(tableColours) + " colours; at most 256 are allowed";
        return false;
    }
    const size_t tableOffset = offset + headerSize;
    // The count is at most 256 by now, so the table takes no more than 1024 bytes.
    if (!bytes.has(tableOffset, tableColours * 4)) {
        error = what + " is truncated: its colour table of " + Str(tableColours) + " colours is cut off";
        return false;
    }
    dib.width = int(width);
    dib.height = int(height);
    dib.bitsPerPixel = bitsPerPixel;
    dib.palette.clear();
    if (bitsPerPixel <= 8)
        for (uint64_t i = 0; i < tableColours; ++i) {
            const unsigned char* entry = bytes.at(tableOffset + size_t(i) * 4);
            // Entries are stored blue, green, red; the fourth byte is ignored.
            dib.palette.push_back(Rgb(entry[2], entry[1], entry[0]));
        }
    // The table is stepped over for 24 and 32 bits as well, where its colours are not kept. Icon
    // pixels are read from this position, so leaving it out would shift the image.
    dib.headerEnd = tableOffset + size_t(tableColours) * 4;
    return true;
}

// The colour image at offset as 0xAARRGGBB from the top row down; alpha is 255 except in
// 32-bit pictures, where it is the picture's own.
bool ReadPixels(const Bytes& bytes, size_t offset, const Dib& dib, const std::string& what,
                std::vector<uint32_t>& pixels, std::string& error) {
    const uint64_t needed = ImageBytes(dib.width, dib.height, dib.bitsPerPixel);
    // This single check covers the whole image, which is why the loops below index rows without
    // testing bounds again.
    if (!bytes.has(offset, needed)) {
        error = what + " is truncated: its pixels need " + Str(needed) + " bytes from offset " +
                Str(offset) + ", but it has " + Str(bytes.size()) + " bytes in all";
        return false;
    }
    const uint64_t stride = RowBytes(dib.width, dib.bitsPerPixel);
    const int bpp = dib.bitsPerPixel;
    pixels.assign(size_t(dib.width) * dib.height, 0);
    for (int y = 0; y < dib.height; ++y) {
        // For a bottom-up picture of 3 rows, output row 0 comes from stored row 2.
        const int stored = dib.topDown ? y : dib.height - 1 - y;
        const unsigned char* row = bytes.at(offset + size_t(stride * stored));
        uint32_t* out = pixels.data() + size_t(y) * dib.width;
        for (int x = 0; x < dib.width; ++x) {
            if (bpp <= 8) {
                const size_t bit = size_t(x) * bpp;
                // The leftmost pixel sits in the highest bits of its byte. At 4 bits, x = 3 starts
                // at bit 12: byte 1, shifted by 8 - 4 - 4 = 0, which is the low half; x = 2 takes
                // the high half of the same byte.
                const unsigned index = (row[bit / 8] >> (8 - bpp - bit % 8)) & ((1u << bpp) - 1);
                // The table may hold fewer colours than the bit depth can address, so the index
                // has to be tested for each pixel.
                if (index >= dib.palette.size()) {
                    error = what + ": pixel " + Str(uint64_t(x)) + ", " + Str(uint64_t(y)) +
                            " uses colour " + Str(index) + ", but the colour table has only " +
                            Str(dib.palette.size());
                    return false;
                }
                out[x] = 0xFF000000u | dib.palette[index];
            } else if (bpp == 24) {
                const unsigned char* p = row + size_t(x) * 3;
                out[x] = 0xFF000000u | Rgb(p[2], p[1], p[0]);
            } else {
                const unsigned char* p = row + size_t(x) * 4;
                out[x] = uint32_t(p[3]) << 24 | Rgb(p[2], p[1], p[0]);
            }
        }
    }
    return true;
}

}  // namespace

bool DecodeBmp(const unsigned char* data, size_t size, Surface& out, std::string& error) {
    const Bytes bytes(data, size);
    if (!bytes.has(0, 14) || data[0] != 'B' || data[1] != 'M') {
        // Separates a file that starts correctly but is too short from one that is something else.
        error = bytes.has(0, 2) && data[0] == 'B' && data[1] == 'M'
                    ? "bitmap file is truncated: its file header needs 14 bytes"
                    : "not a bitmap file: a .bmp file begins with 'BM'";
        return false;
    }
    Dib dib;
    if (!ReadDib(bytes, 14, false, "bitmap", dib, error)) return false;
    // Counted from the start of the file. A gap between the colour table and the pixels is
    // accepted; only an overlap with the header is refused.
    const uint32_t pixelOffset = bytes.u32(10);
    if (pixelOffset < dib.headerEnd) {
        error = "bitmap's pixel data offset " + Str(pixelOffset) + " lies inside its header (which ends at " +
                Str(dib.headerEnd) + ")";
        return false;
    }
    std::vector<uint32_t> pixels;
    if (!ReadPixels(bytes, pixelOffset, dib, "bitmap", pixels, error)) return false;
    // Surface pixels keep their top byte zero, so the alpha that ReadPixels put there is removed.
    for (uint32_t& p : pixels) p &= 0x00FFFFFFu;
    out.width = dib.width;
    out.height = dib.height;
    out.pixels = std::move(pixels);
    out.touch();
    return true;
}

bool DecodeIco(const unsigned char* data, size_t size, int& width, int& height,
               std::vector<uint32_t>& argb, std::string& error) {
    const Bytes file(data, size);
    if (!file.has(0, 6) || file.u16(0) != 0 || file.u16(2) != 1) {
        error = "not an icon file: an .ico file begins with the words 0 and 1";
        return false;
    }
    if (file.u16(4) == 0) {
        error = "icon file holds no images";
        return false;
    }
    if (!file.has(6, 16)) {
        error = "icon file is truncated: its first directory entry is cut off";
        return false;
    }
    // The first directory entry follows the 6-byte file header, with its image's size at byte 8
    // and offset at byte 12. Further entries are not looked at.
    const uint32_t imageSize = file.u32(6 + 8);
    const uint32_t imageOffset = file.u32(6 + 12);
    if (!file.has(imageOffset, imageSize)) {
        error = "icon file is truncated: its first image (" + Str(imageSize) + " bytes at offset " +
                Str(imageOffset) + ") goes past the end of the file (" + Str(size) + " bytes)";
        return false;
    }
    // Limits the remaining reads to this image's own bytes, so a short image is reported as
    // truncated even if more file data follows. Offsets from here on count from the start of the
    // image.
    const Bytes image(data + imageOffset, imageSize);
    static constexpr unsigned char kPngSignature[] = {0x89, 'P', 'N', 'G'};
    // Tested before ReadDib, which would take the signature for a header size and give a
    // misleading message.
    if (image.has(0, 4) && std::memcmp(image.at(0), kPngSignature, 4) == 0) {
        error = "icon image is stored as PNG; only bitmap icon images can be read";
        return false;
    }
    Dib dib;
    if (!ReadDib(image, 0, true, "icon image", dib, error)) return false;
    std::vector<uint32_t> pixels;
    if (!ReadPixels(image, dib.headerEnd, dib, "icon image", pixels, error)) return false;

    // One pixel with non-zero alpha is enough to make the whole channel count and the mask be
    // skipped. If alpha is zero throughout, the channel is treated as unused. Lower depths leave
    // this false, so their mask decides.
    bool hasAlpha = false;
    if (dib.bitsPerPixel == 32)
        for (uint32_t p : pixels) hasAlpha |= (p >> 24) != 0;
    if (!hasAlpha) {
        // The AND mask below the colour image: a set bit lets the ground show through. A
        // 32-bit image without alpha and without a mask is opaque.
        const size_t maskOffset = dib.headerEnd + size_t(RowBytes(dib.width, dib.bitsPerPixel) * dib.height);
        const uint64_t maskStride = RowBytes(dib.width, 1);
        // The mask starts after full colour rows, including the last row's padding. For 32 x 32 at
        // 4 bits the colours take 16 * 32 = 512 bytes and the mask another 4 * 32 = 128.
        const bool hasMask = image.has(maskOffset, ImageBytes(dib.width, dib.height, 1));
        if (!hasMask && dib.bitsPerPixel != 32) {
            error = "icon image is truncated: its transparency mask is cut off";
            return false;
        }
        for (int y = 0; y < dib.height; ++y) {
            // Mask rows are stored bottom-up like the colour rows, so they are flipped the same
            // way to stay aligned with the pixels.
            const size_t stored = size_t(maskStride * (dib.height - 1 - y));
            const unsigned char* row = hasMask ? image.at(maskOffset + stored) : nullptr;
            for (int x = 0; x < dib.width; ++x) {
                uint32_t& p = pixels[size_t(y) * dib.width + x];
                // For x = 10 this tests bit 0x20 of byte 1. Without a mask row is null and the
                // pixel becomes opaque.
                const bool clear = row && (row[x / 8] & (0x80 >> (x % 8)));
                // A see-through pixel loses its colour as well as its alpha.
                p = clear ? 0 : (p | 0xFF000000u);
            }
        }
    }
    width = dib.width;
    height = dib.height;
    argb = std::move(pixels);
    return true;
}

}  // namespace gdi
