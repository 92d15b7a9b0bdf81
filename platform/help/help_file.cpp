/*
 * Turns the bytes of a help file into topics, paragraphs and runs, or into one error message. The
 * whole input is first checked as UTF-8 and converted to Latin-1, so the later steps can treat a
 * byte as a character. It is then cut into lines, each of which is a directive or text for the
 * open paragraph, where blanks are collapsed as the runs are built. Link targets are checked only
 * after the last line, because a link may name a topic further down. Parsing stops at the first
 * error, and loading from disk adds the path to what the parser reports.
 */
#include "platform/help/help_file.h"

#include "platform/kernel/quoted_text.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <unordered_map>

namespace {

constexpr std::string_view kHeader = "ZELPH HELP 1";
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

std::string LineError(size_t line, const std::string& what) {
    return "line " + std::to_string(line) + ": " + what;
}

// CR is not a blank here, so a CR before LF has to be removed before a line is tested for being
// empty.
bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// The result is a view into the argument and lives only as long as the text behind it.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
    return s;
}

// Words separated by single spaces.
std::string Collapse(std::string_view s) {
    std::string out;
    // A gap is written only when another character follows, so "The   Run" becomes "The Run".
    bool gap = false;
    for (char c : Trim(s)) {
        if (IsBlank(c)) {
            gap = true;
            continue;
        }
        if (gap) out += ' ';
        gap = false;
        out += c;
    }
    return out;
}

bool IsIdChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
}

// Refusing the empty id matters beyond spelling: a run with an empty target counts as plain text,
// so such a link would silently stop being one.
bool IsId(std::string_view id) {
    if (id.empty()) return false;
    for (char c : id)
        if (!IsIdChar(c)) return false;
    return true;
}

// The whole input must be UTF-8 text without control characters other than tab, and
// CR only before LF.
bool CheckText(std::string_view bytes, std::string& error) {
    // Lines are counted at LF, as the parser splits them, so errors from both stages use the same
    // numbers.
    size_t line = 1;
    for (size_t i = 0; i < bytes.size();) {
        const unsigned char c = static_cast<unsigned char>(bytes[i]);
        if (c == '\n') {
            ++line;
            ++i;
            continue;
        }
        // A CR without LF after it falls through to the control character test and is reported as
        // 0x0D.
        if (c == '\t' || (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')) {
            ++i;
            continue;
        }
        if (c < 0x20 || c == 0x7F) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "0x%02X", c);
            error = LineError(line, std::string("byte ") + hex + " is not text; a help file is UTF-8 text");
            return false;
        }
        if (c < 0x80) {
            ++i;
            continue;
        }
        // The length stays 0 for a byte that cannot start a character, which makes it invalid
        // below. smallest is the lowest code that needs this many bytes; it catches overlong forms
        // such as C0 AF, which decodes to 0x2F, below 0x80.
        size_t length = 0;
        uint32_t smallest = 0;
        if ((c & 0xE0) == 0xC0) length = 2, smallest = 0x80;
        else if ((c & 0xF0) == 0xE0) length = 3, smallest = 0x800;
        else if ((c & 0xF8) == 0xF0) length = 4, smallest = 0x10000;
        // The sequence must fit in the input before the loop reads its other bytes.
        bool valid = length != 0 && i + length <= bytes.size();
        // The shift leaves just the payload bits of the first byte: 0x1F, 0x0F or 0x07 for lengths
        // 2, 3 and 4. E2 80 93 starts as 2, becomes 0x80, then 0x2013.
        uint32_t code = c & (0x7F >> length);
        for (size_t k = 1; valid && k < length; ++k) {
            const unsigned char next = static_cast<unsigned char>(bytes[i + k]);
            valid = (next & 0xC0) == 0x80;
            code = code << 6 | (next & 0x3F);
        }
        // Besides broken and overlong sequences, this refuses surrogates and codes past the end of
        // Unicode.
        if (!valid || code < smallest || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
            error = LineError(line, "bytes that are not UTF-8 text; a help file is UTF-8 text");
            return false;
        }
        i += length;
    }
    return true;
}

