// One desktop window of the layer: an SDL window and the presenter that shows its
// surface `scale` times larger, by the present path chosen for the machine.
#pragma once

#include "platform/backend.h"
#include "platform/backends/sdl/frame_pacer.h"
#include "platform/backends/sdl/present_path.h"
#include "platform/backends/sdl/presenter.h"
#include "platform/backends/sdl/sdl_handles.h"

#include <optional>
#include <string>

namespace platform::sdl {

class SdlWindow {
public:
    struct Options {
        int scale = 1;
        bool waitForDisplay = false;  // presents keep the display's rhythm
        PresentPath present = PresentPath::Gl;  // Gl or Surface
        SDL_Window* owner = nullptr;  // stays above this window
    };

    // Null with `error` set when SDL cannot make the window or its presenter.
    static std::unique_ptr<SdlWindow> Create(const WindowSpec& spec, const Options& options,
                                             std::string& error);

    SDL_Window* handle() const { return window_.get(); }
    Uint32 sdlId() const { return SDL_GetWindowID(window_.get()); }
    int contentWidth() const { return width_; }
    int contentHeight() const { return height_; }

    void setTitle(const std::string& title);
    void setIcon(int width, int height, const std::vector<uint32_t>& argb);
    void move(int x, int y);
    void resize(int width, int height);
    void show(bool visible);
    void present(const gdi::Surface& surface);
    void position(int& x, int& y) const;
    // Takes a new size from the desktop, brought within the largest a window may have;
    // false when the content size did not change.
    bool takeResize(int& width, int& height);
    // A new desktop window in place of this one, with its title, place, size, icon and
    // visibility, for a window another program destroyed; null with `error` when SDL
    // cannot make it.
    std::unique_ptr<SdlWindow> remake(SDL_Window* owner, std::string& error) const;
    // Another program destroyed the desktop window: nothing more is asked of it (SDL would
    // wait for replies about it that never come), and letting it go does not wait either.
    void markDestroyed() { destroyed_ = true; }
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;
    const std::string& title() const { return spec_.title; }
    const WindowSpec& spec() const { return spec_; }

private:
    SdlWindow(WindowHandle window, std::unique_ptr<Presenter> presenter, const WindowSpec& spec,
              const Options& options);
    bool onScreen() const;

    WindowSpec spec_;  // as last set, for remake()
    Options options_;
    bool visible_ = false;
    bool destroyed_ = false;
    std::vector<uint32_t> icon_;
    int iconWidth_ = 0, iconHeight_ = 0;
    WindowHandle window_;
    std::unique_ptr<Presenter> presenter_;
    int scale_;
    int width_, height_;  // content size in surface pixels
    std::optional<FramePacer> pacer_;
};

}  // namespace platform::sdl
