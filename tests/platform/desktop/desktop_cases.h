// What the desktop tests share: the windows of the program as the desktop sees them
// (the main window with its sizing frame, the help viewer with the same frame, dialogs
// with a thin border), pointer and key input at desktop points, a desktop with the main
// window shown and active on the layer's clock the test moves, and reading the composed
// screen.
#pragma once

#include "platform/desktop/desktop.h"
#include "platform/desktop/frame_drawing.h"
#include "platform/kernel/clock.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace desktop_cases {

using desktop::Desktop;
using platform::InputEvent;
using platform::WindowId;
using platform::WindowSpec;
using Type = InputEvent::Type;

inline constexpr uint32_t kBlack = gdi::Rgb(0, 0, 0);
inline constexpr uint32_t kWhite = gdi::Rgb(255, 255, 255);
inline constexpr uint32_t kGrey = gdi::Rgb(192, 192, 192);
inline constexpr uint32_t kNavy = gdi::Rgb(0, 0, 128);
inline constexpr uint32_t kTeal = gdi::Rgb(0, 128, 128);  // the desktop behind the windows

// A main window: a 392 x 372 surface at 44, 64 inside a sizing frame of 4 and a caption
// of 20 with all three boxes, so its outer rectangle is 40, 40 to 440, 440.
inline WindowSpec MainSpec(int x = 44, int y = 64) {
    WindowSpec s;
    s.title = "ZELPH";
    s.x = x;
    s.y = y;
    s.width = 392;
    s.height = 372;
    s.resizable = true;
    s.frame = 4;
    s.caption = 20;
    s.systemMenu = s.minimizeBox = s.maximizeBox = true;
    return s;
}

// The help viewer: the main window's frame and boxes, in the same place, owned by `owner`.
inline WindowSpec ViewerSpec(WindowId owner) {
    WindowSpec s = MainSpec();
    s.title = "Zelph Help";
    s.owner = owner;
    return s;
}

// A dialog: a thin border and a caption without boxes around a surface at x, y.
inline WindowSpec DialogSpec(int x, int y, int width, int height, WindowId owner) {
    WindowSpec s;
    s.title = "Physics";
    s.x = x;
    s.y = y;
    s.width = width;
    s.height = height;
    s.owner = owner;
    s.frame = 1;
    s.caption = 20;
    return s;
}

inline InputEvent Pointer(Type type, int x, int y, int button = 0) {
    InputEvent e;
    e.type = type;
    e.x = x;
    e.y = y;
    e.button = button;
    return e;
}

// A left-button drag from one desktop point to another, in two moves; what comes out.
inline std::vector<InputEvent> Drag(Desktop& d, int x1, int y1, int x2, int y2) {
    std::vector<InputEvent> out;
    d.input(Pointer(Type::ButtonDown, x1, y1, 1), out);
    d.input(Pointer(Type::MouseMove, (x1 + x2) / 2, (y1 + y2) / 2), out);
    d.input(Pointer(Type::MouseMove, x2, y2), out);
    d.input(Pointer(Type::ButtonUp, x2, y2, 1), out);
    return out;
}

// Opens, shows and presents a window filled with one colour.
inline void OpenFilled(Desktop& d, WindowId id, const WindowSpec& spec, uint32_t colour) {
    d.open(id, spec);
    d.show(id, true);
    d.present(id, gdi::Surface(spec.width, spec.height, colour));
}

// How many pixels of a rectangle of the screen have the colour.
inline int Count(const gdi::Surface& s, const gdi::Rect& r, uint32_t colour) {
    int n = 0;
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x) n += s.at(x, y) == colour;
    return n;
}

// The layer's clock, which the test moves on by hand.
struct Clock {
    uint32_t now = 100000;
    Clock() {
        kernel::SetClockSource([this] { return now; });
    }
    ~Clock() { kernel::SetClockSource(nullptr); }
    Clock(const Clock&) = delete;
    Clock& operator=(const Clock&) = delete;
    void pass(uint32_t ms) { now += ms; }
};

