// What the real executable refuses before or while the program runs: a recording or a
// screenshot it cannot write, a script that is no bounded text file. Each says what was
// wrong and what to do, and ends with status 2. (No display at all: tests/e2e.)
#include "tests/support/run_command.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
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
    std::string huge = write("huge.txt", std::string((16 << 20) - 9, '#') + "\nframes 1\n");
    struct Case {
        std::string command;
        std::vector<std::string> says;
    };
    const Case cases[] = {
        {quorvex + script + " --record /nonexistent/dir/x.gif", {"quorvex: cannot record to /nonexistent/dir/x.gif"}},
        {quorvex + shot, {"quorvex: " + shot + ":3: cannot write /nonexistent/dir/x.png"}},
        {quorvex + desk, {"quorvex: " + desk + ":2: this display has no desktop of the layer's own", "--headless --desktop"}},
        // Scripts are bounded input: no endless device, no directory, nothing over 16 MiB.
        {quorvex + "/dev/zero", {"quorvex: /dev/zero: cannot read the script file: it is not a regular file"}},
        {quorvex + dir_.string(), {"quorvex: " + dir_.string() + ": cannot read the script file: it is not a regular file"}},
        {quorvex + huge, {"quorvex: " + huge + ": the script file is larger than 16 MiB"}},
        {quorvex + dir_.string() + "/missing.txt", {"cannot read the script file: there is no such file"}},
    };
    for (const Case& c : cases) {
        CommandOutcome outcome = RunCommand(c.command);
        EXPECT_EQ(outcome.status, 2) << c.command << "\n" << outcome.output;
        for (const std::string& text : c.says)
            EXPECT_NE(outcome.output.find(text), std::string::npos) << c.command << "\n" << outcome.output;
    }
}

// Only spaces and tabs part the words of a line, the window name after "in" included: a
// carriage return, a vertical tab or a form feed inside a line is part of a word, and
// the line is refused with its place and what was expected (before, the name's search
// ran past the line's end and the program aborted).
TEST_F(StartupRefusals, ALineSpacedByOtherControlCharactersIsRefused) {
    const std::string quorvex = std::string(ZELPH_BINARY_DIR) + "/quorvex --headless --script ";
    struct Line {
        std::string before, after;  // the odd character goes between them
        std::string command;
    };
    const Line lines[] = {
        {"mouse move 1 2 in", "main", "mouse"}, {"mouse move 1 2", "in main", "mouse"},
        {"close in", "main", "close"},          {"resize 300 200 in", "main", "resize"},
        {"focus lost in", "main", "focus"},     {"focus gained", "in main", "focus"},
    };
    for (char odd : {'\r', '\v', '\f'})
        for (const Line& line : lines) {
            std::string script = write("odd.txt", "frames 1\n" + line.before + odd + line.after + "\nframes 1\n");
            CommandOutcome outcome = RunCommand(quorvex + script);
            const std::string shown = line.before + (odd == '\r' ? "\\x0d" : odd == '\v' ? "\\x0b" : "\\x0c") + line.after;
            EXPECT_EQ(outcome.status, 2) << shown << "\n" << outcome.output;
            EXPECT_NE(outcome.output.find("quorvex: " + script + ":2: " + line.command + ": expected "), std::string::npos)
                << shown << "\n" << outcome.output;
            EXPECT_NE(outcome.output.find("got \"" + shown + "\"; only spaces and tabs part the words"), std::string::npos)
                << outcome.output;
        }
    // Tabs are spaces, and a line's end may be a Windows one.
    std::string script = write("tabs.txt", "frames 1\r\nclose\tin \tmain\r\n");
    CommandOutcome outcome = RunCommand(quorvex + script);
    EXPECT_EQ(outcome.status, 0) << outcome.output;
}

}  // namespace

namespace {

std::string Contents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

// A run that never starts, or that is told to record over its own script, leaves every
// file as it was.
TEST_F(StartupRefusals, ARecordingThatCannotStartLeavesTheFilesAsTheyWere) {
    // A .png name, so that a screenshot may name it too.
    std::string existing = write("old.png", "GIF89a the user's own recording");
    std::string script = write("run.txt", "menu Run\nframes 2\n");
    // A screenshot over the recording, named as it is or through another path to it; the
    // script has only one line that writes, and the refusal comes before the first frame.
    std::string shot = write("shot.txt", "menu Run\nframes 2\nscreenshot main " + existing + "\n");
    std::string other = write("other.txt", "frames 1\nscreenshot desktop " + (dir_ / "." / "old.png").string() + "\n");
    std::string quorvex = ZELPH_BINARY_DIR "/quorvex";
    struct Case {
        std::string command, says;
    } cases[] = {
        {quorvex + " --headless --script " + shot + " --record " + existing,
         "quorvex: " + shot + ":3: the screenshot " + existing + " would write over the file of --record"},
        {quorvex + " --headless --desktop --script " + other + " --record " + existing,
         "quorvex: " + other + ":2: the screenshot " + (dir_ / "." / "old.png").string() + " would write over the file of --record"},
        // SDL's X11 driver keeps what it took for a display it could not open.
        {"ASAN_OPTIONS=detect_leaks=0 DISPLAY=:65000 SDL_VIDEODRIVER=x11 " + quorvex + " --record " + existing, "cannot open a display"},
        {quorvex + " --headless --script " + script + " --record " + script,
         "quorvex: cannot record to " + script + ": it is the script being run; choose another file name"},
    };
    for (const Case& c : cases) {
        CommandOutcome outcome = RunCommand(c.command);
        EXPECT_EQ(outcome.status, 2) << c.command << "\n" << outcome.output;
        EXPECT_NE(outcome.output.find(c.says), std::string::npos) << c.command << "\n" << outcome.output;
        EXPECT_EQ(Contents(existing), "GIF89a the user's own recording") << c.command;
        EXPECT_EQ(Contents(script), "menu Run\nframes 2\n") << c.command;
        EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 4) << "a file was left behind";
    }
}
