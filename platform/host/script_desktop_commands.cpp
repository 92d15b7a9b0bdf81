// Script commands that act on the layer's own desktop: pointer events at desktop points
// (so that captions, frames and the z-order are used as a person uses them) and the
// picture of the composed desktop.
#include "platform/host/script_desktop_commands.h"

#include "platform/host/png_file.h"
#include "platform/observe.h"

#include <charconv>

namespace host {
namespace {

using Type = platform::InputEvent::Type;

// Upper limit on the rounds a screenshot waits for painting, so that a window that keeps asking to
// be painted cannot hold it up for ever.
constexpr int kPaintWaits = 1000;
constexpr int kDragSteps = 4;
constexpr const char* kNoDesktop = "this display has no desktop of the layer's own (run with --headless --desktop)";

std::optional<int> Coordinate(const std::string& word) {
    int value = 0;
    auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
    // The whole word has to be a number: "12px" stops early at "p" and is refused, as is a value
    // outside the signed 16-bit range.
    if (ec != std::errc() || end != word.data() + word.size() || value < -32768 || value > 32767) return std::nullopt;
    return value;
}

desktop::Desktop& DesktopOf(ScriptRun& run) {
    desktop::Desktop* d = platform::CurrentBackend().desktop();
    if (!d) run.fail(kNoDesktop);
    return *d;
}

// Sends one event to the desktop with the modifiers the run holds at that moment, not those from
// when the line was parsed.
void Pointer(ScriptRun& run, Type type, int x, int y, int button) {
    platform::InputEvent e;
    e.type = type;
    e.x = x;
    e.y = y;
    e.button = button;
    e.mods = run.mods;
    DesktopOf(run).input(e, *run.out);
}

std::optional<int> Button(const std::string& name) {
    if (name == "left") return 1;
    if (name == "middle") return 2;
    if (name == "right") return 3;
    return std::nullopt;
}

std::optional<ScriptAction> ParseMouse(const std::vector<std::string>& w) {
    // The words still include "mouse" at index 0, so a move has 4 words and a press or release 5.
    if (w.size() == 4 && w[1] == "move") {
        auto x = Coordinate(w[2]), y = Coordinate(w[3]);
        if (!x || !y) return std::nullopt;
        // The values are copied into the action, because the words are gone by the time it runs.
        return [x = *x, y = *y](ScriptRun& run) {
            Pointer(run, Type::MouseMove, x, y, 0);
            return true;
        };
    }
    if (w.size() != 5 || (w[1] != "down" && w[1] != "up")) return std::nullopt;
    auto button = Button(w[2]);
    auto x = Coordinate(w[3]), y = Coordinate(w[4]);
    if (!button || !x || !y) return std::nullopt;
    Type type = w[1] == "down" ? Type::ButtonDown : Type::ButtonUp;
    return [type, b = *button, x = *x, y = *y](ScriptRun& run) {
        Pointer(run, type, x, y, b);
        return true;
    };
}

std::optional<ScriptAction> ParseDrag(const std::vector<std::string>& w) {
    if (w.size() != 5) return std::nullopt;
    // All four numbers are checked while parsing, so a bad one stops the script before any event
    // is sent.
    std::optional<int> c[4];
    for (int i = 0; i < 4; ++i)
        if (!(c[i] = Coordinate(w[i + 1]))) return std::nullopt;
    return [x1 = *c[0], y1 = *c[1], x2 = *c[2], y2 = *c[3]](ScriptRun& run) {
        // The pointer arrives before the button goes down, as it would with a real mouse.
        Pointer(run, Type::MouseMove, x1, y1, 0);
        Pointer(run, Type::ButtonDown, x1, y1, 1);
        // Multiplying before dividing makes the last move land exactly on the end point: from 10
        // to 30 the steps are 15, 20, 25 and 30, and from 0 to 3 they are 0, 1, 2 and 3.
        for (int i = 1; i <= kDragSteps; ++i)
            Pointer(run, Type::MouseMove, x1 + (x2 - x1) * i / kDragSteps, y1 + (y2 - y1) * i / kDragSteps, 0);
        Pointer(run, Type::ButtonUp, x2, y2, 1);
        return true;
    };
}

std::optional<ScriptAction> ParseDesktop(const ScriptArgs& args, std::string& expected) {
    // Set before any check, so that every refusal below has its explanation.
    expected = "\"desktop mouse down|up left|middle|right X Y\", \"desktop mouse move X Y\" or "
               "\"desktop drag X1 Y1 X2 Y2\" (desktop coordinates)";
    if (args.words.empty()) return std::nullopt;
    if (args.words[0] == "mouse") return ParseMouse(args.words);
    if (args.words[0] == "drag") return ParseDrag(args.words);
    return std::nullopt;
}

}  // namespace

std::map<std::string, ScriptParser> DesktopScriptCommands() { return {{"desktop", ParseDesktop}}; }

// The file name is copied into the action; the picture is composed when the action runs, not when
// it is made.
ScriptAction DesktopScreenshot(const std::string& file) {
    return [file](ScriptRun& run) {
        // Windows still waiting to be painted are painted (and presented) first.
        if (run.stage < kPaintWaits && user::NextToPaint(0)) {
            // Returning false leaves the step unfinished, with stage counting the rounds. After
            // 1000 of them the picture is taken even if a window still waits to be painted.
            ++run.stage;
            return false;
        }
        std::string error;
        if (!WritePng(DesktopOf(run).compose(), file, error)) run.fail(error);
        return true;
    };
}

}  // namespace host
