// The layer's own desktop, for backends without a window manager (the browser page, the
// headless backend with --desktop). It keeps the top-level windows in z-order, draws
// their frames and captions in the classic look, moves a window by its caption, resizes
// a sizing frame, gives every window with a system-menu box its system menu, minimises
// windows to icons on its bottom row, keeps windows in view when it shrinks, and
// composes everything into one surface.
//
// How a backend uses it:
//   - it owns one Desktop of the size of its screen (the canvas, a virtual display);
//   - it forwards the window calls of platform::Backend (open, close, setTitle, setIcon,
//     move, resize, show, present, activate, enable, position) to the Desktop of the same name,
//     and returns the Desktop from Backend::desktop();
//   - in poll() it first takes the desktop's own events (takeEvents), then hands each raw
//     pointer or key event, in desktop coordinates, and the desktop's loss of the keyboard
//     (FocusLost, of no window), to input(); what comes out are the
//     layer's events (a window's surface coordinates, FocusGained, Resized, CloseRequest,
//     Minimized, Restored), which the backend appends to poll's output;
//   - after presents it calls compose() and shows the composed surface, updating only
//     the rectangles takeChanged() returns;
//   - when its screen changes size it calls resizeScreen() and passes its events on.
#pragma once

#include "platform/backend.h"
#include "platform/desktop/double_click.h"
#include "platform/desktop/icons.h"
#include "platform/desktop/placement.h"
#include "platform/desktop/system_menu.h"
#include "platform/gdi/surface.h"

#include <bitset>
#include <functional>
#include <optional>
#include <vector>

namespace desktop {

using platform::InputEvent;
using platform::WindowId;
using platform::WindowSpec;

// Hears every raw event a desktop is given, and each new screen size as a Resized event
// of window 0, before the desktop acts on it, with the place in the output where the
// events it makes of it begin: the player's journal writes them down. Null (the default)
// hears nothing.
using RawInputObserver = std::function<void(const InputEvent& raw, size_t outputIndex)>;
void SetRawInputObserver(RawInputObserver observer);
// Gives the observer an event (the desktop's own files call it).
void NotifyRawInput(const InputEvent& e, size_t outputIndex);

// The colour of the desktop behind the windows.
inline constexpr uint32_t kBackground = gdi::Rgb(0, 128, 128);

class Desktop {
public:
    Desktop(int width, int height);

    // The window calls of platform::Backend. A window's position is that of its surface's
    // top left corner, as in WindowSpec; the frame and caption lie around it. A main
    // window (one without an owner) too large for the desktop opens maximised; any other
    // sizing window too large is made to fit; every window opens wholly on the desktop.
    void open(WindowId id, const WindowSpec& spec);
    void close(WindowId id);
    void setTitle(WindowId id, const std::string& title);
    // The picture the window's icon shows when it is minimised.
    void setIcon(WindowId id, int width, int height, const std::vector<uint32_t>& argb);
    void move(WindowId id, int x, int y);
    void resize(WindowId id, int width, int height);
    void show(WindowId id, bool visible);
    void present(WindowId id, const gdi::Surface& surface);
    // The window becomes the active one (its caption in the active colours) and comes to
    // the top with the windows it owns.
    void activate(WindowId id);
    // A disabled window (an owner under its message box) takes no press on its frame or
    // surface: a press only asks the layer to activate it (FocusGained), which hands the
    // activation on to the window that disabled it. It is not moved, sized, maximised,
    // minimised or closed, and opens no system menu; its icon alone still comes back with
    // a double-click, bringing the box it owns back into sight. Disabling a window ends a
    // drag of its frame where it is and closes its system menu.
    void enable(WindowId id, bool enabled);
    void position(WindowId id, int& x, int& y) const;

    // One raw event in desktop coordinates; appends the events the layer should see
    // (marked byDesktop). FocusLost is the desktop losing the keyboard (the page's browser
    // window left for another): a drag of a caption or frame ends where it got to, as
    // does a Move or Size by the keys, the system menu closes, the held buttons count as
    // let go, and the active window hears FocusLost. A move to where the pointer already
    // is goes nowhere (and no raw input observer hears it).
    void input(const InputEvent& e, std::vector<InputEvent>& out);
    // Events the desktop made of its own accord (a window opened maximised or made to
    // fit hears its new size), for the backend's next poll.
    void takeEvents(std::vector<InputEvent>& out);

    // Brings the composed surface up to date.
    const gdi::Surface& compose();
    // The rectangles of the composed surface that changed since the last call (none when
    // nothing did); a screenshot that composes in between takes nothing away from them.
    std::vector<gdi::Rect> takeChanged();
    // The screen took a new size: along a side that shrank every window is moved back
    // wholly into view where it fits (its top left corner in view where it does not), and
    // maximised ones fill it again (their Resized events go to out).
    void resizeScreen(int width, int height, std::vector<InputEvent>& out);

