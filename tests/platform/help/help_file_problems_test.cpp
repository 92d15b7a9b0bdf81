// Help that cannot be shown: the viewer opens with a message that names the file and
// where it was looked for, or what is wrong with it, and the program runs on.
#include "tests/platform/help/viewer_driver.h"

#include "platform/help/help_source.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// The viewer shows an explanation in place of the file; the program's window still works.
void ExpectExplanation(HWND main, const char* file, const std::string& title) {
    EXPECT_FALSE(AskForHelp(main, file)) << file;
    ASSERT_TRUE(Viewer());
    EXPECT_FALSE(ViewerState().document().ok);
    EXPECT_EQ(ViewerState().topic().title, title) << file;
    EXPECT_FALSE(ViewerState().layout().pieces.empty());
    EXPECT_TRUE(IsWindow(main));
}

}  // namespace

TEST(HelpProblems, AMissingFileIsNamedWithEveryPlaceItWasLookedFor) {
    ScratchDirectory scratch;
    HWND main = MakeMainWindow();
    ExpectExplanation(main, "nosuch.hlp", "Help file not found");
    std::string text = ShownText();
    EXPECT_NE(text.find("\"nosuch.hlp\""), std::string::npos) << text;
    auto places = help::HelpSearchPlaces();
    ASSERT_EQ(places.size(), 4u);
    auto binary = std::filesystem::canonical(ZELPH_BINARY_DIR);
    EXPECT_EQ(places[0], binary);  // beside the executable
    EXPECT_EQ(places[1], binary.parent_path() / "share" / "quorvex");  // an installation's data
    EXPECT_TRUE(places[2].string().ends_with("/share/quorvex")) << places[2];
    EXPECT_EQ(places[3], scratch.path());
    for (const auto& place : places) EXPECT_NE(text.find(place.string() + "\n"), std::string::npos) << text;
}

TEST(HelpProblems, ABrokenFileShowsWhatIsWrongWithIt) {
    ScratchDirectory scratch;
    HWND main = MakeMainWindow();
    struct Case {
        const char* name;
        std::string bytes;
        const char* says;
    };
    const Case cases[] = {
        {"link.hlp", "ZELPH HELP 1\n.topic a A\nSee [b|b].\n", "line 3: link to unknown topic \"b\""},
        {"header.hlp", "HELP\n", "line 1: expected 'ZELPH HELP 1'"},
        {"empty.hlp", "", "help file is empty"},
        {"huge.hlp", "ZELPH HELP 1\n.topic a A\n" + std::string(kMaxHelpFileBytes, 'x') + "\n", "too large"},
    };
    for (const Case& c : cases) {
        auto path = scratch.write(c.name, c.bytes);
        ExpectExplanation(main, c.name, "Help file cannot be shown");
        std::string text = ShownText();
        EXPECT_NE(text.find(path.string()), std::string::npos) << text;
        EXPECT_NE(text.find(c.says), std::string::npos) << text;
    }
    std::filesystem::create_directory(scratch.path() / "folder.hlp");
    ExpectExplanation(main, "folder.hlp", "Help file cannot be shown");
    EXPECT_NE(ShownText().find("not a regular file"), std::string::npos) << ShownText();

    // Mended, the same name shows the file in the same viewer.
    HWND viewer = Viewer();
    scratch.write("link.hlp", "ZELPH HELP 1\n.topic a Mended\nFine.\n");
    EXPECT_TRUE(AskForHelp(main, "link.hlp"));
    EXPECT_EQ(Viewer(), viewer);
    EXPECT_EQ(ViewerState().topic().title, "Mended");
}

TEST(HelpProblems, ANameWithADirectoryPartIsRefusedWithoutLookingAnywhere) {
    ScratchDirectory scratch;
    std::filesystem::create_directory(scratch.path() / "sub");
    scratch.write("sub/inner.hlp", "ZELPH HELP 1\n.topic a Reached\nText.\n");
    HWND main = MakeMainWindow();
    // The name is quoted as every message quotes outside text: a backslash is doubled.
    const std::pair<const char*, const char*> names[] = {
        {"sub/inner.hlp", "\"sub/inner.hlp\""}, {"./sub/inner.hlp", "\"./sub/inner.hlp\""},
        {"../inner.hlp", "\"../inner.hlp\""},   {"/etc/passwd", "\"/etc/passwd\""},
        {"sub\\inner.hlp", "\"sub\\\\inner.hlp\""}, {"..", "\"..\""},
        {".", "\".\""},
    };
    for (const auto& [name, shown] : names) {
        ExpectExplanation(main, name, "Help file name refused");
        EXPECT_NE(ShownText().find(shown), std::string::npos) << ShownText();
    }
    ExpectExplanation(main, "", "No help file named");
    EXPECT_FALSE(WinHelp(main, nullptr, HELP_INDEX, 0));
}
