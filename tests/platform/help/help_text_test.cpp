// Help files are UTF-8 text, and the system font draws Latin-1: the viewer shows each
// character once, as itself or a plain look-alike. A file that cannot be read says why.
#include "platform/help/help_file.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace {

TEST(HelpText, UtfEightCharactersBecomeTheLatinOneTheFontDraws) {
    struct Case {
        const char* utf8;
        const char* shown;
    } cases[] = {
        {"Zo\xC3\xAB's caf\xC3\xA9 \xC3\x97 2", "Zo\xEB's caf\xE9 \xD7 2"},
        {"waves \xE2\x80\x94 the \xE2\x80\x9Cmesh\xE2\x80\x9D \xE2\x80\xA6", "waves - the \"mesh\" ..."},
        {"snow \xE2\x98\x83 and \xF0\x9F\x8C\x8A", "snow ? and ?"},
    };
    for (const Case& c : cases) {
        std::string error;
        auto file = ParseHelpFile(std::string("ZELPH HELP 1\n.topic a A\n") + c.utf8 + "\n", error);
        ASSERT_TRUE(file) << error;
        ASSERT_EQ(file->topics[0].paragraphs.size(), 1u);
        EXPECT_EQ(file->topics[0].paragraphs[0].runs[0].text, c.shown);
    }
}

TEST(HelpText, AFileThatCannotBeReadSaysWhy) {
    char pattern[] = "/tmp/zelph-help-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    std::filesystem::path dir = pattern, file = dir / "locked.hlp";
    std::ofstream(file) << "ZELPH HELP 1\n.topic a A\nText.\n";
    chmod(pattern, 0755);
    chmod(file.c_str(), 0);
    // Root reads any file: the look-up runs as nobody for the while.
    bool asRoot = geteuid() == 0;
    if (asRoot) {
        ASSERT_EQ(seteuid(65534), 0);
    }
    std::string error;
    auto loaded = LoadHelpFile(file.string(), error);
    if (asRoot) {
        ASSERT_EQ(seteuid(0), 0);
    }
    std::filesystem::remove_all(dir);
    EXPECT_FALSE(loaded);
    EXPECT_EQ(error, "cannot read the help file " + file.string() + ": Permission denied");
}

}  // namespace