    int width() const { return screen_.width; }
    int height() const { return screen_.height; }
    WindowId active() const { return active_; }
    // Windows shown as windows (visible, not minimised, nor owned by a minimised one)
    // from the bottom to the top.
    std::vector<WindowId> zOrder() const;
    // The window's outer rectangle (frame and caption included); empty when unknown.
    gdi::Rect outerRect(WindowId id) const;
    bool maximized(WindowId id) const;
    bool minimized(WindowId id) const;
    // Where a minimised window's icon picture lies; empty for a window not minimised.
    gdi::Rect iconRect(WindowId id) const;
    // The window whose system menu is open (0 for none), and where the item of that
    // shown text lies in it (empty when none).
    WindowId systemMenuWindow() const;
    gdi::Rect systemMenuItem(const std::string& text) const;
    // The sides a press at this point would size (Edge bits; 0 off every sizing frame),
    // for a backend that shows the sizing pointer there.
    int sizingEdgesAt(int x, int y) const;

private:
    struct Window {
        WindowId id = 0;
        WindowSpec spec;
        bool visible = false;
        bool iconic = false;
        bool enabled = true;
        gdi::Surface surface;              // as last presented
        std::optional<gdi::Rect> restore;  // outer rectangle before it was maximised
        IconPicture icon;
    };
    struct Tracking {
        WindowId id = 0;
        int edges = 0;                     // Edge bits; 0 moves the window
        int startX = 0, startY = 0;        // where the drag began
        gdi::Rect startOuter;
        bool byKeyboard = false;           // Move or Size of the system menu: arrows, Enter, Esc
        bool sizing = false;               // by keyboard: Size (the first arrow picks the side)
        int dx = 0, dy = 0;                // by keyboard: how far the arrows have gone
    };
    struct OpenMenu {
        WindowId id = 0;
        SystemMenu menu;
    };

    // desktop.cpp: the window list.
    Window* find(WindowId id);
    const Window* find(WindowId id) const;
    // Seen as a window on the desktop: visible, and neither it nor an owner minimised.
    bool shown(const Window& w) const;
    void raise(WindowId id);
    void damage(const gdi::Rect& r);
    void damage(const Window& w);
    // The window and those it owns, which go out of sight and come back with it.
    void damageWithOwned(const Window& w);
    void place(Window& w, const gdi::Rect& outer, std::vector<InputEvent>* out);
    gdi::Rect placeOnOpen(Window& w);

    // window_states.cpp: maximised, minimised and back.
    void toggleMaximized(Window& w, std::vector<InputEvent>& out);
    void minimize(Window& w, std::vector<InputEvent>& out);
    void unminimize(Window& w, std::vector<InputEvent>& out);
    void requestClose(const Window& w, std::vector<InputEvent>& out) const;
    WindowState stateOf(const Window& w) const;
    int iconIndex(WindowId id) const;
    Window* iconAt(int x, int y);

    // system_menu_use.cpp: the open system menu and what its choices do.
    void openSystemMenu(Window& w, bool byKeyboard);
    void closeSystemMenu();
    void carryOut(Window& w, Command command, std::vector<InputEvent>& out);
    bool menuTakesPress(const InputEvent& e, Window* target, Part part, bool twice);
    void menuPointer(const InputEvent& e, std::vector<InputEvent>& out);
    void menuKey(uint16_t vk, std::vector<InputEvent>& out);

    // tracking.cpp: the pointer.
    // The topmost shown window with a point of its outer rectangle, and which part; else
    // the icon there (Part::Icon).
    Window* windowAt(int x, int y, Hit& hit);
    void press(const InputEvent& e, std::vector<InputEvent>& out);
    void pressOn(Window& w, const Hit& hit, bool twice, const InputEvent& e, std::vector<InputEvent>& out);
    void pressDisabled(Window& w, Part part, bool twice, std::vector<InputEvent>& out);
    void release(const InputEvent& e, std::vector<InputEvent>& out);
    void pointer(const InputEvent& e, std::vector<InputEvent>& out);
    void track(int x, int y, std::vector<InputEvent>& out);
    void focusLost(std::vector<InputEvent>& out);
    void toWindow(const Window& w, InputEvent e, std::vector<InputEvent>& out) const;
    void route(const InputEvent& e, std::vector<InputEvent>& out);

    // keyboard.cpp: keys, the system menu's shortcuts, Move and Size by the arrows.
    void key(const InputEvent& e, std::vector<InputEvent>& out);
    bool desktopTakesKey(const InputEvent& e, std::vector<InputEvent>& out);
    void shortcut(const InputEvent& e, std::vector<InputEvent>& out);
    void startKeyTracking(Window& w, bool sizing);
    void keyTrack(uint16_t vk, std::vector<InputEvent>& out);

    // composition.cpp
    void drawWindow(const Window& w, const gdi::Rect& area);
    void drawIcons(const gdi::Rect& area);

    std::vector<Window> windows_;          // bottom to top
    std::vector<WindowId> icons_;          // minimised windows in the order minimised
    WindowId active_ = 0;
    gdi::Surface screen_;
    std::vector<gdi::Rect> damaged_;       // to be composed again
    std::vector<gdi::Rect> changed_;       // composed again since takeChanged()
    std::vector<InputEvent> events_;       // made by the desktop itself, for takeEvents()
    std::optional<Tracking> tracking_;
    std::optional<OpenMenu> menu_;
    DoubleClick clicks_;
    WindowId grab_ = 0;                    // the window a held button was pressed in
    int buttons_ = 0;                      // bit per held button
    uint16_t mods_ = 0;
    bool pointerKnown_ = false;            // the pointer has been somewhere on the desktop
    int pointerX_ = 0, pointerY_ = 0;      // where it was last
    std::bitset<256> keptKeys_;            // keys gone down to the desktop: their release stays too
};

}  // namespace desktop
