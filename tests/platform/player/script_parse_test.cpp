// Script files are checked whole before a run: a bad line names the file, its line
// number and what the line should have held.
#include "platform/player/script.h"

#include <gtest/gtest.h>

namespace {

// One line the parser must refuse, paired with words to look for in its message. A short beginning
// such as "mouse: expected" is enough where another entry already checks the full wording.
struct BadLine {
    const char* line;
    const char* expected;  // part of the message
};

// Many entries sit just past a limit: 4294967296 is one more than 32 bits hold, and 4097 one more
// than the largest client size. The command list in the first entry is compared only as far as
// "screenshot", so a name sorted after it, such as zoom, is not checked there. A new command that
// sorts earlier has to be added to that text.
const BadLine kBadLines[] = {
    {"jump 3", "unknown command \"jump\"; expected one of: clock, close, desktop, dialog, focus, frames, key, menu, modifiers, mouse, page, polls, resize, screenshot"},
    {"frames", "frames: expected a number of frames"},
    {"frames ten", "frames: expected a number of frames"},
    {"frames -1", "frames: expected a number of frames"},
    {"frames 5 6", "frames: expected a number of frames"},
    {"mouse down left 10", "mouse: expected \"mouse down|up left|middle|right X Y\""},
    {"mouse down thumb 10 10", "mouse: expected"},
    {"mouse sideways 10 10", "mouse: expected"},
    {"mouse move 10 99999", "mouse: expected"},
    {"key press", "key: expected \"key down|up|repeat|press KEY\""},
    {"key down 0x100", "key: expected"},
    {"key repeat 0xzz", "key: expected"},
    {"polls", "polls: expected a number of polls"},
    {"polls -2", "polls: expected a number of polls"},
    {"clock soon", "clock: expected the clock's reading in milliseconds"},
    {"clock 4294967296", "clock: expected the clock's reading"},
    {"focus sideways", "focus: expected \"focus gained\" or \"focus lost\""},
    {"mouse move 10 10 in", "mouse: expected"},
    {"mouse move 10 10 on Display", "mouse: expected"},
    {"mouse wheel 300 10 10", "mouse: expected"},
    {"and frames ten", "frames: expected a number of frames"},
    {"desktop key down hyper", "desktop: expected"},
    {"desktop screen 0 100", "desktop: expected"},
    {"key press hyper", "key: expected"},
    {"key press alt+", "key: expected"},
    {"key press o+alt", "key: expected"},
    {"key down alt+o", "key: expected"},
    {"resize 0 100", "resize: expected a client width and height from 1 to 4096"},
    {"resize 100", "resize: expected"},
    {"resize 4097 100", "resize: expected"},
    {"resize 100 4097", "resize: expected"},
    {"screenshot main", "screenshot: expected \"screenshot WINDOW FILE.png\""},
    {"screenshot nowhere a.png", "screenshot: expected"},
    {"screenshot main a.jpg", "screenshot: expected"},
    {"close now", "close: expected nothing after \"close\""},
    {"screenshot desktop a.jpg", "screenshot: expected"},
    {"desktop", "desktop: expected \"desktop mouse down|up left|middle|right X Y\""},
    {"desktop drag 1 2 3", "desktop: expected"},
    {"desktop mouse down thumb 1 2", "desktop: expected"},
    {"desktop mouse move 1 99999", "desktop: expected"},
    {"menu", "menu: expected a menu item"},
    {"menu Options/", "menu: expected a menu item"},
    {"menu A/B/C", "menu: expected a menu item"},
    {"modifiers", "modifiers: expected \"none\" or modifiers joined by +"},
    {"modifiers shift+o", "modifiers: expected"},
    {"modifiers shift ctrl", "modifiers: expected"},
    {"page help", "page: expected no page line here: the page's Help and hint lines replay only in the page"},
    {"mouse pinch -1 10 10", "mouse: expected"},
    {"desktop pinch 100001 1 2", "desktop: expected"},
    {"desktop mouse pinch 500 1 2", "desktop: expected"},
    {"zoom", "zoom: expected \"zoom in\" or \"zoom out\""},
    {"zoom in 0", "zoom: expected"},
    {"zoom out 1001", "zoom: expected"},
    {"zoom to", "zoom: expected"},
    {"zoom to 100001", "zoom: expected"},
    {"zoom to 5 6", "zoom: expected"},
    {"zoom sideways", "zoom: expected"},
};

}  // namespace