// The system font draws Latin-1: checked UTF-8 text becomes Latin-1, the common
// typographic characters beyond it their plain look-alikes, anything else '?'.
std::string ToLatin1(std::string_view utf8) {
    // The table is asked before the Latin-1 range. That matters for 0x00A0, which Latin-1 has too:
    // as a plain space it collapses and separates words like any other blank.
    static const std::pair<uint32_t, const char*> kLookAlikes[] = {
        {0x2010, "-"},  {0x2011, "-"},  {0x2012, "-"},  {0x2013, "-"},   {0x2014, "-"},
        {0x2018, "'"},  {0x2019, "'"},  {0x201C, "\""}, {0x201D, "\""}, {0x2022, "\xB7"},
        {0x2026, "..."}, {0x2212, "-"}, {0x00A0, " "},
    };
    std::string out;
    // No replacement is longer than the UTF-8 it stands for, even "..." replaces three bytes, so
    // the input size is enough.
    out.reserve(utf8.size());
    for (size_t i = 0; i < utf8.size();) {
        const unsigned char c = static_cast<unsigned char>(utf8[i]);
        // Bare thresholds are enough to find the length because CheckText has already refused
        // stray continuation bytes and impossible first bytes. Call this on checked text only.
        size_t length = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        uint32_t code = length == 1 ? c : c & (0x7F >> length);
        for (size_t k = 1; k < length && i + k < utf8.size(); ++k) code = code << 6 | (utf8[i + k] & 0x3F);
        i += length;
        const char* alike = nullptr;
        for (const auto& [from, to] : kLookAlikes)
            if (from == code) alike = to;
        if (alike) out += alike;
        else out += code <= 0xFF ? char(code) : '?';
    }
    return out;
}

// Adds text to a paragraph, collapsing blanks across lines and runs. The space between a
// link and its neighbours goes into the plain text beside it, never into the link.
class ParagraphWriter {
public:
    explicit ParagraphWriter(HelpParagraph& paragraph) : paragraph_(paragraph) {}

    // Appends one stretch of plain text (empty target) or one whole link label. A run is opened at
    // the first character that is not blank, so empty or blank text adds none. "See [the  Run|run]
    // now" gives the runs "See ", "the Run" and " now", the middle one a link.
    void add(std::string_view text, const std::string& target) {
        std::vector<HelpRun>& runs = paragraph_.runs;
        bool first = true;
        for (char c : text) {
            if (IsBlank(c)) {
                // Blanks before the first word of a paragraph are dropped. Later ones are only
                // remembered until a character follows, so a paragraph cannot end with a space.
                if (!runs.empty()) pendingSpace_ = true;
                continue;
            }
            const bool afterText = !runs.empty() && !runs.back().isLink();
            if (pendingSpace_) {
                // The space joins the last run if we are already inside this link's label, or if
                // that run is plain text. Otherwise the last run is an earlier link, and the space
                // gets a plain run of its own.
                if ((!target.empty() && !first) || afterText) runs.back().text += ' ';
                else runs.push_back({" ", ""});
                pendingSpace_ = false;
            }
            if (first) {
                // A link always gets a new run, so two neighbouring links to the same topic stay
                // separate. Plain text continues a plain run, including one just made for the
                // space.
                if (!target.empty()) runs.push_back({"", target});
                else if (runs.empty() || runs.back().isLink()) runs.push_back({"", ""});
                first = false;
            }
            runs.back().text += c;
        }
    }
    // The end of a line is a blank between words.
    void endLine() {
        if (!paragraph_.runs.empty()) pendingSpace_ = true;
    }

private:
    HelpParagraph& paragraph_;
    // Kept between calls, since the blank may end one stretch of text and the next word begin
    // another.
    bool pendingSpace_ = false;
};

struct LinkUse {
    size_t line;
    std::string target;
};

