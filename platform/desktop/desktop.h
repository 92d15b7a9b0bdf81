// The layer's own desktop, for backends without a window manager (the browser page, the
// headless backend with --desktop). It keeps the top-level windows in z-order, draws
// their frames and captions in the classic look, moves a window by its caption, resizes
// a sizing frame, and composes everything into one surface.
//
// How a backend uses it:
//   - it owns one Desktop of the size of its screen (the canvas, a virtual display);
//   - it forwards the window calls of platform::Backend (open, close, setTitle, move,
//     resize, show, present, activate, position) to the Desktop of the same name, and
//     returns the Desktop from Backend::desktop();
//   - in poll() it hands each raw pointer or key event, in desktop coordinates, to
//     input(); what comes out are the layer's events (a window's surface coordinates,
//     FocusGained, Resized), which the backend appends to poll's output;
//   - after presents it calls compose() and shows the composed surface, updating only
//     the rectangles takeChanged() returns;
//   - when its screen changes size it calls resizeScreen() and passes its events on.
#pragma once

#include "platform/backends/backend.h"
#include "platform/desktop/placement.h"
#include "platform/gdi/surface.h"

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
    // top left corner, as in WindowSpec; the frame and caption lie around it.
    void open(WindowId id, const WindowSpec& spec);
    void close(WindowId id);
    void setTitle(WindowId id, const std::string& title);
    void move(WindowId id, int x, int y);
    void resize(WindowId id, int width, int height);
    void show(WindowId id, bool visible);
    void present(WindowId id, const gdi::Surface& surface);
    // The window becomes the active one (its caption in the active colours) and comes to
    // the top with the windows it owns.
    void activate(WindowId id);
    void position(WindowId id, int& x, int& y) const;

    // One raw event in desktop coordinates; appends the events the layer should see
    // (marked byDesktop).
    void input(const InputEvent& e, std::vector<InputEvent>& out);

    // Brings the composed surface up to date.
    const gdi::Surface& compose();
    // The rectangles of the composed surface that changed since the last call (none when
    // nothing did); a screenshot that composes in between takes nothing away from them.
    std::vector<gdi::Rect> takeChanged();
    // The screen took a new size: windows are kept within reach and maximised ones fill
    // it again (their Resized events go to out).
    void resizeScreen(int width, int height, std::vector<InputEvent>& out);

    int width() const { return screen_.width; }
    int height() const { return screen_.height; }
    WindowId active() const { return active_; }
    // Visible windows from the bottom to the top.
    std::vector<WindowId> zOrder() const;
    // The window's outer rectangle (frame and caption included); empty when unknown.
    gdi::Rect outerRect(WindowId id) const;
    // The sides a press at this point would size (Edge bits; 0 off every sizing frame),
    // for a backend that shows the sizing pointer there.
    int sizingEdgesAt(int x, int y) const;

private:
    struct Window {
        WindowId id = 0;
        WindowSpec spec;
        bool visible = false;
        gdi::Surface surface;              // as last presented
        std::optional<gdi::Rect> restore;  // outer rectangle before it was maximised
    };
    struct Tracking {
        WindowId id = 0;
        int edges = 0;                     // Edge bits; 0 moves the window
        int startX = 0, startY = 0;        // where the drag began
        gdi::Rect startOuter;
    };

    Window* find(WindowId id);
    const Window* find(WindowId id) const;
    // The topmost visible window with a point of its outer rectangle, and which part.
    Window* windowAt(int x, int y, Hit& hit);
    void raise(WindowId id);
    void damage(const gdi::Rect& r);
    void damage(const Window& w) { damage(OuterRect(w.spec)); }
    void place(Window& w, const gdi::Rect& outer, std::vector<InputEvent>* out);
    void toggleMaximized(Window& w, std::vector<InputEvent>& out);

    void press(const InputEvent& e, std::vector<InputEvent>& out);
    void release(const InputEvent& e, std::vector<InputEvent>& out);
    void pointer(const InputEvent& e, std::vector<InputEvent>& out);
    void track(int x, int y, std::vector<InputEvent>& out);
    void toWindow(const Window& w, InputEvent e, std::vector<InputEvent>& out) const;
    void route(const InputEvent& e, std::vector<InputEvent>& out);

    std::vector<Window> windows_;          // bottom to top
    WindowId active_ = 0;
    gdi::Surface screen_;
    std::vector<gdi::Rect> damaged_;       // to be composed again
    std::vector<gdi::Rect> changed_;       // composed again since takeChanged()
    std::optional<Tracking> tracking_;
    WindowId grab_ = 0;                    // the window a held button was pressed in
    int buttons_ = 0;                      // bit per held button
    uint16_t mods_ = 0;
};

}  // namespace desktop
