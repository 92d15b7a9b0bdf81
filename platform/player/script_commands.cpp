// The built-in script commands. Each parser checks its words and returns the action that
// performs the line as a person would: clicks on the menu, keys, pointer moves.
#include "platform/player/script_commands.h"

#include "platform/player/png_file.h"
#include "platform/player/session_clock.h"
#include "platform/player/script_desktop_commands.h"
#include "platform/player/script_words.h"
#include "platform/player/zoom.h"
#include "platform/kernel/quoted_text.h"
#include "platform/observe.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace host {
namespace {

using Type = platform::InputEvent::Type;

user::Window& Main(ScriptRun& run) {
    user::Window* main = user::Find(run.mainWindow());
    if (!main) run.fail("the main window is not open");
    return *main;
}

// "... in NAME" after the first `count` words: the window's name, "" when the line names
// none (the main window); nothing when what follows those words is not "in NAME".
std::optional<std::string> WindowSuffix(const ScriptArgs& args, size_t count) {
    if (args.words.size() == count) return std::string();
    if (args.words.size() < count + 2 || Lower(args.words[count]) != "in") return std::nullopt;
    return AfterWords(args.line, count + 1);
}

// The top-level window a line names, or the main window.
user::Window& Named(ScriptRun& run, const std::string& name) {
    if (name.empty()) return Main(run);
    user::Window* w = user::Find(FindNamedWindow(name));
    if (!w) run.fail("the window " + kernel::Quoted(name) + " is not open");
    return user::TopLevelOf(*w);
}

void SendWindowEvent(ScriptRun& run, user::Window& top, Type type) {
    platform::InputEvent e;
    e.type = type;
    e.window = top.top->backendId;
    run.send(e);
}

// ---- menu ---------------------------------------------------------------------

void ClickAt(ScriptRun& run, user::Window& top, const gdi::Rect& r) {
    gdi::Rect client = user::ClientInSurface(top);
    int x = (r.left + r.right) / 2 - client.left, y = (r.top + r.bottom) / 2 - client.top;
    run.mouse(top.handle, Type::MouseMove, x, y);
    run.mouse(top.handle, Type::ButtonDown, x, y, 1);
    run.mouse(top.handle, Type::ButtonUp, x, y, 1);
}

// True when the popup of that bar item is the one open now.
bool PopupOfOpen(user::Window& main, const std::string& title) {
    const look::Menu* menu = user::FindMenu(main.top->menu);
    int bar = user::SelectedBarItem(main);
    return menu && bar >= 0 && user::PopupOpen(main) && kernel::SameTextIgnoringCase(look::ShownText(menu->items[bar].text), title);
}

ScriptAction MenuAction(std::vector<std::string> path) {
    return [path](ScriptRun& run) {
        user::Window& main = Main(run);
        // A person whose popup is already open goes straight to the item: another click on
        // the title would close it.
        if (run.stage == 0 && path.size() == 2 && PopupOfOpen(main, path[0])) run.stage = 1;
        if (run.stage == 0) {
            auto item = user::BarItemRect(main, path[0]);
            if (!item) run.fail("the menu bar has no item " + kernel::Quoted(path[0]));
            ClickAt(run, main, *item);
            run.stage = 1;
            return path.size() == 1;
        }
        auto item = user::PopupItemRect(main, path[1]);
        if (!item && !user::PopupOpen(main)) run.fail(kernel::Quoted(path[0]) + " opened no popup");
        if (!item) run.fail("the popup " + kernel::Quoted(path[0]) + " has no item " + kernel::Quoted(path[1]));
        ClickAt(run, main, *item);
        return true;
    };
}

std::optional<ScriptAction> ParseMenu(const ScriptArgs& args, std::string& expected) {
    expected = "a menu item such as \"menu Run\" or \"menu Options/Original\"";
    std::vector<std::string> path;
    size_t start = 0;
    for (;;) {
        size_t slash = args.line.find('/', start);
        std::string part = Trimmed(args.line.substr(start, slash == std::string::npos ? std::string::npos : slash - start));
        if (part.empty()) return std::nullopt;
        path.push_back(part);
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    if (path.size() > 2) return std::nullopt;
    return MenuAction(path);
}

// ---- frames -------------------------------------------------------------------

std::optional<ScriptAction> ParseFrames(const ScriptArgs& args, std::string& expected) {
    expected = "a number of frames from 0 to 1000000, as in \"frames 10\"";
    std::optional<int> n = args.words.size() == 1 ? Number(args.words[0], 0, 1000000) : std::nullopt;
    if (!n) return std::nullopt;
    if (args.waits) *args.waits = uint64_t(*n);
    return [count = uint64_t(*n)](ScriptRun& run) {
        if (run.stage == 0) {
            run.mark = run.idleFrames() + count;
            run.stage = 1;
        }
        run.waitsLeft = run.mark - std::min(run.mark, run.idleFrames());
        return run.waitsLeft == 0;
    };
}

// "polls N": the program looks for input N more times first (the journal writes it where
// input came after other work of the same frame).
std::optional<ScriptAction> ParsePolls(const ScriptArgs& args, std::string& expected) {
    expected = "a number of polls from 0 to 1000000, as in \"polls 2\"";
    std::optional<int> n = args.words.size() == 1 ? Number(args.words[0], 0, 1000000) : std::nullopt;
    if (!n) return std::nullopt;
    if (args.waits) *args.waits = uint64_t(*n);
    return [count = uint64_t(*n)](ScriptRun& run) {
        if (run.stage == 0) {
            run.mark = run.polls + count;
            run.stage = 1;
        }
        run.waitsLeft = run.mark - std::min(run.mark, run.polls);
        return run.waitsLeft == 0;
    };
}

// "clock MS": the layer's clock reads MS milliseconds from this frame on, as it read when
// the journal was written; timers and double-clicks then fall where they fell.
std::optional<ScriptAction> ParseClock(const ScriptArgs& args, std::string& expected) {
    expected = "the clock's reading in milliseconds, from 0 to 4294967295, as in \"clock 1500\"";
    if (args.words.size() != 1) return std::nullopt;
    const std::string& word = args.words[0];
    uint32_t ms = 0;
    auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), ms);
    if (ec != std::errc() || end != word.data() + word.size()) return std::nullopt;
    return [ms](ScriptRun&) {
        UseSessionClock();
        SetSessionTime(ms);
        return true;
    };
}