// Holds the state of a single parse. Nothing is reset at the start and the result is moved out at
// the end, so each file needs a new Parser.
class Parser {
public:
    std::optional<HelpFile> parse(std::string_view bytes, std::string& error);

private:
    // These three return false with error set, and the parse then ends at once.
    bool line(std::string_view text, std::string& error);
    bool directive(std::string_view text, std::string& error);
    bool inlineText(std::string_view text, std::string& error);
    void endParagraph();

    HelpFile file_;
    size_t lineNo_ = 0;
    // Maps each topic id to the line of its '.topic', both to report duplicates and to check link
    // targets at the end.
    std::unordered_map<std::string, size_t> idLines_;
    size_t indexLine_ = 0;  // 0: no topic marked yet
    std::vector<LinkUse> links_;
    // paragraph_ and writer_ are set and cleared together; the writer holds a reference into the
    // paragraph.
    std::optional<HelpParagraph> paragraph_;
    std::optional<ParagraphWriter> writer_;
};

// Does nothing when no paragraph is open, and drops one without runs, such as a bullet with no
// text. It must run before a new topic is added, or the paragraph would land in that topic.
void Parser::endParagraph() {
    if (paragraph_ && !paragraph_->runs.empty()) file_.topics.back().paragraphs.push_back(std::move(*paragraph_));
    writer_.reset();
    paragraph_.reset();
}

bool Parser::directive(std::string_view text, std::string& error) {
    // find_first_of gives npos when nothing follows the name; min turns that into the end of the
    // text.
    const size_t nameEnd = std::min(text.find_first_of(" \t"), text.size());
    const std::string_view name = text.substr(0, nameEnd);
    const std::string_view rest = Trim(text.substr(nameEnd));
    if (name == ".topic") {
        const size_t idEnd = std::min(rest.find_first_of(" \t"), rest.size());
        const std::string_view id = rest.substr(0, idEnd);
        // Titles do not go through inlineText, so backslashes and brackets in them stay as
        // written.
        const std::string title = Collapse(rest.substr(idEnd));
        if (id.empty() || title.empty()) {
            error = LineError(lineNo_, "'.topic' needs an id and a title, as in '.topic run The Run command'");
            return false;
        }
        if (!IsId(id)) {
            error = LineError(lineNo_, "topic id " + kernel::Quoted(id) + " may use only letters, digits, '-' and '_'");
            return false;
        }
        // emplace leaves an existing entry alone, so on a duplicate known still holds the line of
        // the first use.
        const auto [known, added] = idLines_.emplace(std::string(id), lineNo_);
        if (!added) {
            error = LineError(lineNo_, "topic id " + kernel::Quoted(id) + " is already used by the topic on line " +
                                           std::to_string(known->second));
            return false;
        }
        file_.topics.push_back({std::string(id), title, {}});
        return true;
    }
    if (name == ".index") {
        if (file_.topics.empty()) {
            error = LineError(lineNo_, "'.index' must come after the '.topic' line of the topic it marks");
            return false;
        }
        if (!rest.empty()) {
            error = LineError(lineNo_, "'.index' takes nothing after it");
            return false;
        }
        // indexTopic cannot tell whether an index was marked, because 0 is also its default. Line
        // numbers start at 1, so indexLine_ can.
        if (indexLine_ != 0) {
            error = LineError(lineNo_, "a second '.index'; the topic '" + file_.topics[file_.indexTopic].id +
                                           "' is already marked as the index on line " + std::to_string(indexLine_));
            return false;
        }
        file_.indexTopic = file_.topics.size() - 1;
        indexLine_ = lineNo_;
        return true;
    }
    error = LineError(lineNo_, "unknown directive " + kernel::Quoted(name) +
                                   "; expected '.topic' or '.index' (write '\\.' to begin text with a dot)");
    return false;
}

