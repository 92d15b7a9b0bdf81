// Script files: read whole, split into lines, each line parsed by its command's parser
// before anything runs, so that a mistake anywhere stops the run before it starts.
#include "platform/host/script.h"

#include "platform/host/script_commands.h"
#include "platform/host/script_desktop_commands.h"
#include "platform/host/script_dialog_commands.h"
#include "platform/observe.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <map>
#include <sstream>

namespace host {

std::string Lower(std::string s) {
    // tolower is undefined for negative values, which a plain char above 127 can have; hence the
    // cast.
    for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

namespace {

std::string Trim(const std::string& s) {
    // Dropping "\r" lets scripts with Windows line ends parse the same way.
    size_t first = s.find_first_not_of(" \t\r");
    if (first == std::string::npos) return "";
    size_t last = s.find_last_not_of(" \t\r");
    return s.substr(first, last - first + 1);
}

std::map<std::string, ScriptParser>& Commands() {
    static std::map<std::string, ScriptParser> commands = [] {
        // merge() leaves a name that is already present alone, so on a duplicate the built-in
        // command wins over the dialog one, and that over the desktop one. Keys have to be lower
        // case, as look-ups are.
        std::map<std::string, ScriptParser> all = BuiltInScriptCommands();
        all.merge(DialogScriptCommands());
        all.merge(DesktopScriptCommands());
        return all;
    }();
    return commands;
}

std::map<std::string, std::function<HWND()>>& Windows() {
    // Only the functions are stored; the window is looked up each time one is called, so a script
    // can name a window that does not exist yet.
    static std::map<std::string, std::function<HWND()>> windows = {
        {"main", [] { return user::MainWindow(); }},
        {"help", [] { return user::help::HelpViewerWindow(); }},
    };
    return windows;
}

std::string CommandNames() {
    std::string names;
    for (const auto& [name, parser] : Commands()) names += (names.empty() ? "" : ", ") + name;
    return names;
}

// Parses one line that holds a command; false with error set when it is not right.
bool ParseLine(const std::string& text, const std::string& where, ScriptStep& step, std::string& error) {
    std::istringstream in(text);
    std::string name;
    in >> name;
    // The look-up ignores case, while the message quotes the name as it was typed.
    auto command = Commands().find(Lower(name));
    if (command == Commands().end()) {
        error = where + ": unknown command \"" + name + "\"; expected one of: " + CommandNames();
        return false;
    }
    ScriptArgs args;
    // The parser gets the arguments in two forms: for "name a  b" the words are "a" and "b", and
    // the line is "a  b" with its inner spaces kept.
    for (std::string word; in >> word;) args.words.push_back(word);
    args.line = Trim(text.substr(text.find(name) + name.size()));
    // The parser describes its syntax here, for the message used when it returns no action.
    std::string expected;
    std::optional<ScriptAction> action = command->second(args, expected);
    if (!action) {
        error = where + ": " + command->first + ": expected " + expected + ", got \"" + text + "\"";
        return false;
    }
    step.action = std::move(*action);
    return true;
}

}  // namespace

// Replaces a command of the same name, built-in ones included. Parsing does the look-up, so a
// registration affects only scripts parsed after it.
void RegisterScriptCommand(const std::string& name, ScriptParser parser) { Commands()[Lower(name)] = std::move(parser); }

void RegisterScriptWindow(const std::string& name, std::function<HWND()> find) {
    Windows()[Lower(name)] = std::move(find);
}

std::optional<std::function<HWND()>> FindScriptWindow(const std::string& name) {
    auto it = Windows().find(Lower(name));
    // Registered names come first; a dialog is searched for only when none matches.
    if (it == Windows().end()) return FindScriptDialog(name);
    return it->second;
}

std::optional<Script> ParseScript(const std::string& text, const std::string& path, std::string& error) {
    Script script;
    script.path = path;
    std::istringstream in(text);
    int number = 0;
    for (std::string line; std::getline(in, line);) {
        // Blank lines and comments count too, so that the numbers in messages match an editor's.
        ++number;
        line = Trim(line);
        if (line.empty() || line[0] == '#') continue;
        ScriptStep step;
        step.line = number;
        // The first mistake discards the steps parsed so far, so the caller never gets part of a
        // script.
        if (!ParseLine(line, path + ":" + std::to_string(number), step, error)) return std::nullopt;
        script.steps.push_back(std::move(step));
    }
    return script;
}

std::optional<Script> LoadScript(const std::string& path, std::string& error) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        error = path + ": cannot read the script file; check the path and that the file is readable";
        return std::nullopt;
    }
    std::ostringstream text;
    text << file.rdbuf();
    // An empty file gives a script without steps, not an error.
    return ParseScript(text.str(), path, error);
}

}  // namespace host