// ---- mouse --------------------------------------------------------------------

std::optional<ScriptAction> ParseMouse(const ScriptArgs& args, std::string& expected) {
    expected = "\"mouse down|up left|middle|right X Y\", \"mouse move X Y\", \"mouse wheel NOTCHES X Y\" or "
               "\"mouse pinch SHARE X Y\" (client coordinates), each with \"in WINDOW\" after it for another window "
               "than the main one";
    std::optional<PointerWords> p = ParsePointer(args.words, 0);
    std::optional<std::string> window = p ? WindowSuffix(args, p->end) : std::nullopt;
    if (!window) return std::nullopt;
    return [p = *p, name = *window](ScriptRun& run) {
        run.mouse(Named(run, name).handle, p.type, p.x, p.y, p.button, p.wheel, p.pinch);
        return true;
    };
}

// ---- zoom ---------------------------------------------------------------------

// "zoom in [N]", "zoom out [N]" and "zoom to N": what the page's zoom buttons and a slider
// ask, the program's zoom steered there by the player.
std::optional<ScriptAction> ParseZoom(const ScriptArgs& args, std::string& expected) {
    expected = "\"zoom in\" or \"zoom out\" with a number of notches from 1 to " + std::to_string(kMostZoomNotches) +
               " or none after it, or \"zoom to N\" with N from 0 to " + std::to_string(kMostZoomAsked);
    const std::vector<std::string>& w = args.words;
    std::string verb = w.empty() ? "" : Lower(w[0]);
    ZoomRequest request;
    if (verb == "to" && w.size() == 2) {
        std::optional<int> zoom = Number(w[1], 0, kMostZoomAsked);
        if (!zoom) return std::nullopt;
        request = {ZoomRequest::Kind::To, *zoom};
    } else if ((verb == "in" || verb == "out") && w.size() <= 2) {
        std::optional<int> notches = w.size() == 2 ? Number(w[1], 1, kMostZoomNotches) : 1;
        if (!notches) return std::nullopt;
        request = {ZoomRequest::Kind::By, verb == "in" ? *notches : -*notches};
    } else {
        return std::nullopt;
    }
    return [request](ScriptRun& run) {
        run.sent = true;
        RequestZoom(request, run.out ? run.out->size() : 0);
        return true;
    };
}

// ---- key ----------------------------------------------------------------------

struct KeyNameEntry {
    const char* name;
    uint16_t vk;
};
constexpr KeyNameEntry kKeyNames[] = {
    {"space", VK_SPACE},   {"tab", VK_TAB},     {"enter", VK_RETURN}, {"escape", VK_ESCAPE},
    {"left", VK_LEFT},     {"right", VK_RIGHT}, {"up", VK_UP},        {"down", VK_DOWN},
    {"alt", VK_MENU},      {"shift", VK_SHIFT}, {"ctrl", VK_CONTROL}, {"backspace", VK_BACK},
    {"pause", VK_PAUSE},   {"f1", VK_F1},       {"f2", VK_F1 + 1},    {"f3", VK_F1 + 2},
    {"f4", VK_F1 + 3},     {"f5", VK_F1 + 4},   {"f6", VK_F1 + 5},    {"f7", VK_F1 + 6},
    {"f8", VK_F1 + 7},     {"f9", VK_F1 + 8},   {"f10", VK_F10},      {"f11", VK_F1 + 10},
    {"f12", VK_F12},
};
constexpr const char* kKeyList = "space, tab, enter, escape, left, right, up, down, f1 to f12, pause, alt, "
                                 "shift, ctrl, backspace, a letter, a digit or a key code such as 0x2e";

