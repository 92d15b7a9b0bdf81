#include "platform/backends/web/web_backend.h"

#include "platform/backends/web/page.h"
#include "platform/backends/web/page_input.h"
#include "platform/backends/web/rgba.h"

#include <emscripten.h>

#include <cstdio>
#include <map>

namespace platform {
namespace {

// Without pacing the browser still gets its turn this often, so the page stays responsive.
constexpr double kTurnMilliseconds = 16;

class WebBackend : public Backend {
public:
    explicit WebBackend(bool paced) : paced_(paced) {}

    WindowId open(const WindowSpec& spec) override {
        WindowId id = nextId_++;
        if (main_ == 0) main_ = id;
        windows_[id] = {spec, false};
        tell(id);
        return id;
    }
    void close(WindowId id) override {
        windows_.erase(id);
        zelph_page_window_closed(id);
    }
    void setTitle(WindowId id, const std::string& title) override {
        change(id, [&](Shown& w) { w.spec.title = title; });
        if (id == main_) zelph_page_set_title(title.c_str());
    }
    void setIcon(WindowId, int, int, const std::vector<uint32_t>&) override {}
    void move(WindowId id, int x, int y) override {
        change(id, [&](Shown& w) { w.spec.x = x, w.spec.y = y; });
    }
    void resize(WindowId id, int width, int height) override {
        change(id, [&](Shown& w) { w.spec.width = width, w.spec.height = height; });
    }
    void show(WindowId id, bool visible) override {
        change(id, [&](Shown& w) { w.visible = visible; });
    }
    void present(WindowId id, const gdi::Surface& surface) override {
        if (id != main_) return;
        zelph_page_set_screen(surface.width, surface.height);
        const std::vector<uint8_t>& rgba = web::ToRgba(surface, surface.bounds());
        zelph_page_paint(rgba.data(), 0, 0, surface.width, surface.height);
        giveTurn();
    }
    void poll(std::vector<InputEvent>& out) override { web::TakePageInput(main_, out); }
    void idle(int milliseconds) override { emscripten_sleep(milliseconds); }
    void messageBox(const std::string& caption, const std::string& text) override {
        std::fprintf(stderr, "[%s] %s\n", caption.c_str(), text.c_str());
    }
    void position(WindowId id, int& x, int& y) override {
        auto it = windows_.find(id);
        x = it == windows_.end() ? 0 : it->second.spec.x;
        y = it == windows_.end() ? 0 : it->second.spec.y;
    }

private:
    void giveTurn() {
        if (!paced_ && emscripten_get_now() - lastTurn_ < kTurnMilliseconds) return;
        zelph_page_next_frame();
        lastTurn_ = emscripten_get_now();
    }

    struct Shown {
        WindowSpec spec;
        bool visible = false;
    };
    template <typename Change>
    void change(WindowId id, Change how) {
        auto it = windows_.find(id);
        if (it == windows_.end()) return;
        how(it->second);
        tell(id);
    }
    void tell(WindowId id) {
        const Shown& w = windows_[id];
        int x = id == main_ ? 0 : w.spec.x, y = id == main_ ? 0 : w.spec.y;
        zelph_page_window(id, w.spec.title.c_str(), x, y, w.spec.width, w.spec.height, w.visible);
    }

    std::map<WindowId, Shown> windows_;
    WindowId nextId_ = 1;
    WindowId main_ = 0;  // the window opened first; its presents pace the animation
    bool paced_;
    double lastTurn_ = 0;
};

}  // namespace

std::unique_ptr<Backend> CreateWebBackend(bool paced) { return std::make_unique<WebBackend>(paced); }

}  // namespace platform
