// An installation under a prefix: the files land in their standard places, and the
// installed program finds its help file there.
#include <gtest/gtest.h>
#include <png.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

// Pixels of the given colour in a PNG file.
int CountColour(const fs::path& file, int r, int g, int b) {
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

TEST(Install, PutsEveryFileInPlaceAndTheProgramFindsItsHelp) {
    fs::path prefix = fs::temp_directory_path() / ("zelph-install-" + std::to_string(::getpid()));
    fs::remove_all(prefix);
    std::string install = "cmake --install " ZELPH_BINARY_DIR " --prefix " + prefix.string() + " > /dev/null";
    ASSERT_EQ(std::system(install.c_str()), 0);
    for (const char* file : {"bin/quorvex", "share/quorvex/quorvex.hlp", "share/applications/quorvex.desktop",
                             "share/icons/hicolor/32x32/apps/quorvex.png"})
        EXPECT_TRUE(fs::exists(prefix / file)) << file;

    std::ifstream desktop(prefix / "share/applications/quorvex.desktop");
    std::string entry((std::istreambuf_iterator<char>(desktop)), {});
    EXPECT_NE(entry.find("Categories=Education;Science;"), std::string::npos);

    // Run from elsewhere, so that neither the build tree nor the current directory has the file.
    fs::path script = prefix / "help.txt", shot = prefix / "help.png";
    std::ofstream(script) << "menu Help\nframes 3\nscreenshot help " << shot.string() << "\n";
    std::string run = "cd / && " + (prefix / "bin/quorvex").string() + " --headless --script " + script.string();
    ASSERT_EQ(std::system(run.c_str()), 0);
    // The index's links are drawn in green: the file itself is shown, not the message that it is missing.
    EXPECT_GT(CountColour(shot, 0, 128, 0), 100);
    fs::remove_all(prefix);
}

}  // namespace
