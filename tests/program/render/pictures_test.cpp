// Headless pictures: the three display modes after 60 frames, saved as PNG files and
// read back. ZELPH_PICTURES_DIR chooses where they go (docs/images for the docs).
#include "platform/host/png_file.h"
#include "tests/program/render/main_window_surfaces.h"

#include <gtest/gtest.h>
#include <png.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

namespace {

std::string PicturesDir() {
    const char* dir = std::getenv("ZELPH_PICTURES_DIR");
    std::string path = dir ? dir : std::string(ZELPH_BINARY_DIR) + "/pictures";
    std::filesystem::create_directories(path);
    return path;
}

gdi::Surface ReadPng(const std::string& path) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    gdi::Surface s;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return s;
    image.format = PNG_FORMAT_RGB;
    std::vector<png_byte> rgb(PNG_IMAGE_SIZE(image));
    png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr);
    s.resize(int(image.width), int(image.height));
    for (size_t i = 0; i < s.pixels.size(); ++i) s.pixels[i] = gdi::Rgb(rgb[3 * i], rgb[3 * i + 1], rgb[3 * i + 2]);
    return s;
}

// How many pixels of each colour the picture has.
std::map<uint32_t, int> Colours(const gdi::Surface& s) {
    std::map<uint32_t, int> count;
    for (uint32_t p : s.pixels) ++count[p];
    return count;
}

// Runs 60 frames in the mode and saves the window's picture; returns it as read back.
gdi::Surface Picture(void (*mode)(), const char* name) {
    MainWindowSurfaces window;
    mode();
    running = 1;
    for (int i = 0; i < 60; ++i) RunZelph();
    std::string path = PicturesDir() + "/" + name, error;
    EXPECT_TRUE(host::WritePng(window.client, path, error)) << error;
    gdi::Surface back = ReadPng(path);
    EXPECT_EQ(back.pixels, window.client.pixels) << path;
    return back;
}

TEST(Pictures, MonoIsAWhiteGridOnBlack) {
    auto colours = Colours(Picture(&MainWindowSurfaces::Mono, "mono.png"));
    EXPECT_EQ(colours.size(), 2u);
    EXPECT_GT(colours[gdi::Rgb(255, 255, 255)], 2000);
}

TEST(Pictures, StereoIsRedAndBlueOnPurple) {
    auto colours = Colours(Picture(&MainWindowSurfaces::Stereo, "stereo.png"));
    EXPECT_EQ(colours.size(), 3u);
    EXPECT_GT(colours[gdi::Rgb(255, 0, 255)], 150000);
    EXPECT_GT(colours[gdi::Rgb(255, 0, 0)], 1000);
    EXPECT_GT(colours[gdi::Rgb(0, 0, 255)], 1000);
}

TEST(Pictures, LightingIsCyanShadingOnBlack) {
    auto colours = Colours(Picture(&MainWindowSurfaces::Lighting, "lighting.png"));
    EXPECT_GT(colours[0], 150000);
    EXPECT_GT(colours.size(), 3u);  // several shades
    for (auto [pixel, n] : colours) {
        uint32_t g = (pixel >> 8) & 0xFF, b = pixel & 0xFF;
        EXPECT_TRUE(pixel >> 16 == 0 && g == b) << std::hex << pixel;
    }
}

TEST(Pictures, UnwritablePathGivesAClearReason) {
    gdi::Surface s(4, 4);
    std::string error;
    EXPECT_FALSE(host::WritePng(s, "/nonexistent-dir/picture.png", error));
    EXPECT_NE(error.find("/nonexistent-dir/picture.png"), std::string::npos);
    EXPECT_NE(error.find("No such file or directory"), std::string::npos);
    EXPECT_FALSE(host::WritePng(s, {10, 10, 20, 20}, PicturesDir() + "/empty.png", error));
    EXPECT_NE(error.find("empty"), std::string::npos);
}

TEST(Pictures, CropWritesOnlyTheArea) {
    gdi::Surface s(6, 5);
    s.row(2)[3] = gdi::Rgb(1, 2, 3);
    std::string path = PicturesDir() + "/crop.png", error;
    ASSERT_TRUE(host::WritePng(s, {2, 1, 5, 4}, path, error)) << error;
    gdi::Surface back = ReadPng(path);
    ASSERT_EQ(back.width, 3);
    ASSERT_EQ(back.height, 3);
    EXPECT_EQ(back.at(1, 1), gdi::Rgb(1, 2, 3));
}

}  // namespace
