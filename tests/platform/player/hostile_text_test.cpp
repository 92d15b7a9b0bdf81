// Hostile text in everything the executable echoes: script lines, menu and dialog names,
// file paths, option values, help file paths. Whether the message comes while the script
// is read or while it runs, it reaches the terminal escaped and cut.
#include "platform/help/help_file.h"
#include "tests/support/run_command.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

const std::string kQuorvex = ZELPH_BINARY_DIR "/quorvex";

// A message is at most this long: the program's own words and a few cut quotations.
constexpr size_t kLongestMessage = 1500;

std::string ShellQuoted(const std::string& s) {
    std::string out = "'";
    for (char c : s) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

// Empty when the text is safe for a terminal: lines of printable characters in
// well-formed UTF-8 (the byte ranges of the Unicode standard's table of well-formed
// sequences), no C0 or C1 control, no DEL; else what is wrong, and where.
std::string UnsafeFor(const std::string& text) {
    struct Form {
        unsigned char lead_lo, lead_hi, second_lo, second_hi;
        int length;
    };
    static const Form kForms[] = {
        {0xC2, 0xDF, 0x80, 0xBF, 2}, {0xE0, 0xE0, 0xA0, 0xBF, 3}, {0xE1, 0xEC, 0x80, 0xBF, 3},
        {0xED, 0xED, 0x80, 0x9F, 3}, {0xEE, 0xEF, 0x80, 0xBF, 3}, {0xF0, 0xF0, 0x90, 0xBF, 4},
        {0xF1, 0xF3, 0x80, 0xBF, 4}, {0xF4, 0xF4, 0x80, 0x8F, 4},
    };
    auto at = [&](size_t i) { return i < text.size() ? static_cast<unsigned char>(text[i]) : 0; };
    for (size_t i = 0; i < text.size();) {
        unsigned char c = at(i);
        if (c == '\n' || (c >= 0x20 && c < 0x7F)) {
            ++i;
            continue;
        }
        if (c < 0x80) return "byte " + std::to_string(c) + " at " + std::to_string(i);
        const Form* form = nullptr;
        for (const Form& f : kForms)
            if (c >= f.lead_lo && c <= f.lead_hi && at(i + 1) >= f.second_lo && at(i + 1) <= f.second_hi) form = &f;
        if (!form) return "bytes that are not UTF-8 at " + std::to_string(i);
        for (int k = 2; k < form->length; ++k)
            if ((at(i + k) & 0xC0) != 0x80) return "bytes that are not UTF-8 at " + std::to_string(i);
        if (c == 0xC2 && at(i + 1) < 0xA0) return "a C1 control at " + std::to_string(i);
        i += size_t(form->length);
    }
    return "";
}

class HostileText : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/zelph-hostile-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir_ = pattern;
    }
    void TearDown() override { fs::remove_all(dir_); }

    // A script file of its own for each case.
    std::string script(const std::string& text) {
        fs::path path = dir_ / ("run" + std::to_string(++scripts_) + ".txt");
        std::ofstream(path, std::ios::binary) << text;
        return path.string();
    }

    // The message, checked to be safe and short, and to say what it should.
    void expectSafe(const std::string& what, const std::string& arguments, const std::string& says) {
        CommandOutcome outcome = RunCommand(kQuorvex + " " + arguments + " </dev/null");
        EXPECT_EQ(outcome.status, 2) << what << "\n" << outcome.output;
        // --help's text follows an option's error; the error is the first line.
        std::string message = outcome.output.substr(0, outcome.output.find('\n') + 1);
        EXPECT_EQ(UnsafeFor(message), "") << what << "\n" << message;
        EXPECT_LT(message.size(), kLongestMessage) << what;
        EXPECT_NE(message.find(says), std::string::npos) << what << "\n" << message;
    }

    fs::path dir_;
    int scripts_ = 0;
};

