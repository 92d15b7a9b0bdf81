// Finding and reading the help file a program names: a plain file name, looked up
// beside the executable, then in the installed data directory, then in the current
// directory. Whatever goes wrong becomes a topic the viewer shows in place of the file.
#pragma once

#include "platform/help/help_file.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace help {

struct HelpDocument {
    HelpFile file;       // the file read, or one topic explaining why there is none
    std::string source;  // the path read, or the name asked for
    bool ok = false;
};

// True for a name without any directory part (no '/', no '\', not "." or "..").
bool IsPlainFileName(std::string_view name);
// The directories a help file is looked for in, in order, each once.
std::vector<std::filesystem::path> HelpSearchPlaces();
HelpDocument OpenHelpDocument(std::string_view name);

}  // namespace help
