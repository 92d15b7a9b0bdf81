// The help file format: the real quorvex.hlp, the structure the viewer gets, and the
// messages for broken files.
#include "platform/help/help_file.h"

#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <set>
#include <sstream>

namespace {

// Parsing is tested on the copy in the source tree; the copy in the build directory is only
// compared with it.
const std::string kSourceHelp = std::string(ZELPH_SOURCE_DIR) + "/resources/quorvex.hlp";
const std::string kInstalledHelp = std::string(ZELPH_BINARY_DIR) + "/quorvex.hlp";

// Binary mode keeps carriage returns and other bytes as they are stored. A file that cannot be
// opened gives an empty string rather than an error.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Runs are joined with nothing between them, even across paragraphs, so a phrase is found although
// a link splits it into several runs.
std::string PlainText(const HelpTopic& topic) {
    std::string text;
    for (const HelpParagraph& p : topic.paragraphs)
        for (const HelpRun& run : p.runs) text += run.text;
    return text;
}

// What every parsed file promises the viewer.
void ExpectWellFormed(const HelpFile& file) {
    // A failed ASSERT leaves only this helper: the calling test, or the next round of its loop,
    // still runs. The two checks here let callers index topics with indexTopic.
    ASSERT_FALSE(file.topics.empty());
    ASSERT_LT(file.indexTopic, file.topics.size());
    for (const HelpTopic& topic : file.topics) {
        EXPECT_FALSE(topic.title.empty()) << topic.id;
        for (const HelpParagraph& p : topic.paragraphs) {
            // The front() and back() calls that follow need at least one run.
            ASSERT_FALSE(p.runs.empty()) << topic.id;
            EXPECT_NE(p.runs.front().text.front(), ' ') << topic.id;
            EXPECT_NE(p.runs.back().text.back(), ' ') << topic.id;
            for (const HelpRun& run : p.runs) {
                EXPECT_FALSE(run.text.empty()) << topic.id;
                // White space is already collapsed inside a run. A plain run may still end with a
                // space where a link follows, as "One line and " does before "the second", but a
                // link's own text has no space at either end, so the clickable part is just the
                // words.
                EXPECT_EQ(run.text.find("  "), std::string::npos) << topic.id << ": " << run.text;
                if (run.isLink()) {
                    EXPECT_TRUE(file.FindTopic(run.target).has_value()) << run.target;
                    EXPECT_NE(run.text.front(), ' ');
                    EXPECT_NE(run.text.back(), ' ');
                }
            }
        }
    }
}

}  // namespace

TEST(HelpFile, TheProgramsHelpParsesAndItsIndexLeadsEverywhere) {
    std::string error;
    const auto file = LoadHelpFile(kSourceHelp, error);
    ASSERT_TRUE(file) << error;
    ExpectWellFormed(*file);
    const HelpTopic& index = file->topics[file->indexTopic];
    EXPECT_EQ(index.title, "Zelph Help");
    // Only links that stand on the index page itself count; a topic reached through another topic
    // is still reported as not listed.
    std::set<std::string> linked;
    for (const HelpParagraph& p : index.paragraphs)
        for (const HelpRun& run : p.runs)
            if (run.isLink()) linked.insert(run.target);
    // A topic "page-ID" is the page's own version of topic ID, shown in its place there.
    for (const HelpTopic& topic : file->topics) {
        // The addresses can be compared because index refers to an element of this same vector.
        if (&topic == &index) continue;
        if (topic.id.starts_with("page-")) {
            // Cutting the five characters of "page-" leaves the id of the topic it replaces:
            // "page-view" needs a topic "view". Such a topic does not have to be linked from the
            // index.
            EXPECT_TRUE(file->FindTopic(topic.id.substr(5))) << topic.id << " stands for no topic";
        } else {
            EXPECT_TRUE(linked.count(topic.id)) << "the index does not list " << topic.id;
        }
    }
}

