#include "platform/backends/sdl/sdl_window.h"

#include "platform/backends/sdl/event_translation.h"
#include "platform/backends/sdl/x11_connection.h"
#include "platform/backends/sdl/x11_desktop.h"

#include <algorithm>

namespace platform::sdl {
namespace {

// No display is wider than 8192 pixels (8K is 7680), and the renderer backs a desktop
// window with buffers of its whole size: a window is kept within this many desktop
// pixels a side, and its content within the largest surface.
constexpr int kMaxDesktopSide = 8192;

int MaxContentSide(int scale) { return std::min(gdi::kMaxSurfaceSide, kMaxDesktopSide / std::max(scale, 1)); }

int ContentSide(int side, int scale) { return std::clamp(side, 1, MaxContentSide(scale)); }

}  // namespace

std::unique_ptr<SdlWindow> SdlWindow::Create(const WindowSpec& spec, const Options& options,
                                             std::string& error) {
    // Owned windows are dialogs to a window manager. The hint is read when the X window is
    // made, and again if the renderer has to remake it, so it covers both.
    std::optional<ScopedHint> windowType;
    if (options.owner) windowType.emplace(SDL_HINT_X11_WINDOW_TYPE, "_NET_WM_WINDOW_TYPE_DIALOG");

    Uint32 flags = SDL_WINDOW_HIDDEN | (spec.resizable ? SDL_WINDOW_RESIZABLE : 0);
    int s = options.scale;
    WindowHandle window(SDL_CreateWindow(spec.title.c_str(), spec.x * s, spec.y * s,
                                         ContentSide(spec.width, s) * s, ContentSide(spec.height, s) * s,
                                         flags));
    if (!window) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return nullptr;
    }
    SDL_SetWindowMaximumSize(window.get(), MaxContentSide(s) * s, MaxContentSide(s) * s);
    std::unique_ptr<Presenter> presenter =
        options.present == PresentPath::Surface
            ? CreateSurfacePresenter(window.get(), s)
            : CreateRendererPresenter(window.get(), s, options.waitForDisplay, error);
    if (!presenter) return nullptr;
    // Set after the presenter exists, as making a renderer may replace the X window. On X11 this
    // only marks the window transient for its owner (WM_TRANSIENT_FOR): window managers
    // keep it above the owner without blocking the owner; a plain X server keeps it
    // above because it is mapped after the owner and nothing restacks.
    if (options.owner) SDL_SetWindowModalFor(window.get(), options.owner);
    // Before the window is first shown, so that the window manager frames it so.
    if (spec.caption > 0 && !spec.systemMenu) AskForCaptionAndBorderOnly(window.get());
    return std::unique_ptr<SdlWindow>(new SdlWindow(std::move(window), std::move(presenter), spec, options));
}

SdlWindow::SdlWindow(WindowHandle window, std::unique_ptr<Presenter> presenter, const WindowSpec& spec,
                     const Options& options)
    : spec_(spec),
      options_(options),
      window_(std::move(window)),
      presenter_(std::move(presenter)),
      scale_(options.scale),
      width_(spec.width),
      height_(spec.height) {
    if (options.waitForDisplay) pacer_.emplace(RefreshRateOf(window_.get()));
}

SdlWindow::~SdlWindow() {
    if (destroyed_) EndWaitForUnmapOfDestroyed(window_.get());
}

void SdlWindow::setTitle(const std::string& title) {
    spec_.title = title;
    if (destroyed_) return;
    SDL_SetWindowTitle(window_.get(), title.c_str());
}

void SdlWindow::setIcon(int width, int height, const std::vector<uint32_t>& argb) {
    if (width <= 0 || height <= 0 || argb.size() != size_t(width) * size_t(height)) return;
    icon_ = argb;
    iconWidth_ = width;
    iconHeight_ = height;
    if (destroyed_) return;
    SurfaceHandle icon(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(argb.data()), width,
                                                          height, 32, width * 4,
                                                          SDL_PIXELFORMAT_ARGB8888));
    if (icon) SDL_SetWindowIcon(window_.get(), icon.get());
}

void SdlWindow::move(int x, int y) {
    spec_.x = x;
    spec_.y = y;
    if (destroyed_) return;
    SDL_SetWindowPosition(window_.get(), x * scale_, y * scale_);
}

void SdlWindow::resize(int width, int height) {
    width_ = width;
    height_ = height;
    presenter_->forget();
    if (destroyed_) return;
    SDL_SetWindowSize(window_.get(), ContentSide(width, scale_) * scale_, ContentSide(height, scale_) * scale_);
}

void SdlWindow::show(bool visible) {
    visible_ = visible;
    if (destroyed_) return;
    if (visible) {
        SDL_ShowWindow(window_.get());
    } else {
        SDL_HideWindow(window_.get());
    }
}

bool SdlWindow::onScreen() const {
    return !(SDL_GetWindowFlags(window_.get()) & (SDL_WINDOW_HIDDEN | SDL_WINDOW_MINIMIZED));
}

void SdlWindow::present(const gdi::Surface& surface) {
    if (surface.width <= 0 || surface.height <= 0 ||
        surface.pixels.size() < size_t(surface.width) * size_t(surface.height) || destroyed_)
        return;
    bool visible = onScreen();
    presenter_->present(surface, surface.damage, visible);
    if (pacer_ && !(visible && presenter_->waitsForDisplay())) pacer_->waitForNextFrame();
}

void SdlWindow::position(int& x, int& y) const {
    SDL_GetWindowPosition(window_.get(), &x, &y);
    x = FloorDiv(x, scale_);
    y = FloorDiv(y, scale_);
}

bool SdlWindow::takeResize(int& width, int& height) {
    presenter_->forget();
    // A desktop without a window manager lets any client make the window any size: one
    // beyond the largest is brought back at once, before anything is drawn at that size.
    if (width > MaxContentSide(scale_) || height > MaxContentSide(scale_)) {
        width = std::min(width, MaxContentSide(scale_));
        height = std::min(height, MaxContentSide(scale_));
        SDL_SetWindowSize(window_.get(), width * scale_, height * scale_);
    }
    if (width == width_ && height == height_) return false;
    width_ = width;
    height_ = height;
    return true;
}

std::unique_ptr<SdlWindow> SdlWindow::remake(SDL_Window* owner, std::string& error) const {
    WindowSpec spec = spec_;
    spec.width = width_;
    spec.height = height_;
    Options options = options_;
    options.owner = owner;
    auto window = Create(spec, options, error);
    if (!window) return nullptr;
    if (!icon_.empty()) window->setIcon(iconWidth_, iconHeight_, icon_);
    if (visible_) window->show(true);
    return window;
}

}  // namespace platform::sdl
