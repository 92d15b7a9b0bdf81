// An installation under a prefix: the files land in their standard places, and the
// installed program finds its help file there.
#include "tests/support/png_colours.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

TEST(Install, PutsEveryFileInPlaceAndTheProgramFindsItsHelp) {
    fs::path prefix = fs::temp_directory_path() / ("zelph-install-" + std::to_string(::getpid()));
    fs::remove_all(prefix);
    std::string install = "cmake --install " ZELPH_BINARY_DIR " --prefix " + prefix.string() + " > /dev/null";
    ASSERT_EQ(std::system(install.c_str()), 0);
    for (const char* file : {"bin/quorvex", "share/quorvex/quorvex.hlp", "share/applications/org.zelph.quorvex.desktop",
                             "share/metainfo/org.zelph.quorvex.metainfo.xml", "share/man/man1/quorvex.1.gz",
                             "share/icons/hicolor/16x16/apps/quorvex.png", "share/icons/hicolor/256x256/apps/quorvex.png"})
        EXPECT_TRUE(fs::exists(prefix / file)) << file;

    std::ifstream desktop(prefix / "share/applications/org.zelph.quorvex.desktop");
    std::string entry((std::istreambuf_iterator<char>(desktop)), {});
    EXPECT_NE(entry.find("Categories=Education;Physics;"), std::string::npos);

    // Run from elsewhere, so that neither the build tree nor the current directory has the file.
    fs::path script = prefix / "help.txt", shot = prefix / "help.png";
    std::ofstream(script) << "menu Help\nframes 3\nscreenshot help " << shot.string() << "\n";
    std::string run = "cd / && " + (prefix / "bin/quorvex").string() + " --headless --script " + script.string();
    ASSERT_EQ(std::system(run.c_str()), 0);
    // The index's links are drawn in green: the file itself is shown, not the message that it is missing.
    EXPECT_GT(CountColourInPng(shot, 0, 128, 0), 100);
    fs::remove_all(prefix);
}

}  // namespace