TEST(ScriptParse, EachBadLineStopsWithTheFileTheLineAndWhatWasExpected) {
    for (const BadLine& bad : kBadLines) {
        // The bad line comes fourth, after a comment, a blank line and a good line, so the
        // expected number 4 shows that skipped lines are counted too.
        std::string text = "# setup\n\nframes 1\n";
        text += bad.line;
        text += "\nframes 1\n";
        std::string error;
        EXPECT_FALSE(host::ParseScript(text, "demo.txt", error)) << bad.line;
        // Finding the text at position 0 means the message starts with the file and line, not
        // merely that it contains them.
        EXPECT_EQ(error.rfind("demo.txt:4: ", 0), 0u) << error;
        EXPECT_NE(error.find(bad.expected), std::string::npos) << error;
        // An unknown command is quoted by its name and not as a whole line, so the check for the
        // full line leaves it out. The other lines hold no character that would be escaped, so
        // they must appear exactly as written.
        if (error.find("unknown command") == std::string::npos) {
            EXPECT_NE(error.find(std::string("got \"") + bad.line + "\""), std::string::npos) << error;
        }
    }
}

TEST(ScriptParse, GoodLinesCommentsAndBlankLinesMakeOneStepPerCommand) {
    // The lines vary what the parser must tolerate: capitals in commands and names, spaces around
    // the menu slash, a carriage return before the newline, a negative coordinate and a file name
    // with a space.
    const char* text =
        "# a comment\n"
        "   \n"
        "menu Run\n"
        "MENU options / original\n"
        "frames 0\n"
        "mouse down left 200 150\r\n"
        "mouse up right -5 7\n"
        "mouse move 210 140\n"
        "key down space\n"
        "key up SPACE\n"
        "key press alt+o\n"
        "key press shift+tab\n"
        "key press f10\n"
        "key press 7\n"
        "resize 500 400\n"
        "screenshot Main shots/a picture.png\n"
        "close\n"
        // What a journal writes besides.
        "clock 1500\n"
        "polls 2\n"
        "mouse wheel -2 10 10 in Zelph Help\n"
        "AND mouse up left 10 10 in Display\n"
        "key repeat 0x2e\n"
        "focus lost\n"
        "focus gained in help\n"
        "close in help\n"
        "resize 4096 4096 in help\n"
        "desktop key down shift\n"
        "desktop wheel 1 5 5\n"
        "desktop screen 640 480\n"
        "desktop key down 0xff\n"
        "modifiers shift+ctrl\n"
        "and modifiers none\n";
    std::string error;
    auto script = host::ParseScript(text, "ok.txt", error);
    ASSERT_TRUE(script) << error;
    // The text has 32 lines, of which the comment and the blank line make no step, leaving 30.
    // Steps keep the line number of the file, so the first is at 3 and the last at 32. A line
    // added to the text shifts these numbers and the indexes below.
    EXPECT_EQ(script->steps.size(), 30u);
    EXPECT_EQ(script->steps.front().line, 3);
    EXPECT_EQ(script->steps.back().line, 32);
    // Step 18, counted from 0, is the "AND mouse up" line. It is marked as joined to the step
    // before it, while the wheel line at 17 stands by itself.
    EXPECT_TRUE(script->steps[18].joins);
    EXPECT_FALSE(script->steps[17].joins);
}

// Each function key's name names that key, both ways (scripts and journals).
TEST(ScriptParse, FunctionKeyNamesNameTheirKeys) {
    // The codes run without a gap from VK_F1, so n = 12 pairs "f12" with VK_F1 + 11, which is
    // 0x7b.
    for (int n = 1; n <= 12; ++n) {
        std::string name = "f";
        name += std::to_string(n);
        EXPECT_EQ(host::KeyNamed(name), uint16_t(VK_F1 + n - 1)) << name;
        EXPECT_EQ(host::KeyName(uint16_t(VK_F1 + n - 1)), name);
    }
}

// Whatever key a journal writes down, a script reads back as that key: every code of
// a byte but 0, which no keyboard gives.
TEST(ScriptParse, EveryKeyCodeAJournalWritesIsReadBack) {
    // The counter is an int because a byte would wrap from 0xFF to 0 and the loop would never end.
    for (int vk = 1; vk <= 0xFF; ++vk) EXPECT_EQ(host::KeyNamed(host::KeyName(uint16_t(vk))), uint16_t(vk)) << vk;
}

