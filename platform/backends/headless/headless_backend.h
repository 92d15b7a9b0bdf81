// The in-memory desktop: windows are surfaces kept in memory, message boxes are recorded
// and written to stderr. It has no input of its own: tests and scripts give theirs
// through the layer's input source (user::SetInputDriver in platform/observe.h). On
// request it also keeps the layer's own desktop (frames, captions, z-order, one composed
// surface), so that tests and scripts see what a backend without a window manager shows;
// only then are message boxes shown and waited for, otherwise they count as answered at once.
#pragma once

#include "platform/backend.h"
#include "platform/desktop/desktop.h"

#include <map>
#include <utility>

namespace platform {

// The desktop of --headless --desktop: a display of the classic SVGA size.
inline constexpr int kHeadlessDesktopWidth = 800, kHeadlessDesktopHeight = 600;

class HeadlessBackend : public Backend {
public:
    struct Window {
        WindowSpec spec;
        bool visible = false;
        gdi::Surface presented;  // the last surface shown
        int presents = 0;
        int iconWidth = 0, iconHeight = 0;
        std::vector<uint32_t> icon;
    };
    struct Box {
        std::string caption, text;
    };

    HeadlessBackend() = default;
    // With the layer's own desktop of that size.
    HeadlessBackend(int desktopWidth, int desktopHeight);

    WindowId open(const WindowSpec& spec) override;
    void close(WindowId id) override;
    void setTitle(WindowId id, const std::string& title) override;
    void setIcon(WindowId id, int width, int height, const std::vector<uint32_t>& argb) override;
    void move(WindowId id, int x, int y) override;
    void resize(WindowId id, int width, int height) override;
    void show(WindowId id, bool visible) override;
    void present(WindowId id, const gdi::Surface& surface) override;
    // Only the events of the layer's own desktop (a window it opened maximised).
    void poll(std::vector<InputEvent>& out) override {
        if (desktop_) desktop_->takeEvents(out);
    }
    void idle(int) override {}
    // Records the box and writes it to stderr; only a desktop of its own can show it.
    bool messageBox(const std::string& caption, const std::string& text) override;
    void position(WindowId id, int& x, int& y) override;
    void activate(WindowId id) override;
    void enable(WindowId id, bool enabled) override;
    desktop::Desktop* desktop() override { return desktop_.get(); }
    // The layer's desktop, when it draws one, else the area set (by default everywhere).
    gdi::Rect workArea() override {
        return desktop_ ? gdi::Rect{0, 0, desktop_->width(), desktop_->height()} : workArea_;
    }

    // Sets the desktop area that windows are kept within, when there is no layer desktop.
    void setWorkArea(const gdi::Rect& area) { workArea_ = area; }
    const Window* window(WindowId id) const;
    const std::map<WindowId, Window>& windows() const { return windows_; }
    const std::vector<Box>& messageBoxes() const { return boxes_; }

private:
    std::map<WindowId, Window> windows_;
    std::unique_ptr<desktop::Desktop> desktop_;
    std::vector<Box> boxes_;
    WindowId nextId_ = 1;
    gdi::Rect workArea_ = Backend::workArea();
};

// The current backend when it is the headless one (it is made the current one if none is set).
HeadlessBackend& Headless();

}  // namespace platform
