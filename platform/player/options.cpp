/*
 * Turns the command line into an Options value, or into a one-line error, and prints the help
 * text. One table of rows drives both: ParseOptions looks up each argument's row, finds its value
 * and hands it to the row's apply function, which checks and stores it, while Usage lists the same
 * rows. Once the whole line is read, ParseOptions checks the combinations of options that cannot
 * work together. The first error ends the parse, and the half-filled Options is dropped.
 */
#include "platform/player/options.h"

#include "platform/kernel/quoted_text.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <functional>
#include <string_view>
#include <vector>

namespace host {
namespace {

// The whole text must be the number: "3x" fails because parsing stops before the end, and "+3" or
// " 3" because from_chars takes neither a plus sign nor a space. A number outside lo to hi is
// already in out when this returns false, so a caller must not use out after a failure.
bool ParseInt(std::string_view text, int lo, int hi, int& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size() && out >= lo && out <= hi;
}

// Two names of one file: the same text, or one existing file under both.
bool SameFile(const std::string& a, const std::string& b) {
    // An option that was not given is an empty name and matches nothing.
    if (a.empty() || b.empty()) return false;
    // With an error code, equivalent() reports a file it cannot look up as false instead of
    // throwing.
    std::error_code ec;
    return a == b || std::filesystem::equivalent(a, b, ec);
}

// Splits at the first comma, so "256,20" gives 256 and 20, while "256,20,1" fails on the rest
// "20,1". "16,20" is refused because 20 is more than 16. Both fields are set together or not at
// all: StartPlayer reads paletteReserved whenever paletteSize is set.
bool ParsePalette(Options& o, std::string_view text) {
    auto comma = text.find(',');
    int size = 0, reserved = 0;
    if (comma == std::string_view::npos || !ParseInt(text.substr(0, comma), 0, 256, size) ||
        !ParseInt(text.substr(comma + 1), 0, 256, reserved) || reserved > size)
        return false;
    o.paletteSize = size;
    o.paletteReserved = reserved;
    return true;
}

// One row for each option. A null argument also decides the syntax: such a flag matches only its
// bare name and takes no value.
struct OptionSpec {
    const char* name;
    const char* argument;  // null for a flag
    const char* help;
    const char* expected;  // what a bad argument is told it should be; null: the argument's name
    // Applies the option; false when its argument is not acceptable.
    std::function<bool(Options&, std::string_view)> apply;
};

const std::vector<OptionSpec>& Table() {
    static const std::vector<OptionSpec> table = {
        {"--help", nullptr, "show this help and exit", nullptr,
         [](Options& o, std::string_view) { return o.help = true; }},
        {"--version", nullptr, "show the module name, description and version, and exit", nullptr,
         [](Options& o, std::string_view) { return o.version = true; }},
        {"--headless", nullptr, "run without a display (for scripts, pictures and recordings)", nullptr,
         [](Options& o, std::string_view) { return o.headless = true; }},
        {"--desktop", nullptr, "with --headless: draw the frames and captions on a desktop of its own", nullptr,
         [](Options& o, std::string_view) { return o.desktop = true; }},
        {"--script", "FILE", "replay the user actions in FILE, then close the window", nullptr,
         [](Options& o, std::string_view v) { o.script = v; return !v.empty(); }},
        {"--record", "FILE.gif", "record every frame of the main window into an animated GIF", nullptr,
         [](Options& o, std::string_view v) { o.record = v; return !v.empty(); }},
        {"--journal", "FILE", "write every user action of the run to FILE, as a script that replays it", nullptr,
         [](Options& o, std::string_view v) { o.journal = v; return !v.empty(); }},
        {"--no-vsync", nullptr, "do not wait for the display's refresh: animate flat out", nullptr,
         [](Options& o, std::string_view) { o.vsync = false; return true; }},
        {"--scale", "N", "show every window N times larger (1 to 8; default: from the DPI)",
         "a whole number from 1 to 8",
         [](Options& o, std::string_view v) { return ParseInt(v, 1, 8, o.scale); }},
        {"--present", "gl|surface",
         "show windows through OpenGL or the window surface (default: surface where OpenGL is software)",
         "gl or surface", [](Options& o, std::string_view v) { o.present = v; return v == "gl" || v == "surface"; }},
        {"--verbose", nullptr, "say on stderr how windows are shown, and why", nullptr,
         [](Options& o, std::string_view) { return o.verbose = true; }},
        {"--palette", "SIZE,RESERVED",
         "emulate a display palette of SIZE entries with RESERVED system colours (default 256,20)",
         "SIZE,RESERVED: two whole numbers with RESERVED no larger than SIZE, SIZE at most 256", ParsePalette},
    };
    return table;
}

}  // namespace

std::optional<Options> ParseOptions(int argc, const char* const* argv, std::string& error) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i], value;
        const OptionSpec* spec = nullptr;
        for (const OptionSpec& s : Table()) {
            std::string_view name = s.name;
            // The "=" must follow the name directly, so "--scripted" is not taken for --script,
            // and "--headless=1" is an unknown option because a flag takes no value.
            if (arg == name || (s.argument && arg.starts_with(name) && arg.size() > name.size() &&
                                arg[name.size()] == '=')) {
                spec = &s;
                // For "--scale=2" the name has 7 characters, so the value starts at index 8. A
                // bare name leaves the value empty.
                if (arg.size() > name.size()) value = arg.substr(name.size() + 1);
                break;
            }
        }
        if (!spec) {
            error = "unknown option " + kernel::Quoted(arg);
            return std::nullopt;
        }
        if (spec->argument && value.empty()) {
            // The next argument is used up as the value, even if it begins with dashes.
            // "--script=" does not reach for it and is told that it needs FILE.
            if (arg.find('=') == std::string_view::npos && i + 1 < argc) value = argv[++i];
            if (value.empty()) {
                error = std::string(spec->name) + " needs " + spec->argument;
                return std::nullopt;
            }
        }
        if (!spec->apply(options, value)) {
            error = "bad value " + kernel::Quoted(value) + " for " + spec->name + " (expected " +
                    (spec->expected ? spec->expected : spec->argument) + ")";
            return std::nullopt;
        }
    }
    // Checked after the loop, so the order of the options does not matter. --help and --version
    // are let through without a script.
    if (options.headless && options.script.empty() && !options.help && !options.version) {
        error = "--headless needs --script FILE: without a display nothing else can drive the program";
        return std::nullopt;
    }
    // The finished journal replaces the file it names, which would destroy the script or the
    // recording.
    if (!options.journal.empty() && (SameFile(options.journal, options.script) || SameFile(options.journal, options.record))) {
        error = "--journal " + options.journal + " names the " +
                (SameFile(options.journal, options.script) ? "script" : "recording") +
                " as well; the journal needs a file of its own";
        return std::nullopt;
    }
    if (options.desktop && !options.headless) {
        error = "--desktop goes with --headless: on a real display the window manager draws the frames";
        return std::nullopt;
    }
    return options;
}

std::string Usage() {
    std::string text =
        "Usage: quorvex [OPTION]...\n"
        "Zelph for Windows: a wave-simulation toy. Choose Run in the menu to start.\n\n"
        "Options:\n";
    for (const OptionSpec& s : Table()) {
        std::string left = std::string("  ") + s.name + (s.argument ? std::string(" ") + s.argument : "");
        // Pads the left column to 28 characters, or to two spaces past a longer entry: "  --help"
        // has 8 and gets 20 spaces.
        left.resize(std::max<std::size_t>(left.size() + 2, 28), ' ');
        text += left + s.help + "\n";
    }
    text +=
        "\nKeys of the player itself (never seen by the program):\n"
        "  F12                       save a PNG of the main window in the pictures folder\n"
        "  Pause                     stop and resume the animation; Shift+Pause runs one frame\n"
        "\nA recording keeps the size the main window had when it started: frames of a window\n"
        "resized later are cut off, or padded with black, to that size. A run that no display\n"
        "paces (--headless, --no-vsync) records every frame, each shown for 2/100 s.\n";
    return text;
}

}  // namespace host
