// The Debian package as a user gets it: built by CPack, accepted by lintian, its desktop
// files valid, and the program unpacked from it runs and finds its help.
#include "tests/support/png_colours.h"
#include "tests/support/reference_picture.h"
#include "tests/support/run_command.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace fs = std::filesystem;

namespace {

class Package : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* tool : {"cpack", "dpkg-deb", "dpkg-shlibdeps", "lintian", "desktop-file-validate",
                                 "appstreamcli", "man"})
            if (RunCommand(std::string("command -v ") + tool).status != 0)
                GTEST_SKIP() << tool << " is not installed (`make test` installs it)";
        scratch_ = fs::temp_directory_path() / ("zelph-package-" + std::to_string(::getpid()));
        fs::remove_all(scratch_);
        fs::create_directories(scratch_);
        CommandOutcome built = RunCommand("cd " ZELPH_BINARY_DIR " && cpack -B " + scratch_.string());
        ASSERT_EQ(built.status, 0) << built.output;
        deb_ = scratch_ / "quorvex_1.0_amd64.deb";
        if (!fs::exists(deb_))
            for (auto& entry : fs::directory_iterator(scratch_))
                if (entry.path().extension() == ".deb") deb_ = entry.path();
        ASSERT_TRUE(fs::exists(deb_)) << built.output;
        root_ = scratch_ / "root";
        CommandOutcome unpacked = RunCommand("dpkg -x " + deb_.string() + " " + root_.string());
        ASSERT_EQ(unpacked.status, 0) << unpacked.output;
    }
    void TearDown() override {
        if (!scratch_.empty()) fs::remove_all(scratch_);
    }

    fs::path scratch_, deb_, root_;
};

TEST_F(Package, DependsOnTheLibrariesTheBinaryLoadsAndPassesLintian) {
    CommandOutcome depends = RunCommand("dpkg-deb -f " + deb_.string() + " Depends");
    ASSERT_EQ(depends.status, 0) << depends.output;
    for (const char* library : {"libsdl2-2.0-0", "libpng16-16"})
        EXPECT_NE(depends.output.find(library), std::string::npos) << depends.output;
    // The system font is built in, and the GIF encoder is the program's own: no font
    // package, no font library and no giflib at run time.
    for (const char* library : {"libfreetype6", "libfontconfig1", "fonts-dejavu-core", "libgif7"})
        EXPECT_EQ(depends.output.find(library), std::string::npos) << depends.output;

    CommandOutcome lint = RunCommand("lintian --fail-on error " + deb_.string() + " 2>&1");
    EXPECT_EQ(lint.status, 0) << lint.output;
    EXPECT_EQ(lint.output.find("E: "), std::string::npos) << lint.output;
    EXPECT_EQ(lint.output.find("W: "), std::string::npos) << lint.output;
}

TEST_F(Package, DesktopEntryMetainfoAndManualPageAreClean) {
    fs::path share = root_ / "usr/share";
    CommandOutcome entry = RunCommand("desktop-file-validate " + (share / "applications/org.zelph.quorvex.desktop").string());
    EXPECT_EQ(entry.status, 0) << entry.output;
    EXPECT_EQ(entry.output, "") << "hints or warnings";

    CommandOutcome meta = RunCommand("appstreamcli validate --no-net " +
                                     (share / "metainfo/org.zelph.quorvex.metainfo.xml").string());
    EXPECT_EQ(meta.status, 0) << meta.output;

    CommandOutcome page = RunCommand("MANWIDTH=80 man --warnings -l " + (share / "man/man1/quorvex.1.gz").string() +
                                     " 2>&1 >/dev/null");
    EXPECT_EQ(page.status, 0) << page.output;
    EXPECT_EQ(page.output, "") << "warnings from man";

    // Each icon is drawn for its size: from 48 pixels on it is no 32-pixel picture blown
    // up, whose pixels would come in equal square blocks.
    const gdi::Surface small = reference::ReadPng((share / "icons/hicolor/32x32/apps/quorvex.png").string());
    for (int size : {16, 32, 48, 64, 128, 256}) {
        std::string name = std::to_string(size) + "x" + std::to_string(size);
        const gdi::Surface icon = reference::ReadPng((share / "icons/hicolor" / name / "apps/quorvex.png").string());
        EXPECT_EQ(icon.width, size) << name;
        EXPECT_EQ(icon.height, size) << name;
        if (size < 48 || icon.width != size || small.width != 32) continue;
        int differing = 0;
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x)
                differing += icon.at(x, y) != small.at(x * 32 / size, y * 32 / size);
        EXPECT_GT(differing, size * size / 20) << name << " is the 32-pixel icon enlarged";
    }
}

// The copyright file says the truth in Debian's machine-readable format: the program
// under the MIT (Expat) licence, the built-in font's glyphs under the DejaVu fonts' own.
TEST_F(Package, TheCopyrightFileNamesTheProgramsAndTheFontsLicences) {
    std::ifstream in(root_ / "usr/share/doc/quorvex/copyright");
    ASSERT_TRUE(in);
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    for (const char* part : {"Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n",
                             "Files: *\nCopyright: 2026 The Zelph developers\nLicense: Expat\n",
                             "Files: platform/gdi/system_font_table.cpp\nCopyright: 2003 Bitstream, Inc.\n",
                             "DejaVu Sans Bold", "License: bitstream-vera\n Permission is hereby granted",
                             "\nLicense: Expat\n Permission is hereby granted"})
        EXPECT_NE(text.find(part), std::string::npos) << part;
}

TEST_F(Package, TheUnpackedProgramRunsHeadlessAndFindsItsHelp) {
    fs::path script = scratch_ / "help.txt", shot = scratch_ / "help.png";
    std::ofstream(script) << "menu Run\nframes 5\nmenu Help\nframes 3\nscreenshot help " << shot.string() << "\n";
    CommandOutcome run = RunCommand("cd / && " + (root_ / "usr/bin/quorvex").string() + " --headless --script " +
                                    script.string());
    EXPECT_EQ(run.status, 0) << run.output;
    CommandOutcome version = RunCommand((root_ / "usr/bin/quorvex").string() + " --version");
    EXPECT_EQ(version.output, "QUORVEX 1.0: Zelph for Windows\n");
    // The index's links are green: the viewer shows the file found beside bin/, not the
    // page that says it is missing.
    EXPECT_GT(CountColourInPng(shot, 0, 128, 0), 100);
}

}  // namespace