bool IsModifier(uint16_t vk) { return vk == VK_MENU || vk == VK_SHIFT || vk == VK_CONTROL; }

// "alt+o": the keys of a combination, modifiers first.
}  // namespace

std::optional<uint16_t> KeyNamed(const std::string& name) {
    if (name.size() == 1 && std::isalnum(static_cast<unsigned char>(name[0])))
        return uint16_t(std::toupper(static_cast<unsigned char>(name[0])));
    for (const KeyNameEntry& k : kKeyNames)
        if (name == k.name) return k.vk;
    int code = 0;
    if (name.size() > 2 && name.size() <= 4 && name.starts_with("0x")) {
        auto [end, ec] = std::from_chars(name.data() + 2, name.data() + name.size(), code, 16);
        if (ec == std::errc() && end == name.data() + name.size() && code >= 1 && code <= 0xFF) return uint16_t(code);
    }
    return std::nullopt;
}

std::string KeyName(uint16_t vk) {
    if ((vk >= 'A' && vk <= 'Z') || (vk >= '0' && vk <= '9')) return std::string(1, char(std::tolower(vk)));
    for (const KeyNameEntry& k : kKeyNames)
        if (vk == k.vk) return k.name;
    static const char hex[] = "0123456789abcdef";
    return std::string("0x") + hex[(vk >> 4) & 15] + hex[vk & 15];
}

