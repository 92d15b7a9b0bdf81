// What the real executable refuses before or while the program runs: no system font, a
// recording or a screenshot it cannot write. Each says what was wrong and what to do,
// and ends with status 2. (No display at all: tests/e2e.)
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

struct Outcome {
    std::string output;  // standard output and error
    int status;
};

Outcome RunCommand(const std::string& command) {
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (!pipe) return {"popen failed", -1};
    std::string output;
    char buffer[256];
    while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, n);
    int status = pclose(pipe);
    return {output, WIFEXITED(status) ? WEXITSTATUS(status) : -1};
}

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
    };
    for (const Case& c : cases) {
        Outcome outcome = RunCommand(c.command);
        EXPECT_EQ(outcome.status, 2) << c.command << "\n" << outcome.output;
        for (const std::string& text : c.says)
            EXPECT_NE(outcome.output.find(text), std::string::npos) << c.command << "\n" << outcome.output;
    }
}

}  // namespace
