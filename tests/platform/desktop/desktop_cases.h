// What the desktop tables share: the windows of the program as the desktop sees them
// (the main window with its sizing frame, dialogs with a thin border), pointer input at
// desktop points, and reading the composed screen.
#pragma once

#include "platform/desktop/desktop.h"
#include "platform/desktop/frame_drawing.h"

#include <gtest/gtest.h>

#include <ostream>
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