// Collects unescaped text in plain and hands it to the writer before each link and at the end of
// the line, which keeps the runs in reading order.
bool Parser::inlineText(std::string_view text, std::string& error) {
    std::string plain;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\\') {
            if (++i == text.size()) {
                error = LineError(lineNo_,
                                  "'\\' at the end of the line escapes nothing; write '\\\\' for a backslash");
                return false;
            }
            // An escape only takes away a character's special meaning in the markup; an escaped
            // blank is still collapsed by the writer.
            plain += text[i];
        } else if (c == ']') {
            error = LineError(lineNo_, "']' without a '['; write '\\]' for a plain bracket");
            return false;
        } else if (c != '[') {
            plain += c;
        } else {
            writer_->add(plain, "");
            plain.clear();
            std::string label;
            size_t j = i + 1;
            // The label ends at the first '|' or ']' that is not escaped, so "\|" puts a bar into
            // it. A lone backslash at the end of the line is kept, and the link is then reported
            // as not closed.
            for (; j < text.size() && text[j] != '|' && text[j] != ']'; ++j) {
                if (text[j] == '[') {
                    error = LineError(lineNo_, "'[' inside a link; links cannot hold other links");
                    return false;
                }
                if (text[j] == '\\' && j + 1 < text.size()) ++j;
                label += text[j];
            }
            if (j == text.size()) {
                error = LineError(lineNo_, "link " + kernel::Quoted(text.substr(i)) + " is not closed with ']' on this line");
                return false;
            }
            if (text[j] == ']') {
                error = LineError(lineNo_, "link " + kernel::Quoted(text.substr(i, j + 1 - i)) +
                                               " has no target; write [text|topic-id]");
                return false;
            }
            // Escapes do not count in a target: the first ']' closes it, and IsId refuses a
            // backslash.
            const size_t close = text.find(']', j);
            if (close == std::string_view::npos) {
                error = LineError(lineNo_, "link " + kernel::Quoted(text.substr(i)) + " is not closed with ']' on this line");
                return false;
            }
            const std::string_view target = Trim(text.substr(j + 1, close - j - 1));
            if (!IsId(target)) {
                error = LineError(lineNo_, "link target " + kernel::Quoted(target) +
                                               " is not a topic id (letters, digits, '-' and '_')");
                return false;
            }
            // The writer would add no run for a blank label, and the link would vanish without an
            // error.
            if (Trim(label).empty()) {
                error = LineError(lineNo_, "link to " + kernel::Quoted(target) + " has no text");
                return false;
            }
            writer_->add(label, std::string(target));
            links_.push_back({lineNo_, std::string(target)});
            // The loop's own increment then steps past the ']'.
            i = close;
        }
    }
    writer_->add(plain, "");
    writer_->endLine();
    return true;
}

bool Parser::line(std::string_view text, std::string& error) {
    if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
    // This comes before the blank line test and leaves the paragraph open, so a comment between
    // two text lines does not split them.
    if (!text.empty() && text.front() == '#') return true;
    if (Trim(text).empty()) {
        endParagraph();
        return true;
    }
    // Only a dot in the first column counts; an indented ".topic" is ordinary text.
    if (text.front() == '.') {
        endParagraph();
        return directive(text, error);
    }
    if (file_.topics.empty()) {
        error = LineError(lineNo_, "text before the first topic; begin a topic with '.topic ID Title'");
        return false;
    }
    // A line without "- " continues whatever paragraph is open, bullet or not. Only a bullet line
    // or a new start sets the kind.
    const bool bullet = text.starts_with("- ");
    if (bullet) {
        endParagraph();
        text.remove_prefix(2);
    }
    if (!paragraph_) {
        paragraph_.emplace();
        paragraph_->kind = bullet ? HelpParagraph::Kind::Bullet : HelpParagraph::Kind::Text;
        writer_.emplace(*paragraph_);
    }
    return inlineText(text, error);
}