TEST_F(HostileText, EveryMessageOfARunIsSafeForTheTerminal) {
    const std::string headless = "--headless --script ";
    const std::string osc = "\x1b]0;owned\x07";
    const std::string invalid = "\xf5\x80\x80 \xe0\x80\x80 \xc0\xaf \xf0\x80\x80\x80 \xed\xa0\x80 \xc2\x9b";
    struct Case {
        std::string what, arguments, says;
    } cases[] = {
        // While the script runs.
        {"a menu name with a colour", headless + script("menu \x1b[31mRED\n"), "has no item \"\\x1b[31mRED\""},
        {"a menu name of 5,000 characters", headless + script("menu " + std::string(5000, 'M') + "\n"), "MMM...\""},
        {"a menu name that is not UTF-8", headless + script("menu " + invalid + "\n"), "has no item \"\\xf5\\x80"},
        {"a popup item that is not UTF-8", headless + script("menu Options/" + invalid + "\n"), "has no item"},
        {"a screenshot path with an OSC sequence",
         headless + script("screenshot main /nonexistent" + osc + "/x.png\n"), "cannot write /nonexistent\\x1b]0;owned\\x07/x.png"},
        // While the script is read.
        {"a control that is no control", headless + script("dialog Display click IDC_DONE\x1b[2J\n"),
         "not \"IDC_DONE\\x1b[2J\""},
        {"a dialog that is no dialog", headless + script("dialog " + osc + " click 1\n"), "not \"\\x1b]0;owned\\x07\""},
        {"an unknown command that is not UTF-8", headless + script(invalid + "\n"), "unknown command \"\\xf5"},
        {"a line of 5,000 escapes", headless + script("frames " + std::string(5000, '\x1b') + "\n"), "\\x1b...\""},
        // The command line.
        {"an option value", "--scale " + ShellQuoted("\x1b[2J"), "bad value \"\\x1b[2J\" for --scale"},
        {"an unknown option", ShellQuoted("--" + osc + invalid), "unknown option \"--\\x1b]0;owned\\x07\\xf5"},
        {"a script path", headless + ShellQuoted((dir_ / ("no" + osc + ".txt")).string()),
         "no\\x1b]0;owned\\x07.txt: cannot read the script file"},
        {"a recording path", headless + script("frames 1\n") + " --record " + ShellQuoted("/nonexistent/" + invalid + ".gif"),
         "cannot record to /nonexistent/\\xf5"},
    };
    for (const Case& c : cases) expectSafe(c.what, c.arguments, c.says);

    // A script's own name is escaped and cut where it names a line.
    fs::path named = dir_ / std::string(200, 'd') / ("s" + osc + std::string(200, 'n') + ".txt");
    fs::create_directory(named.parent_path());
    std::ofstream(named) << "jump\n";
    expectSafe("a long script name with an OSC sequence", headless + ShellQuoted(named.string()), "...:1: unknown command");
}

std::string Utf8(char32_t code) {
    if (code < 0x800) return {char(0xC0 | code >> 6), char(0x80 | (code & 0x3F))};
    return {char(0xE0 | code >> 12), char(0x80 | ((code >> 6) & 0x3F)), char(0x80 | (code & 0x3F))};
}

std::string ByteEscapes(const std::string& bytes) {
    std::string out;
    char escape[5];
    for (unsigned char c : bytes) {
        std::snprintf(escape, sizeof escape, "\\x%02x", c);
        out += escape;
    }
    return out;
}

// Every C1 control (U+0080 to U+009F) and both directional marks (U+200E, U+200F) in a
// script's unknown command reach the terminal as bytes escaped; their neighbours, the
// no-break space, the zero-width joiner and the hyphen, are printable and stay.
TEST_F(HostileText, C1ControlsAndDirectionalMarksAreEscapedAndTheirNeighboursKept) {
    struct Case {
        char32_t code;
        bool escaped;
    };
    std::vector<Case> cases = {{0x200E, true}, {0x200F, true}, {0xA0, false}, {0x200D, false}, {0x2010, false}};
    for (char32_t code = 0x80; code <= 0x9F; ++code) cases.push_back({code, true});
    for (const Case& c : cases) {
        const std::string character = Utf8(c.code);
        const std::string shown = c.escaped ? ByteEscapes(character) : character;
        char name[8];
        std::snprintf(name, sizeof name, "U+%04X", unsigned(c.code));
        expectSafe(name, "--headless --script " + script("x" + character + "y\n"),
                   "unknown command \"x" + shown + "y\"");
    }
}

TEST_F(HostileText, HelpFileMessagesQuoteTheirPathsAndTextEscaped) {
    const std::string osc = "\x1b]0;owned\x07";
    struct Case {
        std::string what, path, bytes, says;
    } cases[] = {
        {"a missing file", "gone" + osc + ".hlp", "", "gone\\x1b]0;owned\\x07.hlp: there is no such file"},
        // The text of a help file is read as Latin-1, the system font's, before it is parsed.
        {"a first line of 5,000 characters", "head" + osc + ".hlp", "ZELPH " + std::string(5000, 'x') + "\n",
         "found \"ZELPH xxx"},
        {"an unknown directive", "dir.hlp", "ZELPH HELP 1\n.topic a A\n.incl\xe2\x80\xa8ude\n", "directive \".incl?ude\""},
    };
    for (const Case& c : cases) {
        fs::path path = dir_ / c.path;
        if (!c.bytes.empty()) std::ofstream(path, std::ios::binary) << c.bytes;
        std::string error;
        EXPECT_FALSE(LoadHelpFile(path.string(), error)) << c.what;
        EXPECT_EQ(UnsafeFor(error), "") << c.what << "\n" << error;
        EXPECT_NE(error.find(c.says), std::string::npos) << c.what << "\n" << error;
        EXPECT_LT(error.size(), kLongestMessage) << c.what;
    }
}

}  // namespace