// A comment does not count as the line before, though it still counts in the line number. The
// whole message is compared, so unlike other refusals this one ends without quoting the line.
TEST(ScriptParse, AndNeedsALineBeforeIt) {
    std::string error;
    EXPECT_FALSE(host::ParseScript("# nothing yet\nand key down a\n", "and.txt", error));
    EXPECT_EQ(error, "and.txt:2: and: expected a line before it, whose input this line's goes with");
}

TEST(ScriptParse, AFileThatCannotBeReadIsNamed) {
    std::string error;
    EXPECT_FALSE(host::LoadScript("/nonexistent/run.txt", error));
    EXPECT_NE(error.find("/nonexistent/run.txt"), std::string::npos);
    EXPECT_NE(error.find("cannot read"), std::string::npos);
}

// Registration takes no script or parser object, so what is added here stays for tests that run
// later in the same process.
TEST(ScriptParse, OtherModulesAddCommandsAndWindows) {
    host::RegisterScriptCommand("dialog", [](const host::ScriptArgs& args, std::string& expected)
                                              -> std::optional<host::ScriptAction> {
        // The text is set before the words are checked, because a refusal by nullopt has the
        // parser build its message from it. For the bare line "dialog" the words are empty, as the
        // command's own name is not among them.
        expected = "a dialog name";
        if (args.words.empty()) return std::nullopt;
        return [](host::ScriptRun&) { return true; };
    });
    // Nothing is run here, so a null window will do. The name is registered in small letters and
    // still matches DISPLAY in the script.
    host::RegisterScriptWindow("display", [] { return HWND(0); });
    std::string error;
    EXPECT_TRUE(host::ParseScript("dialog display click 1\nscreenshot DISPLAY d.png\n", "x", error)) << error;
    EXPECT_FALSE(host::ParseScript("dialog\n", "x", error));
    EXPECT_EQ(error, "x:1: dialog: expected a dialog name, got \"dialog\"");
}

// The three bytes are the UTF-8 byte order mark. Taken as part of the first word, they would make
// "menu" an unknown command.
TEST(ScriptParse, AByteOrderMarkBeforeTheFirstLineIsAccepted) {
    std::string error;
    auto script = host::ParseScript("\xEF\xBB\xBFmenu Run\nframes 2\n", "bom.txt", error);
    ASSERT_TRUE(script) << error;
    EXPECT_EQ(script->steps.size(), 2u);
}

// An error quotes at most 80 characters of the line, with control characters, quotes and
// bytes that are not UTF-8 escaped: no escape sequence of a hostile file reaches the terminal.
TEST(ScriptParse, ABadLineIsQuotedShortAndEscaped) {
    // The second case gives its length of 11 because the text would otherwise end at the zero
    // byte. In the third, c2 9b is valid UTF-8 but encodes a control character, so it is escaped,
    // while the é of the fourth stays and the lone ff does not. In the last, "frames " takes 7 of
    // the 80 characters, which leaves 73 for the x's before the dots.
    struct Case {
        std::string line;
        std::string quoted;
    } cases[] = {
        {"frames \x1b[2J\x07", "frames \\x1b[2J\\x07"},
        {std::string("frames 1\0 2", 11), "frames 1\\x00 2"},
        {"frames \"x\" \\ \x7f\xc2\x9b", "frames \\\"x\\\" \\\\ \\x7f\\xc2\\x9b"},
        {"frames caf\xc3\xa9 \xff", "frames caf\xc3\xa9 \\xff"},
        {"frames " + std::string(50'000'000, 'x'), "frames " + std::string(73, 'x') + "..."},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(host::ParseScript(c.line + "\n", "bad.txt", error));
        EXPECT_EQ(error.rfind("bad.txt:1: frames: expected a number of frames", 0), 0u) << error;
        // Checking the end of the message as well shows that nothing of the line follows the
        // closing quote, which matters most for the line of fifty million characters.
        EXPECT_TRUE(error.ends_with(", got \"" + c.quoted + "\"")) << error;
    }
    std::string error;
    // The name of an unknown command takes another path into the message than a quoted line, so
    // its escaping is checked separately. The comparison stops at the semicolon, before the list
    // of commands.
    EXPECT_FALSE(host::ParseScript("\x1b]0;owned\x07\n", "bad.txt", error));
    EXPECT_EQ(error.rfind("bad.txt:1: unknown command \"\\x1b]0;owned\\x07\";", 0), 0u) << error;
}