TEST(HelpFile, TheProgramsHelpCoversItsCommandsModelsModesAndMouse) {
    std::string error;
    const auto file = LoadHelpFile(kSourceHelp, error);
    ASSERT_TRUE(file) << error;
    struct Subject {
        const char* topic;
        const char* phrase;
    };
    const Subject subjects[] = {
        {"menu", "Run"},          {"menu", "Display"},      {"menu", "Options"},
        {"menu", "Physics"},      {"menu", "About"},        {"menu", "Help"},
        {"options", "Tolvane"},   {"options", "Original"},  {"tolvane", "pinned"},
        {"tolvane", "damp"},      {"original", "average"},  {"modes", "Mono"},
        {"modes", "red and blue glasses"}, {"modes", "Lighting"}, {"display", "Defaults"},
        {"display", "perspective"}, {"physics", "Spring Constant"}, {"physics", "Damp Factor"},
        {"view", "left mouse button"}, {"view", "right mouse button"}, {"view", "middle mouse button"},
        {"view", "space bar"},    {"view", "even when the pointer has left"}, {"waves", "Damping"},
        {"player", "Shift+Pause"}, {"player", "F12"}, {"player", "pictures folder"},
        {"player", "--record"},   {"player", "keeps the size"}, {"player", "--script"}, {"player", "--scale"},
    };
    for (const Subject& s : subjects) {
        // FindTopic gives a position in topics, not the topic itself, and holds no value for an
        // unknown id, so it is asserted before it is used.
        const auto at = file->FindTopic(s.topic);
        ASSERT_TRUE(at) << s.topic;
        EXPECT_NE(PlainText(file->topics[*at]).find(s.phrase), std::string::npos) << s.topic << ": " << s.phrase;
    }
}

TEST(HelpFile, IsCopiedBesideTheExecutable) {
    // An edit to the source file that has not been copied again makes the two differ.
    EXPECT_EQ(ReadFile(kInstalledHelp), ReadFile(kSourceHelp));
}

TEST(HelpFile, ParagraphsBulletsLinksAndEscapesBecomeRuns) {
    // The input mixes what an editor may leave behind: a byte order mark, both kinds of line
    // ending, tabs, repeated spaces and a last line without a newline. A blank line or a new
    // bullet ends a paragraph; a comment line does not, so "A bullet" and "continued" are joined
    // by one space.
    const std::string text =
        "\xEF\xBB\xBFZELPH HELP 1\r\n"
        "# a comment before the first topic\n"
        "\n"
        ".topic first   The   first\ttopic  \n"
        "One  line\r\n"
        "   and [the  second|second] one.\n"
        "\n"
        "- A bullet\n"
        "# a comment inside a paragraph\n"
        "  continued [x|first][y|second]\n"
        "- \\[not a link\\] \\\\ \\|\n"
        "\\.dot and [ spaced |second]\n"
        ".topic second Second\n"
        ".index\n"
        "Last.";
    std::string error;
    const auto file = ParseHelpFile(text, error);
    ASSERT_TRUE(file) << error;
    ExpectWellFormed(*file);
    ASSERT_EQ(file->topics.size(), 2u);
    // The mark belongs to the topic it stands in, here the second, at position 1. Being first in
    // the file does not make a topic the index.
    EXPECT_EQ(file->indexTopic, 1u);
    EXPECT_EQ(file->FindTopic("second"), 1u);
    EXPECT_FALSE(file->FindTopic("third"));
    const HelpTopic& first = file->topics[0];
    EXPECT_EQ(first.id, "first");
    EXPECT_EQ(first.title, "The first topic");
    using Kind = HelpParagraph::Kind;
    // An empty target stands for plain text.
    struct Run {
        std::string text, target;
    };
    struct Paragraph {
        Kind kind;
        std::vector<Run> runs;
    };
    // Links that touch, as x and y do, give two runs with no empty run between them. The escaped
    // dot keeps its line from being read as a directive, so ".dot and " carries on the last
    // bullet. The spaces inside "[ spaced |second]" are trimmed away, while the one before the
    // bracket stays with the plain run.
    const std::vector<Paragraph> expected = {
        {Kind::Text, {{"One line and ", ""}, {"the second", "second"}, {" one.", ""}}},
        {Kind::Bullet, {{"A bullet continued ", ""}, {"x", "first"}, {"y", "second"}}},
        {Kind::Bullet, {{"[not a link] \\ | .dot and ", ""}, {"spaced", "second"}}},
    };
    // The sizes are asserted first because the loops index both lists with the same numbers.
    ASSERT_EQ(first.paragraphs.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(first.paragraphs[i].kind, expected[i].kind) << i;
        ASSERT_EQ(first.paragraphs[i].runs.size(), expected[i].runs.size()) << i;
        for (size_t j = 0; j < expected[i].runs.size(); ++j) {
            EXPECT_EQ(first.paragraphs[i].runs[j].text, expected[i].runs[j].text) << i << "." << j;
            EXPECT_EQ(first.paragraphs[i].runs[j].target, expected[i].runs[j].target) << i << "." << j;
        }
    }
    EXPECT_EQ(PlainText(file->topics[1]), "Last.");
}

