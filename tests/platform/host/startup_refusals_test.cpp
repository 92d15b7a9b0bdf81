// What the real executable refuses before or while the program runs: no system font, a
// recording or a screenshot it cannot write. Each says what was wrong and what to do,
// and ends with status 2. (No display at all: tests/e2e.)
#include "tests/support/run_command.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

class StartupRefusals : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::path(ZELPH_BINARY_DIR) / ("faults-" + std::to_string(getpid()));
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    std::string write(const std::string& name, const std::string& text) {
        std::ofstream(dir_ / name) << text;
        return (dir_ / name).string();
    }

    fs::path dir_;
};

TEST_F(StartupRefusals, EachSaysWhatWentWrongAndEndsWithStatusTwo) {
    std::string quorvex = std::string(ZELPH_BINARY_DIR) + "/quorvex --headless --script ";
    std::string script = write("run.txt", "menu Run\nframes 2\n");
    std::string shot = write("shot.txt", "menu Run\nframes 2\nscreenshot main /nonexistent/dir/x.png\n");
    std::string desk = write("desk.txt", "frames 1\nscreenshot desktop x.png\n");
    // fontconfig reads this instead of the system's configuration: it knows no fonts.
    std::string noFonts = write("no-fonts.conf", "<?xml version=\"1.0\"?>\n<fontconfig></fontconfig>\n");
    struct Case {
        std::string command;
        std::vector<std::string> says;
    };
    const Case cases[] = {
        {"FONTCONFIG_FILE=" + noFonts + " " + quorvex + script,
         {"DejaVu Sans Bold, was not found", "Install the Debian package fonts-dejavu-core"}},
        {quorvex + script + " --record /nonexistent/dir/x.gif", {"quorvex: cannot record to /nonexistent/dir/x.gif"}},
        {quorvex + shot, {shot + ":3: cannot write /nonexistent/dir/x.png"}},
        {quorvex + desk, {desk + ":2: this display has no desktop of the layer's own", "--headless --desktop"}},
    };
    for (const Case& c : cases) {
        CommandOutcome outcome = RunCommand(c.command);
        EXPECT_EQ(outcome.status, 2) << c.command << "\n" << outcome.output;
        for (const std::string& text : c.says)
            EXPECT_NE(outcome.output.find(text), std::string::npos) << c.command << "\n" << outcome.output;
    }
}

}  // namespace
