// The layer's own command-line options; the program itself gets an empty command line.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>

namespace host {

struct ScriptProgress;  // platform/player/script.h

struct Options {
    bool help = false;
    bool version = false;
    bool headless = false;
    bool desktop = false;       // --desktop: the layer's own desktop around the windows
    bool vsync = true;
    int scale = 0;              // 0: follow the display's DPI
    std::string present;        // --present gl|surface; empty: chosen for the machine
    bool verbose = false;       // --verbose
    std::string script;         // --script FILE
    std::string record;         // --record FILE.gif
    std::string journal;        // --journal FILE
    bool keepJournal = false;   // the page keeps a journal for Share, without a file
    bool closeAfterScript = true;  // false in the page: the user carries on after a script
    bool untrustedScript = false;  // the page's shared scene: a stranger's, which saves nothing
    std::function<void(const ScriptProgress&)> scriptProgress;  // the page's replay progress
    std::optional<int> paletteSize, paletteReserved;  // --palette SIZE,RESERVED
};

// Parses argv; on a bad option returns nothing and sets error to a one-line reason.
std::optional<Options> ParseOptions(int argc, const char* const* argv, std::string& error);

// The text of --help.
std::string Usage();

}  // namespace host