// The code points just outside the surrogates, and the last one, are text.
TEST(HelpFile, TheCodePointsBesideTheSurrogatesAreText) {
    // In order these are U+D7FF, U+E000, U+10FFFF and U+0080, the last being the lowest code point
    // that takes two bytes. The cases just past these limits are among the broken files below.
    for (const char* text : {"\xED\x9F\xBF", "\xEE\x80\x80", "\xF4\x8F\xBF\xBF", "\xC2\x80"}) {
        std::string error;
        EXPECT_TRUE(ParseHelpFile(std::string("ZELPH HELP 1\n.topic a A\n") + text + "\n", error)) << error;
    }
}

TEST(HelpFile, BrokenFilesNameTheLineAndWhatWasExpected) {
    const std::string head = "ZELPH HELP 1\n.topic a A\n";
    struct Case {
        std::string text;
        const char* message;
    };
    // The case with a zero byte passes its length, since a string built from the bare literal
    // would stop at that byte. A carriage return is refused only when no newline follows it. Links
    // are checked against the whole file: [b|b] passes although topic b comes later, and only
    // "nowhere" is reported. In the last case the first two lines take 24 bytes, so 1048600 is the
    // limit of 1048576 plus 24.
    const Case cases[] = {
        {"", "help file is empty"},
        {"ZELPH HELP 2\n.topic a A\n", "line 1: expected 'ZELPH HELP 1'"},
        {"{\\rtf1 not a help file}", "line 1: expected 'ZELPH HELP 1'"},
        {std::string("ZELPH HELP 1\n.topic a A\nsome\0binary", 33), "line 3: byte 0x00 is not text"},
        {"ZELPH HELP 1\n\n.topic a A\nab\xC3(\n", "line 4: bytes that are not UTF-8"},
        // Both ends of the surrogates, a letter spelt in two bytes, and past the last code point.
        {head + "\xED\xA0\x80\n", "line 3: bytes that are not UTF-8"},
        {head + "\xED\xBF\xBF\n", "line 3: bytes that are not UTF-8"},
        {head + "\xC1\x81\n", "line 3: bytes that are not UTF-8"},
        {head + "\xF4\x90\x80\x80\n", "line 3: bytes that are not UTF-8"},
        {"ZELPH HELP 1\n.topic a A\nold mac\rline\n", "line 3: byte 0x0D is not text"},
        {"ZELPH HELP 1\n# only a comment\n", "help file has no topics"},
        {"ZELPH HELP 1\nstray text\n.topic a A\n", "line 2: text before the first topic"},
        {"ZELPH HELP 1\n- stray bullet\n", "line 2: text before the first topic"},
        {head + ".topic\n", "line 3: '.topic' needs an id and a title"},
        {head + ".topic b\n", "line 3: '.topic' needs an id and a title"},
        {head + ".topic b.c Title\n", "line 3: topic id \"b.c\" may use only letters"},
        {head + "\n.topic a Again\n", "line 4: topic id \"a\" is already used by the topic on line 2"},
        {"ZELPH HELP 1\n.index\n.topic a A\n", "line 2: '.index' must come after the '.topic' line"},
        {head + ".index now\n", "line 3: '.index' takes nothing after it"},
        {head + ".index\n.topic b B\n.index\n", "line 5: a second '.index'; the topic 'a' is already marked"},
        {head + ".include other.hlp\n", "line 3: unknown directive \".include\""},
        {head + "see [b|b] and [c|nowhere]\n.topic b B\n", "line 3: link to unknown topic \"nowhere\""},
        {head + "open [link|a\n", "line 3: link \"[link|a\" is not closed with ']' on this line"},
        {head + "open [link\nmore|a]\n", "line 3: link \"[link\" is not closed"},
        {head + "[outer [inner|a]|a]\n", "line 3: '[' inside a link"},
        {head + "see [a] here\n", "line 3: link \"[a]\" has no target"},
        {head + "see [  |a]\n", "line 3: link to \"a\" has no text"},
        {head + "see [x|]\n", "line 3: link target \"\" is not a topic id"},
        {head + "see [x|a|b]\n", "line 3: link target \"a|b\" is not a topic id"},
        {head + "a ] here\n", "line 3: ']' without a '['"},
        {head + "ends with \\\n", "line 3: '\\' at the end of the line"},
        {"ZELPH HELP 1\n.topic a A\n" + std::string(kMaxHelpFileBytes, 'x'), "help file is too large: 1048600 bytes"},
    };
    for (const Case& c : cases) {
        // A fresh string for each case keeps an earlier message from satisfying a later check.
        std::string error;
        EXPECT_FALSE(ParseHelpFile(c.text, error)) << c.message;
        // The table may hold just a part of the message, such as its beginning, so it is searched
        // for and not compared whole.
        EXPECT_NE(error.find(c.message), std::string::npos) << "expected \"" << c.message << "\", got \"" << error << "\"";
    }
}

