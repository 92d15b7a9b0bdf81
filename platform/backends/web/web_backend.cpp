#include "platform/backends/web/web_backend.h"

#include "platform/backends/web/canvas.h"
#include "platform/backends/web/page_input.h"
#include "platform/backends/web/rgba.h"
#include "platform/desktop/desktop.h"

#include <emscripten.h>

#include <algorithm>
#include <map>
#include <utility>

namespace platform {
namespace {

// Without pacing the browser still gets its turn this often, so the page stays responsive.
constexpr double kTurnMilliseconds = 16;

// Where the page is told a window is, so that tests and tools can find it.
struct Told {
    std::string title;
    int x = 0, y = 0, width = 0, height = 0;
    bool visible = false;
    bool operator==(const Told&) const = default;
};

gdi::Rect FitScreen(int scale) {
    int width = 0, height = 0;
    zelph_page_fit_screen(scale, &width, &height);
    return {0, 0, std::clamp(width, 1, gdi::kMaxSurfaceSide), std::clamp(height, 1, gdi::kMaxSurfaceSide)};
}

class WebBackend : public Backend {
public:
    WebBackend(bool paced, int scale)
        : paced_(paced), scale_(scale), desktop_(FitScreen(scale).width(), FitScreen(scale).height()),
          shownWidth_(desktop_.width()), shownHeight_(desktop_.height()) {
        zelph_page_set_screen(desktop_.width(), desktop_.height());
    }

    WindowId open(const WindowSpec& spec) override {
        WindowId id = nextId_++;
        if (main_ == 0) {
            main_ = id;
            zelph_page_set_title(spec.title.c_str());
        }
        desktop_.open(id, spec);
        told_[id] = {};
        windows_[id] = {spec.title, 0, 0, spec.width, spec.height, false};
        return id;
    }
    void close(WindowId id) override {
        desktop_.close(id);
        told_.erase(id);
        windows_.erase(id);
        zelph_page_window_closed(id);
    }
    void setTitle(WindowId id, const std::string& title) override {
        desktop_.setTitle(id, title);
        if (auto it = windows_.find(id); it != windows_.end()) it->second.title = title;
        if (id == main_) zelph_page_set_title(title.c_str());
    }
    void setIcon(WindowId id, int width, int height, const std::vector<uint32_t>& argb) override {
        desktop_.setIcon(id, width, height, argb);
    }
    void move(WindowId id, int x, int y) override { desktop_.move(id, x, y); }
    void resize(WindowId id, int width, int height) override {
        desktop_.resize(id, width, height);
        keepSize(id, width, height);
    }
    void show(WindowId id, bool visible) override {
        desktop_.show(id, visible);
        if (auto it = windows_.find(id); it != windows_.end()) it->second.visible = visible;
    }
    void activate(WindowId id) override { desktop_.activate(id); }
    void enable(WindowId id, bool enabled) override { desktop_.enable(id, enabled); }
    void position(WindowId id, int& x, int& y) override { desktop_.position(id, x, y); }
    desktop::Desktop* desktop() override { return &desktop_; }

    void present(WindowId id, const gdi::Surface& surface) override {
        desktop_.present(id, surface);
        if (id != main_) return;
        show();
        giveTurn();
    }
    void poll(std::vector<InputEvent>& out) override {
        std::vector<InputEvent> raw;
        bool resized = false;
        web::TakePageInput(0, raw, &resized);
        desktop_.takeEvents(out);
        if (resized) fitScreen(out);
        for (const InputEvent& e : raw) desktop_.input(e, out);
        for (const InputEvent& e : out)
            if (e.type == InputEvent::Type::Resized) keepSize(e.window, e.width, e.height);
        show();
    }
    // What changed on the desktop since the last poll (a new title, say) is shown before
    // the page sleeps until input.
    void idle(int milliseconds) override {
        show();
        zelph_page_idle(milliseconds);
    }
    // The layer shows the box on this desktop, where the visitor answers it.
    bool messageBox(const std::string&, const std::string&) override { return true; }

private:
    // Copies the rectangles of the desktop that changed into the canvas, all of it when
    // the desktop took a new size (a script's "desktop screen") or after a replay skipped
    // to its end, which shows nothing on the way.
    void show() {
        if (zelph_page_skipping()) {
            skipped_ = true;
            return;
        }
        if (skipped_ || desktop_.width() != shownWidth_ || desktop_.height() != shownHeight_) return showWhole();
        const gdi::Surface& screen = desktop_.compose();
        for (const gdi::Rect& r : desktop_.takeChanged()) {
            gdi::Rect part = r.intersect(screen.bounds());
            if (part.empty()) continue;
            const std::vector<uint8_t>& rgba = web::ToRgba(screen, part);
            zelph_page_paint(rgba.data(), part.left, part.top, part.width(), part.height());
        }
        tellWindows();
    }
    void fitScreen(std::vector<InputEvent>& out) {
        gdi::Rect fit = FitScreen(scale_);
        if (fit.width() == desktop_.width() && fit.height() == desktop_.height()) return;
        desktop_.resizeScreen(fit.width(), fit.height(), out);
        showWhole();
    }
    void showWhole() {
        skipped_ = false;
        shownWidth_ = desktop_.width();
        shownHeight_ = desktop_.height();
        zelph_page_set_screen(desktop_.width(), desktop_.height());
        const gdi::Surface& screen = desktop_.compose();
        desktop_.takeChanged();
        const std::vector<uint8_t>& rgba = web::ToRgba(screen, screen.bounds());
        zelph_page_paint(rgba.data(), 0, 0, screen.width, screen.height);
        tellWindows();
    }
    void keepSize(WindowId id, int width, int height) {
        auto it = windows_.find(id);
        if (it == windows_.end()) return;
        it->second.width = width;
        it->second.height = height;
    }
    void tellWindows() {
        for (auto& [id, told] : told_) {
            Told now = windows_[id];
            desktop_.position(id, now.x, now.y);
            if (now == told) continue;
            told = now;
            zelph_page_window(id, now.title.c_str(), now.x, now.y, now.width, now.height, now.visible);
        }
    }
    void giveTurn() {
        if (paced_) return zelph_page_next_frame();
        if (emscripten_get_now() - lastTurn_ < kTurnMilliseconds) return;
        zelph_page_yield();
        lastTurn_ = emscripten_get_now();
    }

    bool paced_;
    int scale_;  // device pixels per desktop pixel chosen by hand; 0: the page's rule
    desktop::Desktop desktop_;
    int shownWidth_, shownHeight_;  // the canvas's size
    bool skipped_ = false;          // the canvas shows nothing of the frames since
    std::map<WindowId, Told> told_;     // each window as the page last heard of it
    std::map<WindowId, Told> windows_;  // each window's title, surface size and showing as they are now
    WindowId nextId_ = 1;
    WindowId main_ = 0;  // the window opened first; its presents pace the animation
    double lastTurn_ = 0;
};

}  // namespace

std::unique_ptr<Backend> CreateWebBackend(bool paced, int scale) { return std::make_unique<WebBackend>(paced, scale); }

}  // namespace platform
