// Screenshots of an X display taken with xwd and read back as 0x00RRGGBB pixels.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace xtest {

struct XwdImage {
    int width = 0, height = 0;
    std::vector<uint32_t> pixels;
    uint32_t at(int x, int y) const { return pixels[size_t(y) * width + x]; }
};

namespace detail {

inline uint32_t BigEndian32(const uint8_t* p) {
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
}

inline uint32_t Channel(uint32_t value, uint32_t mask) {
    if (mask == 0) return 0;
    int shift = __builtin_ctz(mask);
    uint32_t max = mask >> shift;
    return ((value & mask) >> shift) * 255 / max;
}

}  // namespace detail

// Reads a true-colour ZPixmap xwd file of 3 or 4 bytes per pixel (the screens Xvfb makes).
inline bool ParseXwd(const std::vector<uint8_t>& data, XwdImage& image, std::string& error) {
    using detail::BigEndian32;
    if (data.size() < 100) {
        error = "xwd output too short for a header";
        return false;
    }
    uint32_t field[25];
    for (int i = 0; i < 25; ++i) field[i] = BigEndian32(&data[i * 4]);
    const uint32_t headerSize = field[0], format = field[2], width = field[4], height = field[5],
                   byteOrder = field[7], bitsPerPixel = field[11], bytesPerLine = field[12],
                   redMask = field[14], greenMask = field[15], blueMask = field[16], colours = field[19];
    // xwd writes packed 3-byte pixels when the screen has GL visuals, else 4-byte ones.
    const uint32_t stride = bitsPerPixel / 8;
    if (format != 2 || (bitsPerPixel != 24 && bitsPerPixel != 32) || bytesPerLine < width * stride) {
        error = "xwd image is not a true-colour ZPixmap (format " + std::to_string(format) + ", " +
                std::to_string(bitsPerPixel) + " bits per pixel)";
        return false;
    }
    size_t offset = size_t(headerSize) + size_t(colours) * 12;
    if (data.size() < offset + size_t(bytesPerLine) * height) {
        error = "xwd image data is cut short";
        return false;
    }
    image.width = int(width);
    image.height = int(height);
    image.pixels.resize(size_t(width) * height);
    for (uint32_t y = 0; y < height; ++y)
        for (uint32_t x = 0; x < width; ++x) {
            const uint8_t* p = &data[offset + size_t(y) * bytesPerLine + x * stride];
            uint32_t v = 0;
            for (uint32_t i = 0; i < stride; ++i)
                v |= uint32_t(p[i]) << (8 * (byteOrder == 0 ? i : stride - 1 - i));
            image.pixels[size_t(y) * width + x] = detail::Channel(v, redMask) << 16 |
                                                  detail::Channel(v, greenMask) << 8 |
                                                  detail::Channel(v, blueMask);
        }
    return true;
}

// A screenshot of the whole screen of `display`. xwd fails now and then while a window
// goes away under it (it walks every window of a screen with several visuals, and one
// that went meanwhile is a BadWindow): it is asked again, a few times.
inline bool CaptureScreen(const std::string& display, XwdImage& image, std::string& error) {
    constexpr int kAttempts = 5;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        std::string command = "xwd -root -silent -display " + display;
        FILE* pipe = popen(command.c_str(), "r");
        if (!pipe) {
            error = "cannot run xwd";
            continue;
        }
        std::vector<uint8_t> data;
        uint8_t buffer[65536];
        size_t n;
        while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) data.insert(data.end(), buffer, buffer + n);
        if (pclose(pipe) != 0) {
            error = "xwd failed on display " + display;
            continue;
        }
        return ParseXwd(data, image, error);
    }
    return false;
}

}  // namespace xtest
