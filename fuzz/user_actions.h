// User actions decoded from bytes, for the fuzzer that drives the whole program. Every
// byte string decodes to some actions: each action takes an opcode byte and a few more,
// and a string that ends early ends the list.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace fuzz {

enum class MenuChoice : uint8_t { Run, Display, Physics, About, Help, Tolvane, Original, Count };

struct UserAction {
    enum class Kind : uint8_t {
        Menu,        // a menu command, clicked as a person would
        Frames,      // the program finds its queue empty `count` times
        Button,      // a mouse button goes down or up at a point of the main window
        Move,        // the pointer moves to a point of the main window
        Key,         // a key goes down, up, or is pressed (down and up), with modifiers
        Resize,      // the desktop resizes the main window's surface
        Focus,       // the main window loses or regains the desktop's keyboard focus
        Control,     // a gesture on a control of an open dialog (below)
        Wheel,       // the wheel turns over a point of a desktop window
        ResizeOther, // the desktop resizes any shown window: a dialog, the help viewer
        Count
    };
    Kind kind = Kind::Frames;
    MenuChoice menu = MenuChoice::Run;
    int count = 0;       // Frames
    int button = 1;      // Button: 1 left, 2 middle, 3 right
    bool down = false;   // Button, Key (with press false), Focus: gained
    bool press = false;  // Key: down then up
    uint16_t vk = 0;     // Key
    bool alt = false, shift = false;
    // Button, Move, Wheel and ResizeOther: which shown desktop window (counted in creation
    // order, the main window first); Button, Move and Wheel: a point on a 256 x 256 grid
    // laid over its surface and a margin of 32 pixels around it; Resize and ResizeOther:
    // the new surface size in pixels.
    int window = 0;
    int x = 0, y = 0;
    int notches = 0;  // Wheel
    // Control: the dialog (0 Display, 1 Physics, 2 About), its control (counted in tab
    // order), and the gesture: a click at its middle; on a scroll bar, a press on one of
    // its parts held for `count` polls (arrows and page areas repeat while held), or a
    // thumb drag to `x` 256ths of the track, ending far from the bar when `down` is set.
    enum class Gesture : uint8_t { Click, Hold, Drag, Count };
    int dialog = 0;
    int control = 0;
    Gesture gesture = Gesture::Click;
    int part = 0;  // Hold: 0 line up, 1 page up, 2 thumb, 3 page down, 4 line down
};

// At most this many idle frames in one input, so that every input runs quickly: a frame
// costs milliseconds in the fuzzer's build, and a few after each change show its effect.
inline constexpr int kFrameBudget = 48;

std::vector<UserAction> DecodeUserActions(const uint8_t* data, size_t size);

}  // namespace fuzz