std::optional<HelpFile> Parser::parse(std::string_view bytes, std::string& error) {
    if (bytes.size() > kMaxHelpFileBytes) {
        error = "help file is too large: " + std::to_string(bytes.size()) + " bytes, more than the " +
                std::to_string(kMaxHelpFileBytes) + " a help file may have";
        return std::nullopt;
    }
    if (bytes.starts_with(kByteOrderMark)) bytes.remove_prefix(kByteOrderMark.size());
    // Tested after the byte order mark is removed, so a file holding just the mark is reported as
    // empty too.
    if (bytes.empty()) {
        error = "help file is empty; it must begin with the line '" + std::string(kHeader) + "'";
        return std::nullopt;
    }
    if (!CheckText(bytes, error)) return std::nullopt;
    // The views taken below point into latin1, so it must outlive the loop. The conversion keeps
    // every LF, so line numbers do not shift.
    const std::string latin1 = ToLatin1(bytes);
    bytes = latin1;

    size_t start = 0;
    // With <=, text after a final LF counts as one more, empty line. Without a final LF, end is
    // the size and start moves past it, which ends the loop.
    while (start <= bytes.size()) {
        size_t end = bytes.find('\n', start);
        if (end == std::string_view::npos) end = bytes.size();
        std::string_view text = bytes.substr(start, end - start);
        ++lineNo_;
        if (lineNo_ == 1) {
            if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
            if (Trim(text) != kHeader) {
                error = LineError(1, "expected '" + std::string(kHeader) +
                                         "', the first line of a help file, but found " + kernel::Quoted(text));
                return std::nullopt;
            }
        } else if (!line(text, error)) {
            return std::nullopt;
        }
        start = end + 1;
    }
    if (file_.topics.empty()) {
        error = "help file has no topics; add one with a line '.topic ID Title'";
        return std::nullopt;
    }
    // The last paragraph may have no blank line after it to close it.
    endParagraph();
    for (const LinkUse& link : links_)
        if (!idLines_.count(link.target)) {
            error = LineError(link.line, "link to unknown topic " + kernel::Quoted(link.target));
            return std::nullopt;
        }
    return std::move(file_);
}

}  // namespace

std::optional<size_t> HelpFile::FindTopic(std::string_view id) const {
    for (size_t i = 0; i < topics.size(); ++i)
        if (topics[i].id == id) return i;
    return std::nullopt;
}

std::optional<HelpFile> ParseHelpFile(std::string_view bytes, std::string& error) {
    return Parser().parse(bytes, error);
}

std::optional<HelpFile> LoadHelpFile(const std::string& path, std::string& error) {
    const std::string shown = kernel::Escaped(path, kernel::kQuotedPathLength);
    std::error_code ec;
    // The error_code overloads report failure without throwing. A directory ends up here with its
    // own message.
    if (!std::filesystem::is_regular_file(path, ec)) {
        error = "cannot open the help file " + shown + ": " +
                (std::filesystem::exists(path, ec) ? "it is not a regular file" : "there is no such file");
        return std::nullopt;
    }
    const uintmax_t size = std::filesystem::file_size(path, ec);
    // A failure to get the size is ignored here, because the read below is bounded and the parser
    // checks the length again.
    if (!ec && size > kMaxHelpFileBytes) {
        error = shown + ": help file is too large: " + std::to_string(size) + " bytes, more than the " +
                std::to_string(kMaxHelpFileBytes) + " a help file may have";
        return std::nullopt;
    }
    // Cleared so that the message below cannot show an error left over from an earlier call.
    errno = 0;
    std::ifstream in(path, std::ios::binary);
    std::string bytes;
    if (in) {
        // One byte over the limit is asked for, so a file that has grown since the size check
        // still comes out too large and is refused by the parser.
        bytes.resize(kMaxHelpFileBytes + 1);
        in.read(bytes.data(), std::streamsize(bytes.size()));
        bytes.resize(size_t(in.gcount()));
    }
    // A file shorter than the buffer also sets the fail state, but together with eof; that is the
    // normal case.
    if (!in && !in.eof()) {
        error = "cannot read the help file " + shown + (errno ? ": " + std::string(std::strerror(errno)) : "");
        return std::nullopt;
    }
    auto file = ParseHelpFile(bytes, error);
    if (!file) error = shown + ": " + error;
    return file;
}
