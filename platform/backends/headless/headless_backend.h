// The in-memory desktop: windows are surfaces kept in memory, input comes from tests
// and scripts, message boxes are recorded and written to stderr.
#pragma once

#include "platform/backends/backend.h"

#include <deque>
#include <map>
#include <utility>

namespace platform {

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

    WindowId open(const WindowSpec& spec) override;
    void close(WindowId id) override;
    void setTitle(WindowId id, const std::string& title) override;
    void setIcon(WindowId id, int width, int height, const std::vector<uint32_t>& argb) override;
    void move(WindowId id, int x, int y) override;
    void resize(WindowId id, int width, int height) override;
    void show(WindowId id, bool visible) override;
    void present(WindowId id, const gdi::Surface& surface) override;
    void poll(std::vector<InputEvent>& out) override;
    void idle(int) override {}
    void messageBox(const std::string& caption, const std::string& text) override;
    void position(WindowId id, int& x, int& y) override;

    // Queues input for the next poll.
    void inject(const InputEvent& event) { pending_.push_back(event); }
    bool hasPendingInput() const { return !pending_.empty(); }
    const Window* window(WindowId id) const;
    const std::map<WindowId, Window>& windows() const { return windows_; }
    const std::vector<Box>& messageBoxes() const { return boxes_; }

private:
    std::map<WindowId, Window> windows_;
    std::deque<InputEvent> pending_;
    std::vector<Box> boxes_;
    WindowId nextId_ = 1;
};

// The current backend when it is the headless one (it is made the current one if none is set).
HeadlessBackend& Headless();

}  // namespace platform
