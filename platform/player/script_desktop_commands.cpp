// Script commands that act on the layer's own desktop: pointer events at desktop points
// (so that captions, frames and the z-order are used as a person uses them) and the
// picture of the composed desktop.
#include "platform/player/script_desktop_commands.h"

#include "platform/player/png_file.h"
#include "platform/player/script_words.h"
#include "platform/observe.h"

namespace host {
namespace {

using Type = platform::InputEvent::Type;

constexpr int kPaintWaits = 1000;
constexpr int kDragSteps = 4;
constexpr const char* kNoDesktop = "this display has no desktop of the layer's own (run with --headless --desktop)";

desktop::Desktop& DesktopOf(ScriptRun& run) {
    desktop::Desktop* d = platform::CurrentBackend().desktop();
    if (!d) run.fail(kNoDesktop);
    return *d;
}

void Pointer(ScriptRun& run, Type type, int x, int y, int button, int wheel = 0, int pinch = 0) {
    platform::InputEvent e;
    e.type = type;
    e.x = x;
    e.y = y;
    e.button = button;
    e.wheel = wheel;
    e.pinch = pinch;
    e.mods = run.mods;
    run.sent = true;
    DesktopOf(run).input(e, *run.out);
}

// "mouse down|up BUTTON X Y", "mouse move X Y", "wheel NOTCHES X Y" and "pinch SHARE X Y":
// one pointer event.
std::optional<ScriptAction> ParsePointerLine(const std::vector<std::string>& w) {
    bool mouse = w[0] == "mouse";
    std::optional<PointerWords> p = ParsePointer(w, mouse ? 1 : 0);
    if (!p || p->end != w.size() || mouse == (p->type == Type::Wheel || p->type == Type::Pinch)) return std::nullopt;
    return [p = *p](ScriptRun& run) {
        Pointer(run, p.type, p.x, p.y, p.button, p.wheel, p.pinch);
        return true;
    };
}

std::optional<ScriptAction> ParseDrag(const std::vector<std::string>& w) {
    if (w.size() != 5) return std::nullopt;
    std::optional<int> c[4];
    for (int i = 0; i < 4; ++i)
        if (!(c[i] = Coordinate(w[i + 1]))) return std::nullopt;
    return [x1 = *c[0], y1 = *c[1], x2 = *c[2], y2 = *c[3]](ScriptRun& run) {
        Pointer(run, Type::MouseMove, x1, y1, 0);
        Pointer(run, Type::ButtonDown, x1, y1, 1);
        for (int i = 1; i <= kDragSteps; ++i)
            Pointer(run, Type::MouseMove, x1 + (x2 - x1) * i / kDragSteps, y1 + (y2 - y1) * i / kDragSteps, 0);
        Pointer(run, Type::ButtonUp, x2, y2, 1);
        return true;
    };
}

// A key given to the desktop, which hands it to its active window.
std::optional<ScriptAction> ParseKey(const std::vector<std::string>& w) {
    if (w.size() != 3 || (w[1] != "down" && w[1] != "up" && w[1] != "repeat")) return std::nullopt;
    auto vk = KeyNamed(Lower(w[2]));
    if (!vk) return std::nullopt;
    return [type = w[1] == "up" ? Type::KeyUp : Type::KeyDown, repeat = w[1] == "repeat", vk = *vk](ScriptRun& run) {
        if (type == Type::KeyDown) run.mods |= ModifierBit(vk);
        else run.mods &= ~ModifierBit(vk);
        platform::InputEvent e;
        e.type = type;
        e.vk = vk;
        e.repeat = repeat;
        e.mods = run.mods;
        run.sent = true;
        DesktopOf(run).input(e, *run.out);
        return true;
    };
}

// The desktop's screen takes a new size, as the page's does when its window is resized.
std::optional<ScriptAction> ParseScreen(const std::vector<std::string>& w) {
    if (w.size() != 3) return std::nullopt;
    auto width = Number(w[1], 1, gdi::kMaxSurfaceSide), height = Number(w[2], 1, gdi::kMaxSurfaceSide);
    if (!width || !height) return std::nullopt;
    return [width = *width, height = *height](ScriptRun& run) {
        // The size it has already (the first line of a journal) is no input.
        desktop::Desktop& d = DesktopOf(run);
        if (d.width() == width && d.height() == height) return true;
        run.sent = true;
        d.resizeScreen(width, height, *run.out);
        return true;
    };
}

// "click X Y" and "double-click X Y": the left button pressed and let go at a point,
// once or twice in a row (well within the double-click time of the layer's clock).
std::optional<ScriptAction> ParseClick(const std::vector<std::string>& w) {
    if (w.size() != 3) return std::nullopt;
    auto x = Coordinate(w[1]), y = Coordinate(w[2]);
    if (!x || !y) return std::nullopt;
    int clicks = w[0] == "double-click" ? 2 : 1;
    return [clicks, x = *x, y = *y](ScriptRun& run) {
        Pointer(run, Type::MouseMove, x, y, 0);
        for (int i = 0; i < clicks; ++i) {
            Pointer(run, Type::ButtonDown, x, y, 1);
            Pointer(run, Type::ButtonUp, x, y, 1);
        }
        return true;
    };
}

std::optional<ScriptAction> ParseDesktop(const ScriptArgs& args, std::string& expected) {
    expected = "\"desktop mouse down|up left|middle|right X Y\", \"desktop mouse move X Y\", "
               "\"desktop wheel NOTCHES X Y\", \"desktop pinch SHARE X Y\", \"desktop click X Y\", "
               "\"desktop double-click X Y\", "
               "\"desktop drag X1 Y1 X2 Y2\" (desktop coordinates), "
               "\"desktop key down|up|repeat KEY\" or \"desktop screen WIDTH HEIGHT\"";
    if (args.words.empty()) return std::nullopt;
    if (args.words[0] == "mouse" || args.words[0] == "wheel" || args.words[0] == "pinch")
        return ParsePointerLine(args.words);
    if (args.words[0] == "drag") return ParseDrag(args.words);
    if (args.words[0] == "key") return ParseKey(args.words);
    if (args.words[0] == "screen") return ParseScreen(args.words);
    if (args.words[0] == "click" || args.words[0] == "double-click") return ParseClick(args.words);
    return std::nullopt;
}

}  // namespace

std::map<std::string, ScriptParser> DesktopScriptCommands() { return {{"desktop", ParseDesktop}}; }

ScriptAction DesktopScreenshot(const std::string& file) {
    return [file](ScriptRun& run) {
        // Windows still waiting to be painted are painted (and presented) first.
        if (run.stage < kPaintWaits && user::NextToPaint(0)) {
            ++run.stage;
            return false;
        }
        std::string error;
        if (!WritePng(DesktopOf(run).compose(), file, error)) run.fail(error);
        return true;
    };
}

}  // namespace host