TEST(HelpFile, LoadingNamesTheFileThatFailed) {
    std::string error;
    EXPECT_FALSE(LoadHelpFile("/nonexistent/quorvex.hlp", error));
    EXPECT_NE(error.find("/nonexistent/quorvex.hlp: there is no such file"), std::string::npos) << error;
    // A directory exists but is no help file, so it gets a different message from a missing path.
    EXPECT_FALSE(LoadHelpFile(ZELPH_SOURCE_DIR, error));
    EXPECT_NE(error.find("not a regular file"), std::string::npos) << error;
}

// Damaged copies of the real file and random bytes give a sound file or an error.
TEST(HelpFile, AnyBytesGiveAFileOrAnError) {
    const std::string original = ReadFile(kSourceHelp);
    ASSERT_FALSE(original.empty());
    // The fixed seed gives the same bytes on every run, so a failing round can be repeated.
    std::mt19937 random(1234);
    // Inserted bytes come from the characters that carry meaning in the format and from pieces of
    // multi-byte characters, so that the damage often lands on syntax.
    const std::string alphabet = "[]|\\.#- \n\r\tab\x80\xC3\xA9\0";
    for (int round = 0; round < 3000; ++round) {
        std::string bytes = original;
        const int edits = 1 + int(random() % 8);
        for (int e = 0; e < edits; ++e) {
            // The position may equal the size, which suits inserting at the end and resizing, but
            // erasing and overwriting have to check for it. Adding one also keeps the divisor
            // above zero after a resize has emptied the string.
            const size_t at = random() % (bytes.size() + 1);
            switch (random() % 4) {
                case 0: bytes.insert(bytes.begin() + at, alphabet[random() % alphabet.size()]); break;
                case 1: if (at < bytes.size()) bytes.erase(at, 1 + random() % 20); break;
                case 2: if (at < bytes.size()) bytes[at] = char(random()); break;
                case 3: bytes.resize(at); break;
            }
        }
        // Every tenth round, 300 in all, drops the edited copy and tries 0 to 399 random bytes
        // instead.
        if (round % 10 == 0) {
            bytes.resize(random() % 400);
            for (char& c : bytes) c = char(random());
        }
        std::string error;
        const auto file = ParseHelpFile(bytes, error);
        // Either result is accepted, as damage may leave a valid file. What must hold is that a
        // file keeps every promise and a refusal gives a reason.
        if (file) {
            ExpectWellFormed(*file);
        } else {
            EXPECT_FALSE(error.empty());
        }
    }
}
