// Script files: read whole, split into lines, each line parsed by its command's parser
// before anything runs, so that a mistake anywhere stops the run before it starts.
#include "platform/player/script.h"

#include "platform/player/output_file.h"
#include "platform/player/script_commands.h"
#include "platform/player/script_desktop_commands.h"
#include "platform/player/script_dialog_commands.h"
#include "platform/player/script_words.h"
#include "platform/kernel/quoted_text.h"
#include "platform/observe.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

namespace host {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

std::string Lower(std::string s) {
    for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

namespace {

std::map<std::string, ScriptParser>& Commands() {
    static std::map<std::string, ScriptParser> commands = [] {
        std::map<std::string, ScriptParser> all = BuiltInScriptCommands();
        all.merge(DialogScriptCommands());
        all.merge(DesktopScriptCommands());
        return all;
    }();
    return commands;
}

std::map<std::string, std::function<HWND()>>& Windows() {
    static std::map<std::string, std::function<HWND()>> windows = {
        {"main", [] { return user::MainWindow(); }},
        {"help", [] { return help::HelpViewerWindow(); }},
    };
    return windows;
}

std::string CommandNames() {
    std::string names;
    for (const auto& [name, parser] : Commands()) names += (names.empty() ? "" : ", ") + name;
    return names;
}

// A note for a line holding a carriage return, a vertical tab or a form feed, which other
// programs may take for a space.
std::string SpacingNote(const std::string& line) {
    return line.find_first_of("\r\v\f") != std::string::npos ? "; only spaces and tabs part the words of a line" : "";
}

// Parses one line that holds a command; false with error set when it is not right.
// `shown` is the line as written, for the message ("and" included).
bool ParseLine(const std::string& text, const std::string& shown, const std::string& where, ScriptStep& step,
               std::string& error) {
    std::vector<std::string> words = Words(text);  // at least one: the line is trimmed and not empty
    const std::string& name = words.front();
    auto command = Commands().find(Lower(name));
    if (command == Commands().end()) {
        error = where + ": unknown command " + kernel::Quoted(name) + "; expected one of: " + CommandNames() +
                SpacingNote(shown);
        return false;
    }
    ScriptArgs args;
    args.words.assign(words.begin() + 1, words.end());
    args.line = AfterWords(text, 1);
    args.output = &step.output;
    args.waits = &step.waits;
    std::string expected;
    std::optional<ScriptAction> action = command->second(args, expected);
    if (!action) {
        error = where + ": " + command->first + ": expected " + expected + ", got " + kernel::Quoted(shown) +
                SpacingNote(shown);
        return false;
    }
    step.action = std::move(*action);
    return true;
}

}  // namespace

void RegisterScriptCommand(const std::string& name, ScriptParser parser) { Commands()[Lower(name)] = std::move(parser); }

void RegisterScriptWindow(const std::string& name, std::function<HWND()> find) {
    Windows()[Lower(name)] = std::move(find);
}

std::optional<std::function<HWND()>> FindScriptWindow(const std::string& name) {
    auto it = Windows().find(Lower(name));
    if (it == Windows().end()) return FindScriptDialog(name);
    return it->second;
}

HWND FindNamedWindow(const std::string& name) {
    if (auto find = FindScriptWindow(name)) return (*find)();
    for (HWND h : user::TopLevelWindows())
        if (user::Window* w = user::Find(h); w && w->visible && kernel::SameTextIgnoringCase(w->text, name)) return h;
    return 0;
}

std::string NameOfWindow(HWND hwnd) {
    if (hwnd == user::MainWindow()) return "";
    if (hwnd && hwnd == help::HelpViewerWindow()) return "help";
    user::Window* w = user::Find(hwnd);
    return w ? w->text : "";
}

std::optional<Script> ParseScript(const std::string& text, const std::string& path, std::string& error) {
    Script script;
    script.path = path;
    // A byte-order mark, as some editors put before UTF-8 text, is no part of the first line.
    std::istringstream in(text.starts_with(kByteOrderMark) ? text.substr(kByteOrderMark.size()) : text);
    int number = 0;
    for (std::string line; std::getline(in, line);) {
        ++number;
        // A carriage return before the line's end is the end of a line written on Windows.
        if (line.ends_with('\r')) line.pop_back();
        line = Trimmed(line);
        if (line.empty() || line[0] == '#') continue;
        ScriptStep step;
        step.line = number;
        std::string shown = line;
        // "and COMMAND" sends the command's input in the same poll as the line before's.
        size_t firstEnd = line.find_first_of(kWordSpace);
        if (firstEnd != std::string::npos && Lower(line.substr(0, firstEnd)) == "and") {
            if (script.steps.empty()) {
                error = ScriptPlace(path, number) + ": and: expected a line before it, whose input this line's goes with";
                return std::nullopt;
            }
            step.joins = true;
            line = AfterWords(line, 1);
        }
        if (!ParseLine(line, shown, ScriptPlace(path, number), step, error)) return std::nullopt;
        script.steps.push_back(std::move(step));
    }
    return script;
}

std::string ScriptPlace(const std::string& path, int line) {
    return kernel::Escaped(path, kernel::kQuotedPathLength) + ":" + std::to_string(line);
}

std::optional<Script> LoadScript(const std::string& path, std::string& error) {
    const std::string shown = kernel::Escaped(path, kernel::kQuotedPathLength);
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) {
        error = shown + ": cannot read the script file: there is no such file; check the path";
        return std::nullopt;
    }
    if (!std::filesystem::is_regular_file(path, ec)) {
        error = shown + ": cannot read the script file: it is not a regular file (a directory or a device); "
                       "name a text file of actions";
        return std::nullopt;
    }
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        error = shown + ": cannot read the script file: " + std::strerror(errno);
        return std::nullopt;
    }
    // Read in pieces, no further than one byte past the limit, so that a longer file is
    // told from one just at it, and a short script takes no more memory than it needs.
    std::string text;
    text.reserve(size_t(std::min<uintmax_t>(std::filesystem::file_size(path, ec), kMaxScriptBytes)) + 1);
    char piece[64 * 1024];
    while (text.size() <= kMaxScriptBytes && file.read(piece, sizeof piece).gcount() > 0)
        text.append(piece, size_t(file.gcount()));
    if (file.bad()) {
        error = shown + ": cannot read the script file: " + std::strerror(errno);
        return std::nullopt;
    }
    if (text.size() > kMaxScriptBytes) {
        error = shown + ": the script file is larger than " + std::to_string(kMaxScriptBytes >> 20) +
                " MiB; a script or a journal is never that long";
        return std::nullopt;
    }
    ProtectInputFile(path);
    return ParseScript(text, path, error);
}

}  // namespace host