namespace {

std::optional<std::vector<uint16_t>> Combination(const std::string& text) {
    std::vector<uint16_t> keys;
    size_t start = 0;
    for (;;) {
        size_t plus = text.find('+', start);
        auto vk = KeyNamed(text.substr(start, plus == std::string::npos ? std::string::npos : plus - start));
        if (!vk) return std::nullopt;
        keys.push_back(*vk);
        if (plus == std::string::npos) break;
        start = plus + 1;
    }
    for (size_t i = 0; i + 1 < keys.size(); ++i)
        if (!IsModifier(keys[i])) return std::nullopt;
    return keys;
}

std::optional<ScriptAction> ParseKey(const ScriptArgs& args, std::string& expected) {
    expected = std::string("\"key down|up|repeat|press KEY\" with KEY one of ") + kKeyList +
               " (\"key press\" also takes combinations such as alt+o)";
    if (args.words.size() != 2) return std::nullopt;
    std::string verb = Lower(args.words[0]), name = Lower(args.words[1]);
    if (verb == "down" || verb == "up" || verb == "repeat") {
        auto vk = KeyNamed(name);
        if (!vk) return std::nullopt;
        Type type = verb == "up" ? Type::KeyUp : Type::KeyDown;
        return [type, key = *vk, repeat = verb == "repeat"](ScriptRun& run) {
            run.key(type, key, repeat);
            return true;
        };
    }
    auto keys = verb == "press" ? Combination(name) : std::nullopt;
    if (!keys) return std::nullopt;
    return [keys = *keys](ScriptRun& run) {
        for (uint16_t vk : keys) run.key(Type::KeyDown, vk);
        for (auto it = keys.rbegin(); it != keys.rend(); ++it) run.key(Type::KeyUp, *it);
        return true;
    };
}

// "modifiers shift+ctrl", "modifiers none": the input after it comes with these modifiers
// held, though no key of them went down (the page's Step is Pause with Shift); a key line
// of a modifier still presses or lets go its own.
std::optional<ScriptAction> ParseModifiers(const ScriptArgs& args, std::string& expected) {
    expected = "\"none\" or modifiers joined by +, from shift, ctrl and alt, as in \"modifiers shift+ctrl\"";
    if (args.words.size() != 1) return std::nullopt;
    std::string names = Lower(args.words[0]);
    uint16_t mods = 0;
    for (size_t start = 0; names != "none";) {
        size_t plus = names.find('+', start);
        auto vk = KeyNamed(names.substr(start, plus == std::string::npos ? std::string::npos : plus - start));
        if (!vk || !IsModifier(*vk)) return std::nullopt;
        mods |= ModifierBit(*vk);
        if (plus == std::string::npos) break;
        start = plus + 1;
    }
    return [mods](ScriptRun& run) {
        run.mods = mods;
        return true;
    };
}

// ---- resize, screenshot, close ------------------------------------------------

std::optional<ScriptAction> ParseResize(const ScriptArgs& args, std::string& expected) {
    expected = "a client width and height from 1 to 4096, as in \"resize 500 400\", with \"in WINDOW\" "
               "after them for another window than the main one";
    if (args.words.size() < 2) return std::nullopt;
    std::optional<int> w = Number(args.words[0], 1, 4096), h = Number(args.words[1], 1, 4096);
    std::optional<std::string> window = WindowSuffix(args, 2);
    if (!w || !h || !window) return std::nullopt;
    return [width = *w, height = *h, name = *window](ScriptRun& run) {
        user::Window& main = Named(run, name);
        int surfaceHeight = height + user::MenuBarHeight(main.top->menu, width);
        platform::CurrentBackend().resize(main.top->backendId, width, surfaceHeight);
        platform::InputEvent e;
        e.type = Type::Resized;
        e.window = main.top->backendId;
        e.width = width;
        e.height = surfaceHeight;
        run.send(e);
        return true;
    };
}

constexpr int kMaxPaintWaits = 1000;

std::optional<ScriptAction> ParseScreenshot(const ScriptArgs& args, std::string& expected) {
    expected = "\"screenshot WINDOW FILE.png\" with WINDOW a window such as main, or desktop";
    if (args.words.size() < 2) return std::nullopt;
    std::string name = args.words[0];
    auto find = FindScriptWindow(name);
    std::string file = AfterWords(args.line, 1);
    bool png = file.size() > 4 && Lower(file.substr(file.size() - 4)) == ".png";
    if (png && args.output) *args.output = file;
    if (png && Lower(name) == "desktop") return DesktopScreenshot(file);
    if (!find || !png) return std::nullopt;
    return [name, file, find = *find](ScriptRun& run) {
        // Windows still waiting to be painted are painted first, as a person would see them.
        if (run.stage < kMaxPaintWaits && user::NextToPaint(0)) {
            ++run.stage;
            return false;
        }
        user::Window* w = user::Find(find());
        if (!w) run.fail("the window " + kernel::Quoted(name) + " is not open");
        user::Window& top = user::TopLevelOf(*w);
        gdi::Surface shown;
        user::ComposeForPresent(top.handle, shown);
        std::string error;
        if (!WritePng(shown, user::ClientInSurface(*w), file, error)) run.fail(error);
        return true;
    };
}

std::optional<ScriptAction> ParseClose(const ScriptArgs& args, std::string& expected) {
    expected = "nothing after \"close\", or \"in WINDOW\" for another window than the main one";
    std::optional<std::string> window = WindowSuffix(args, 0);
    if (!window) return std::nullopt;
    return [name = *window](ScriptRun& run) {
        SendWindowEvent(run, Named(run, name), Type::CloseRequest);
        return true;
    };
}

// "focus gained|lost": the desktop gives a window the keyboard or takes it away (another
// program's window was chosen). On the layer's own desktop a plain "focus lost" is the
// desktop losing the keyboard, as the page does when its browser window is left: it goes
// through the desktop, which ends what it was doing and tells its active window.
std::optional<ScriptAction> ParseFocus(const ScriptArgs& args, std::string& expected) {
    expected = "\"focus gained\" or \"focus lost\", with \"in WINDOW\" after it for another window than the main one";
    if (args.words.empty()) return std::nullopt;
    std::string verb = Lower(args.words[0]);
    std::optional<std::string> window = WindowSuffix(args, 1);
    if ((verb != "gained" && verb != "lost") || !window) return std::nullopt;
    Type type = verb == "gained" ? Type::FocusGained : Type::FocusLost;
    return [type, name = *window](ScriptRun& run) {
        desktop::Desktop* d = platform::CurrentBackend().desktop();
        if (type == Type::FocusLost && name.empty() && d && run.out) {
            platform::InputEvent e;
            e.type = type;
            run.sent = true;
            d->input(e, *run.out);
            return true;
        }
        SendWindowEvent(run, Named(run, name), type);
        return true;
    };
}

// "page help", "page hint": the page's own lines (its bar's Help, its hint's close), which
// the page gives their meaning; elsewhere they are refused when the script is read.
std::optional<ScriptAction> ParsePage(const ScriptArgs&, std::string& expected) {
    expected = "no page line here: the page's Help and hint lines replay only in the page, from its address";
    return std::nullopt;
}

}  // namespace

std::map<std::string, ScriptParser> BuiltInScriptCommands() {
    return {
        {"menu", ParseMenu},     {"frames", ParseFrames},         {"mouse", ParseMouse}, {"key", ParseKey},
        {"resize", ParseResize}, {"screenshot", ParseScreenshot}, {"close", ParseClose},
        {"polls", ParsePolls},   {"clock", ParseClock},           {"focus", ParseFocus},
        {"modifiers", ParseModifiers}, {"page", ParsePage}, {"zoom", ParseZoom},
    };
}

}  // namespace host
