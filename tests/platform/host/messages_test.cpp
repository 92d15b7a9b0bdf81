// What the executable says when things around it fail: a standard output it cannot
// write, no display at all. Each in its own words, with status 2; and no font on the
// machine, which is no failure at all.
#include "tests/support/run_command.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

const std::string kQuorvex = ZELPH_BINARY_DIR "/quorvex";

TEST(Messages, HelpAndVersionReportAStandardOutputTheyCannotWrite) {
    for (const char* option : {"--help", "--version"}) {
        CommandOutcome outcome = RunCommand("sh -c '" + kQuorvex + " " + option + " >/dev/full'");
        EXPECT_EQ(outcome.status, 2) << option << "\n" << outcome.output;
        EXPECT_EQ(outcome.output, "quorvex: cannot write to standard output: no space left on the device\n") << option;
    }
}

// SDL's drivers are not tried one after another, so none of them prints first.
TEST(Messages, WithoutADisplayOnlyTheProgramsOwnMessageIsShown) {
    // SDL's X11 driver keeps what it took for a display it could not open.
    const std::string env = "ASAN_OPTIONS=detect_leaks=0 env -u XDG_RUNTIME_DIR -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER ";
    struct Case {
        std::string command, says;
    } cases[] = {
        {env + "-u DISPLAY " + kQuorvex,
         "quorvex: cannot open a display: no X11 or Wayland display was found (DISPLAY and WAYLAND_DISPLAY are not set)\n"},
        {env + "DISPLAY=:65000 " + kQuorvex, "quorvex: cannot open a display: the X display \":65000\" does not answer"},
    };
    for (const Case& c : cases) {
        CommandOutcome outcome = RunCommand(c.command);
        EXPECT_EQ(outcome.status, 2) << c.command << "\n" << outcome.output;
        EXPECT_EQ(outcome.output.rfind(c.says, 0), 0u) << c.command << "\n" << outcome.output;
        EXPECT_EQ(outcome.output.find("XDG_RUNTIME_DIR"), std::string::npos) << outcome.output;
    }
}

// The system font is built in: a machine whose fontconfig knows no font at all runs the
// program as any other.
TEST(Messages, NoFontOnTheMachineIsNoMessage) {
    char pattern[] = "/tmp/zelph-font-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    fs::path dir = pattern;
    std::ofstream(dir / "fonts.conf") << "<?xml version=\"1.0\"?>\n<fontconfig></fontconfig>\n";
    std::ofstream(dir / "run.txt") << "menu Run\nframes 2\n";
    CommandOutcome outcome = RunCommand("FONTCONFIG_FILE=" + (dir / "fonts.conf").string() + " " + kQuorvex +
                                        " --headless --script " + (dir / "run.txt").string());
    fs::remove_all(dir);
    EXPECT_EQ(outcome.status, 0) << outcome.output;
    EXPECT_EQ(outcome.output, "");
}

}  // namespace
