// The help file's places and the topics that stand in for a file that cannot be shown.
#include "platform/help/help_source.h"

#include "platform/kernel/quoted_text.h"

#include <algorithm>
#include <system_error>

#ifndef ZELPH_DATA_DIR
#error "ZELPH_DATA_DIR names the installed data directory of the help file"
#endif

namespace help {
namespace {

namespace fs = std::filesystem;

// The text goes in as one plain run without being parsed, so brackets or backslashes in a file
// name are shown as they are.
HelpParagraph Paragraph(std::string text, HelpParagraph::Kind kind = HelpParagraph::Kind::Text) {
    HelpParagraph p;
    p.kind = kind;
    p.runs.push_back({std::move(text), ""});
    return p;
}

// Builds a document with one topic. The default indexTopic of 0 points at it, so it can be shown
// like a parsed file. Its source is the name asked for, not a path.
HelpDocument Explanation(std::string_view name, std::string title, std::vector<HelpParagraph> paragraphs) {
    HelpDocument doc;
    doc.source = std::string(name);
    HelpTopic topic;
    topic.id = "error";
    topic.title = std::move(title);
    topic.paragraphs = std::move(paragraphs);
    doc.file.topics.push_back(std::move(topic));
    return doc;
}

HelpDocument Refused(std::string_view name) {
    if (name.empty())
        return Explanation(name, "No help file named", {Paragraph("The program asked for help without naming a help file.")});
    return Explanation(name, "Help file name refused",
                       {Paragraph("The help file name " + kernel::Quoted(name) + " was refused: a help file is named by "
                                  "its file name alone, without a directory.")});
}

// Lists the places in the order they were searched, one bullet each.
HelpDocument NotFound(std::string_view name, const std::vector<fs::path>& places) {
    std::vector<HelpParagraph> paragraphs{
        Paragraph("The help file " + kernel::Quoted(name) + " was not found. It was looked for in these places:")};
    for (const fs::path& place : places) paragraphs.push_back(Paragraph(kernel::Escaped(place.string(), kernel::kQuotedPathLength), HelpParagraph::Kind::Bullet));
    return Explanation(name, "Help file not found", std::move(paragraphs));
}

// The reader's errors start with the path, which the first paragraph already names.
HelpDocument Unreadable(std::string_view name, const fs::path& path, std::string error) {
    // Must be escaped with the same length limit as in LoadHelpFile, or the prefix would not
    // match. Errors that begin otherwise, such as "cannot open the help file", are kept whole.
    const std::string shown = kernel::Escaped(path.string(), kernel::kQuotedPathLength);
    std::string prefix = shown + ": ";
    if (error.starts_with(prefix)) error.erase(0, prefix.size());
    return Explanation(name, "Help file cannot be shown",
                       {Paragraph("The help file " + shown + " cannot be shown:"), Paragraph(error)});
}

}  // namespace

// Both kinds of slash are refused, so joining the name to a search place cannot lead out of that
// directory by its spelling.
bool IsPlainFileName(std::string_view name) {
    return !name.empty() && name != "." && name != ".." && name.find_first_of("/\\") == std::string_view::npos;
}

// The order is the priority. For a program at /opt/x/bin/viewer the list starts with /opt/x/bin
// and /opt/x/share/quorvex, then come the installed data directory and the current one. A repeated
// path is listed once, compared by spelling.
std::vector<fs::path> HelpSearchPlaces() {
    std::vector<fs::path> places;
    auto add = [&](const fs::path& dir) {
        if (!dir.empty() && std::find(places.begin(), places.end(), dir) == places.end()) places.push_back(dir);
    };
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) add(exe.parent_path());
    // An installation moved to another prefix keeps its data beside its bin/.
    if (!ec) add((exe.parent_path().parent_path() / "share" / "quorvex").lexically_normal());
    add(fs::path(ZELPH_DATA_DIR));
    fs::path here = fs::current_path(ec);
    if (!ec) add(here);
    return places;
}

// Gives a document in every case, either the file or a topic explaining why not. The first place
// that has the name decides: if that file cannot be read, later places are not tried.
HelpDocument OpenHelpDocument(std::string_view name) {
    if (!IsPlainFileName(name)) return Refused(name);
    std::vector<fs::path> places = HelpSearchPlaces();
    for (const fs::path& place : places) {
        fs::path path = place / name;
        std::error_code ec;
        // An error while looking counts as not being there, and the search goes on.
        if (!fs::exists(path, ec)) continue;
        std::string error;
        std::optional<HelpFile> file = LoadHelpFile(path.string(), error);
        if (!file) return Unreadable(name, path, error);
        return {std::move(*file), path.string(), true};
    }
    return NotFound(name, places);
}

}  // namespace help