// The middle of a rectangle, as an empty rectangle there.
inline gdi::Rect Centre(const gdi::Rect& r) { return {(r.left + r.right) / 2, (r.top + r.bottom) / 2, 0, 0}; }

inline constexpr uint16_t kVkSpace = 0x20, kVkEnter = 0x0D, kVkEscape = 0x1B, kVkAlt = 0x12, kVkF4 = 0x73;
inline constexpr uint16_t kVkLeft = 0x25, kVkUp = 0x26, kVkRight = 0x27, kVkDown = 0x28;

// A desktop of 800 x 600 with the main window 1 (MainSpec) shown and active, used as a
// person uses it: presses, clicks and drags come 600 ms apart, so that no two make a
// double-click unless a test says so; what the desktop hands the layer collects in out.
struct Shown {
    Clock clock;
    Desktop d{800, 600};
    std::vector<InputEvent> out;

    Shown() { add(1, MainSpec()); }
    void add(WindowId id, const WindowSpec& spec) {
        d.open(id, spec);
        d.show(id, true);
        d.activate(id);
    }
    // A pointer event of the left button (none for a move).
    void pointer(Type type, int x, int y) { d.input(Pointer(type, x, y, type == Type::MouseMove ? 0 : 1), out); }
    void press(int x, int y) {
        clock.pass(600);
        pointer(Type::ButtonDown, x, y);
    }
    void click(int x, int y) {
        press(x, y);
        pointer(Type::ButtonUp, x, y);
    }
    void doubleClick(int x, int y) {
        click(x, y);
        clock.pass(100);
        pointer(Type::ButtonDown, x, y);
        pointer(Type::ButtonUp, x, y);
    }
    // A left-button drag (Drag); the events it made, which go to out too.
    std::vector<InputEvent> drag(int x1, int y1, int x2, int y2) {
        clock.pass(600);
        std::vector<InputEvent> made = Drag(d, x1, y1, x2, y2);
        out.insert(out.end(), made.begin(), made.end());
        return made;
    }
    void key(uint16_t vk, bool alt = false) {
        for (Type type : {Type::KeyDown, Type::KeyUp}) {
            InputEvent e;
            e.type = type;
            e.vk = vk;
            e.mods = alt ? InputEvent::Alt : 0;
            d.input(e, out);
        }
    }
    // Alt held, the key pressed and let go, Alt let go.
    void altKey(uint16_t vk) {
        InputEvent alt;
        alt.type = Type::KeyDown;
        alt.vk = kVkAlt;
        alt.mods = InputEvent::Alt;
        d.input(alt, out);
        key(vk, true);
        alt.type = Type::KeyUp;
        alt.mods = 0;
        d.input(alt, out);
    }
    // The middle of a window's system-menu box, wherever the window is.
    gdi::Rect box(WindowId id = 1) const {
        gdi::Rect o = d.outerRect(id);
        return {o.left + 4 + 9, o.top + 4 + 9, 0, 0};
    }
    // A click on window 1's system-menu box, or on its icon.
    void openMenu() {
        gdi::Rect at = d.minimized(1) ? Centre(d.iconRect(1)) : box();
        click(at.left, at.top);
    }
    void choose(const std::string& item) {
        gdi::Rect at = Centre(d.systemMenuItem(item));
        click(at.left, at.top);
    }
    bool sent(Type type) const {
        for (const InputEvent& e : out)
            if (e.type == type) return true;
        return false;
    }
};

struct Probe {
    int x, y;
    uint32_t colour;
};

inline void ExpectPixels(const gdi::Surface& s, const std::vector<Probe>& probes, const char* label) {
    for (const Probe& p : probes)
        EXPECT_EQ(s.at(p.x, p.y), p.colour) << label << ": at " << p.x << ", " << p.y << " 0x" << std::hex
                                            << s.at(p.x, p.y) << " instead of 0x" << p.colour;
}

}  // namespace desktop_cases

namespace gdi {
inline void PrintTo(const Rect& r, std::ostream* out) {
    *out << "{" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << "}";
}
}  // namespace gdi
