// Help files: the text format the help viewer reads, and its parser.
//
// A help file is UTF-8 text made of lines (LF or CR LF). docs/help-format.md describes
// it with an example; in short:
//
//   ZELPH HELP 1                      the first line, exactly
//   # a comment                       '#' in the first column: the line is ignored
//   .topic run The Run command        starts a topic: an id, then the title
//   .index                            makes the current topic the index (else the first)
//   Text lines make a paragraph;      consecutive lines are joined with a space,
//   a blank line ends it.             runs of blanks count as one
//   - A bullet item                   "- " starts a bullet paragraph; the lines after it,
//     continues here.                 up to a blank line or the next "- ", belong to it
//   See [the Run command|run].        a link: text, '|', the id of another topic
//   \[ \] \\ \.                       '\' makes the next character plain text
//
// Topic ids are letters, digits, '-' and '_'. A link stays on one line and cannot hold
// another. A line starting with '.' is a directive; write '\.' to start text with a dot.
// The parser takes any bytes: anything that is not such a file gives an error naming the
// line and what was expected. The texts of the parsed file are Latin-1, as the system
// font draws them: characters beyond it become a plain look-alike ('-' for a dash) or '?'.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Larger files are refused before they are parsed.
inline constexpr size_t kMaxHelpFileBytes = 1 << 20;

// A stretch of a paragraph: plain text, or the text of a link. Blanks are already
// collapsed: words are separated by single spaces, and a paragraph neither starts nor
// ends with one, so a viewer can wrap at the spaces.
struct HelpRun {
    std::string text;
    std::string target;  // id of the topic a link leads to; empty for plain text
    bool isLink() const { return !target.empty(); }
};

struct HelpParagraph {
    enum class Kind { Text, Bullet };
    Kind kind = Kind::Text;
    std::vector<HelpRun> runs;
};

struct HelpTopic {
    std::string id, title;
    std::vector<HelpParagraph> paragraphs;
};

struct HelpFile {
    std::vector<HelpTopic> topics;  // in file order; never empty
    size_t indexTopic = 0;          // the topic marked .index, else 0
    // The position of the topic with that id in topics; every link target has one.
    std::optional<size_t> FindTopic(std::string_view id) const;
};

// The parsed file, or nothing with error set to a message such as
// "line 12: link to unknown topic 'physics'".
std::optional<HelpFile> ParseHelpFile(std::string_view bytes, std::string& error);

// Reads and parses the file at path; errors name the file.
std::optional<HelpFile> LoadHelpFile(const std::string& path, std::string& error);
