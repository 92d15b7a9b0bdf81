// Counts the pixels of one colour in a PNG file that a run of the program wrote.
#pragma once

#include <png.h>

#include <filesystem>
#include <vector>

// Pixels of the given colour; -1 when the file cannot be read as a PNG.
inline int CountColourInPng(const std::filesystem::path& file, int r, int g, int b) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, file.c_str())) return -1;
    image.format = PNG_FORMAT_RGB;
    std::vector<unsigned char> pixels(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) return -1;
    int n = 0;
    for (size_t i = 0; i + 2 < pixels.size(); i += 3) n += pixels[i] == r && pixels[i + 1] == g && pixels[i + 2] == b;
    return n;
}
