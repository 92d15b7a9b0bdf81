#include "platform/backends/web/web_backend.h"

#include "platform/backends/web/page.h"
#include "platform/backends/web/page_input.h"
#include "platform/backends/web/rgba.h"

#include <emscripten.h>

#include <cstdio>
#include <map>

namespace platform {
namespace {

class WebBackend : public Backend {
public:
    WindowId open(const WindowSpec& spec) override {
        WindowId id = nextId_++;
        if (main_ == 0) main_ = id;
        specs_[id] = spec;
        return id;
    }
    void close(WindowId id) override { specs_.erase(id); }
    void setTitle(WindowId id, const std::string& title) override {
        if (id == main_) zelph_page_set_title(title.c_str());
    }
    void setIcon(WindowId, int, int, const std::vector<uint32_t>&) override {}
    void move(WindowId id, int x, int y) override {
        if (auto it = specs_.find(id); it != specs_.end()) it->second.x = x, it->second.y = y;
    }
    void resize(WindowId id, int width, int height) override {
        if (auto it = specs_.find(id); it != specs_.end()) it->second.width = width, it->second.height = height;
    }
    void show(WindowId, bool) override {}
    void present(WindowId id, const gdi::Surface& surface) override {
        if (id != main_) return;
        zelph_page_set_screen(surface.width, surface.height);
        const std::vector<uint8_t>& rgba = web::ToRgba(surface, surface.bounds());
        zelph_page_paint(rgba.data(), 0, 0, surface.width, surface.height);
        zelph_page_next_frame();
    }
    void poll(std::vector<InputEvent>& out) override { web::TakePageInput(main_, out); }
    void idle(int milliseconds) override { emscripten_sleep(milliseconds); }
    void messageBox(const std::string& caption, const std::string& text) override {
        std::fprintf(stderr, "[%s] %s\n", caption.c_str(), text.c_str());
    }
    void position(WindowId id, int& x, int& y) override {
        auto it = specs_.find(id);
        x = it == specs_.end() ? 0 : it->second.x;
        y = it == specs_.end() ? 0 : it->second.y;
    }

private:
    std::map<WindowId, WindowSpec> specs_;
    WindowId nextId_ = 1;
    WindowId main_ = 0;  // the window opened first; its presents pace the animation
};

}  // namespace

std::unique_ptr<Backend> CreateWebBackend() { return std::make_unique<WebBackend>(); }

}  // namespace platform
