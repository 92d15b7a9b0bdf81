// Headless pictures: the three display modes after 60 frames, compared with their
// references (tests/reference/) and saved as PNG files; ZELPH_PICTURES_DIR chooses
// where they go (docs/images for the docs).
#include "platform/player/png_file.h"
#include "tests/program/render/main_window_surfaces.h"
#include "tests/support/reference_picture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

std::string PicturesDir() {
    const char* dir = std::getenv("ZELPH_PICTURES_DIR");
    std::string path = dir ? dir : std::string(ZELPH_BINARY_DIR) + "/pictures";
    std::filesystem::create_directories(path);
    return path;
}

// Runs frames of the moving mesh in the mode, saves the window's picture and reads it
// back; returns it as read back.
gdi::Surface Picture(void (*mode)(), const char* name) {
    MainWindowSurfaces window;
    mode();
    running = 1;
    for (int i = 0; i < 60; ++i) RunZelph();
    std::string path = PicturesDir() + "/" + name, error;
    EXPECT_TRUE(host::WritePng(window.client, path, error)) << error;
    gdi::Surface back = reference::ReadPng(path);
    EXPECT_EQ(back.pixels, window.client.pixels) << path;
    return back;
}

// The three modes after 60 frames of the default spring mesh, pixel for pixel.
TEST(Pictures, MonoMatchesItsReference) {
    EXPECT_TRUE(reference::MatchesReference(Picture(&MainWindowSurfaces::Mono, "mono.png"), "main-mono.png"));
}

TEST(Pictures, StereoMatchesItsReference) {
    EXPECT_TRUE(reference::MatchesReference(Picture(&MainWindowSurfaces::Stereo, "stereo.png"), "main-stereo.png"));
}

TEST(Pictures, LightingMatchesItsReference) {
    EXPECT_TRUE(
        reference::MatchesReference(Picture(&MainWindowSurfaces::Lighting, "lighting.png"), "main-lighting.png"));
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
    gdi::Surface back = reference::ReadPng(path);
    ASSERT_EQ(back.width, 3);
    ASSERT_EQ(back.height, 3);
    EXPECT_EQ(back.at(1, 1), gdi::Rgb(1, 2, 3));
}

}  // namespace
