// The narrow interface between the window manager and a display backend: real
// desktop windows (SDL2), an in-memory desktop for tests and scripted runs, or a page
// without a window manager. The host takes one from the registry (registry.h); how to
// add one is in docs/porting.md. Every backend keeps these rules, which
// tests/platform/backends/contract_test.cpp checks on each one this machine can run:
//  - poll() never waits: it appends what is pending and returns. Only idle() sleeps, and
//    no longer than it is told (less when input comes).
//  - The first window opened without an owner is the main window. Only its presents may
//    wait for the display (its refresh, the page's animation frame): they pace the
//    program's animation, one frame each. Presents of other windows return at once.
//  - Windows are named by the ids open() gave. A call for an id that is closed or was
//    never given does nothing, and no event names such a window.
//  - Positions and pointer coordinates are surface pixels; a backend that scales its
//    windows undoes the scale on the way in.
//  - A desktop position may be unknown (a window manager places windows as it likes,
//    and some never tell): position() then gives the one last asked for.
//  - What the user does to a window is reported, not carried out on the layer's behalf:
//    a close button becomes CloseRequest, a new size Resized (the surface's new size,
//    and whether the window is maximised), a window made an icon Minimized and brought
//    back Restored.
//  - messageBox() only hears of a box, which the layer draws as its own dialog; it says
//    false where nobody could see or answer it.
#pragma once

#include "platform/gdi/surface.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace desktop {
class Desktop;
}

namespace platform {

using WindowId = uint32_t;

struct WindowSpec {
    std::string title;
    int x = 0, y = 0;           // desktop position of the surface's top left corner
    int width = 0, height = 0;  // surface size (menu bar and client area)
    WindowId owner = 0;         // dialogs and viewers stay above their owner
    bool resizable = false;
    // What a desktop without a window manager draws around the surface: the frame's
    // width on each side (4 for a sizing frame, 1 for a thin border), the caption bar's
    // height above the surface (0 for none), and the boxes of its caption.
    int frame = 0;
    int caption = 0;
    bool systemMenu = false, minimizeBox = false, maximizeBox = false;
};

struct InputEvent {
    enum class Type {
        MouseMove, ButtonDown, ButtonUp, Wheel, KeyDown, KeyUp,
        CloseRequest, Resized, FocusGained, FocusLost, Exposed, Quit,
        Minimized, Restored,  // the window became an icon, or came back from one
        Pinch                 // two fingers on a touch screen moved apart or together (`pinch`)
    };
    enum Mod : uint16_t { Shift = 1, Ctrl = 2, Alt = 4 };
    Type type = Type::MouseMove;
    WindowId window = 0;
    int x = 0, y = 0;           // pointer position in the window's surface
    int button = 0;             // 1 left, 2 middle, 3 right
    uint16_t vk = 0;            // virtual-key code for key events
    bool repeat = false;        // key auto-repeat
    uint16_t mods = 0;
    int wheel = 0;              // notches, positive away from the user
    int pinch = 0;              // Pinch: the fingers' distance in thousandths of theirs when
                                // the second landed, 0 as it lands; x, y is their midpoint
    int width = 0, height = 0;  // new surface size for Resized
    bool maximized = false;     // Resized: the window now fills the desktop (maximised)
    bool byDesktop = false;     // made by the layer's own desktop from raw input (platform/desktop)
};

class Backend {
public:
    virtual ~Backend() = default;
    virtual WindowId open(const WindowSpec& spec) = 0;
    virtual void close(WindowId id) = 0;
    virtual void setTitle(WindowId id, const std::string& title) = 0;
    // Icon pixels are 0xAARRGGBB.
    virtual void setIcon(WindowId id, int width, int height, const std::vector<uint32_t>& argb) = 0;
    virtual void move(WindowId id, int x, int y) = 0;
    virtual void resize(WindowId id, int width, int height) = 0;
    virtual void show(WindowId id, bool visible) = 0;
    // Shows the surface in the window; the main window's presents may wait for the display.
    virtual void present(WindowId id, const gdi::Surface& surface) = 0;
    // Appends pending input; never waits.
    virtual void poll(std::vector<InputEvent>& out) = 0;
    // Called when the program has nothing to do; may sleep up to the given time.
    virtual void idle(int milliseconds) = 0;
    // Hears of a message box the layer is about to show as its own modal dialog; false
    // when nobody could see or answer it here (the box then counts as answered at once).
    virtual bool messageBox(const std::string& caption, const std::string& text) = 0;
    // Desktop position of a window's surface origin.
    virtual void position(WindowId id, int& x, int& y) = 0;
    // The window the user works in now changed (the layer gave it the keyboard).
    virtual void activate(WindowId) {}
    // The window takes the user's input, or not (an owner under its message box): a
    // desktop that draws its own frames then leaves the window's frame alone.
    virtual void enable(WindowId, bool) {}
    // The layer's own desktop, for a backend that composes the windows itself.
    virtual desktop::Desktop* desktop() { return nullptr; }
    // The part of the desktop windows may cover (less panels and docks), in surface
    // pixels. A desktop that does not say has room everywhere right of and below 0, 0.
    virtual gdi::Rect workArea() { return {0, 0, 1 << 15, 1 << 15}; }
    // Pixels a caption needs besides its title's text in the system font, so that the
    // title shows whole: margins on the layer's own frames; a window manager's caption
    // also holds its buttons and the window's icon.
    virtual int captionRoom() { return 48; }
};

Backend& CurrentBackend();
void SetBackend(std::unique_ptr<Backend> backend);

}  // namespace platform
