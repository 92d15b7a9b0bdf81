#include "platform/backends/sdl/sdl_backend.h"

#include "platform/backends/sdl/display_failure.h"
#include "platform/backends/sdl/display_scale.h"
#include "platform/backends/sdl/event_translation.h"
#include "platform/backends/sdl/made_up_keys.h"
#include "platform/backends/sdl/pointer_gestures.h"
#include "platform/backends/sdl/sdl_window.h"
#include "platform/backends/sdl/x11_connection.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <utility>
#include <vector>

namespace platform {
namespace {

using sdl::SdlWindow;

// SDL video for the lifetime of the backend.
class SdlVideo {
public:
    SdlVideo() = default;
    ~SdlVideo() {
        sdl::TakeX11Errors();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    SdlVideo(const SdlVideo&) = delete;
    SdlVideo& operator=(const SdlVideo&) = delete;
};

void SetDesktopHints() {
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");  // nearest-neighbour pixels when scaled
    // A window surface is the display's own shared memory, not a texture of a renderer
    // SDL would make behind it (and remake the window for).
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // The layer decides what a close means; closing the last window is not a quit.
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    // The click that brings a window the focus is a click like any other.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    // Signals belong to the host, which ends the run cleanly on them.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // A windowed program: leave the desktop's compositor on.
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
}

class SdlBackend : public Backend {
public:
    SdlBackend(std::unique_ptr<SdlVideo> video, const SdlOptions& options, bool x11)
        : video_(std::move(video)), vsync_(options.vsync), scale_(options.scale), present_(options.present), x11_(x11) {}

    WindowId open(const WindowSpec& spec) override;
    void close(WindowId id) override { windows_.erase(id); }
    void setTitle(WindowId id, const std::string& title) override {
        if (auto* w = find(id)) w->setTitle(title);
    }
    void setIcon(WindowId id, int width, int height, const std::vector<uint32_t>& argb) override {
        if (auto* w = find(id)) w->setIcon(width, height, argb);
    }
    void move(WindowId id, int x, int y) override {
        if (auto* w = find(id)) w->move(x, y);
    }
    void resize(WindowId id, int width, int height) override {
        if (auto* w = find(id)) w->resize(width, height);
    }
    void show(WindowId id, bool visible) override {
        if (auto* w = find(id)) w->show(visible);
    }
    void present(WindowId id, const gdi::Surface& surface) override {
        if (auto* w = find(id)) w->present(surface);
    }
    void poll(std::vector<InputEvent>& out) override;
    void idle(int milliseconds) override { SDL_WaitEventTimeout(nullptr, gestures_.sleep(SDL_GetTicks(), milliseconds)); }
    // The layer shows the box as a window of its own, in the look of the program's dialogs.
    bool messageBox(const std::string&, const std::string&) override { return true; }
    void position(WindowId id, int& x, int& y) override;
    gdi::Rect workArea() override;
    // Room for a window manager's icon and three buttons (about 24 pixels each in common
    // themes) and the margins between them, in the system font's larger pixels.
    int captionRoom() override { return 128; }

private:
    SdlWindow* find(WindowId id) {
        auto it = windows_.find(id);
        return it == windows_.end() ? nullptr : it->second.get();
    }
    WindowId findBySdlId(Uint32 sdlId) const;
    WindowId findByX11Window(unsigned long x11Window) const;
    void take(const sdl::QueuedEvent& queued, std::vector<InputEvent>& out);
    void takenAway(unsigned long x11Window, std::vector<InputEvent>& out);
    void remakeTakenAway(std::vector<InputEvent>& out);

    std::unique_ptr<SdlVideo> video_;  // first member: SDL stops after every window is gone
    std::map<WindowId, std::unique_ptr<SdlWindow>> windows_;
    WindowId nextId_ = 1;
    WindowId mainWindow_ = 0;  // the window opened first
    std::vector<WindowId> takenAway_;  // destroyed by another program, asked to close
    sdl::PointerGestures gestures_;
    bool vsync_;
    int scale_;
    PresentPath present_;  // Gl or Surface
    bool x11_;             // on an X display, whose raw events tell SDL's made-up keys apart
};

WindowId SdlBackend::open(const WindowSpec& spec) {
    SdlWindow::Options options;
    options.scale = scale_;
    options.waitForDisplay = vsync_ && mainWindow_ == 0;
    options.present = present_;
    if (auto* owner = find(spec.owner)) options.owner = owner->handle();
    std::string error;
    auto window = SdlWindow::Create(spec, options, error);
    if (!window) {
        std::fprintf(stderr, "quorvex: %s\n", error.c_str());
        return 0;
    }
    WindowId id = nextId_++;
    if (mainWindow_ == 0) mainWindow_ = id;
    windows_[id] = std::move(window);
    return id;
}

WindowId SdlBackend::findBySdlId(Uint32 sdlId) const {
    for (const auto& [id, window] : windows_)
        if (window->sdlId() == sdlId) return id;
    return 0;
}

WindowId SdlBackend::findByX11Window(unsigned long x11Window) const {
    for (const auto& [id, window] : windows_)
        if (x11Window && sdl::X11WindowOf(window->handle()) == x11Window) return id;
    return 0;
}

// Translates one SDL event, the wheel and the fingers through the gestures; a size the
// window already has is no news to the layer. SDL
// names no window for a key that came while it knew of no window with the keyboard (the
// desktop's focus following the pointer, as without a window manager once a focused
// window has gone): such a key goes to the window its raw X event went to.
void SdlBackend::take(const sdl::QueuedEvent& queued, std::vector<InputEvent>& out) {
    const SDL_Event& event = queued.event;
    WindowId id = 0;
    if (event.type != SDL_QUIT) {
        id = findBySdlId(sdl::SdlWindowIdOf(event));
        if (id == 0) id = findByX11Window(queued.x11Window);
        if (id == 0) return;
        const SdlWindow* window = find(id);
        if (gestures_.take(event, {id, scale_, window->contentWidth(), window->contentHeight()}, out)) return;
    }
    InputEvent input;
    if (!sdl::TranslateEvent(event, id, scale_, input)) return;
    if (input.type == InputEvent::Type::Resized && !find(id)->takeResize(input.width, input.height)) return;
    out.push_back(input);
}

// Everything queued is taken first, so that a key SDL made up can be told from the real
// events that follow it; SDL's key event for a key of the desktop's comes right after the
// raw X event.
void SdlBackend::poll(std::vector<InputEvent>& out) {
    remakeTakenAway(out);
    std::vector<sdl::QueuedEvent> queued;
    unsigned long desktopKeyWindow = 0;  // the X window of the raw key event just taken
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_SYSWMEVENT) {
            desktopKeyWindow = sdl::X11KeyWindow(event);
            if (unsigned long destroyed = sdl::DestroyedX11Window(event))
                queued.push_back({.event = event, .destroyedX11Window = destroyed});
            continue;
        }
        const bool key = event.type == SDL_KEYDOWN || event.type == SDL_KEYUP;
        queued.push_back({.event = event,
                          .madeUp = x11_ && key && !desktopKeyWindow,
                          .x11Window = key ? desktopKeyWindow : 0});
        desktopKeyWindow = 0;
    }
    sdl::LeaveOutMadeUpKeys(queued);
    for (const sdl::QueuedEvent& q : queued) {
        if (q.destroyedX11Window) takenAway(q.destroyedX11Window, out);
        else take(q, out);
    }
    if (auto press = gestures_.due(SDL_GetTicks()); press && find(press->window)) out.push_back(*press);
}

// Another program destroyed one of the windows: the layer is asked to close it, as when
// the user closes it.
void SdlBackend::takenAway(unsigned long x11Window, std::vector<InputEvent>& out) {
    for (const auto& [id, window] : windows_) {
        if (sdl::X11WindowOf(window->handle()) != x11Window) continue;
        std::fprintf(stderr, "quorvex: another program closed the window \"%s\"\n", window->title().c_str());
        window->markDestroyed();
        InputEvent close;
        close.type = InputEvent::Type::CloseRequest;
        close.window = id;
        out.push_back(close);
        takenAway_.push_back(id);
        return;
    }
}

// A window the layer kept open after that (a dialog closes only through its buttons) is
// made again and shown as it was.
void SdlBackend::remakeTakenAway(std::vector<InputEvent>& out) {
    for (WindowId id : std::exchange(takenAway_, {})) {
        SdlWindow* old = find(id);
        if (!old) continue;
        std::string error;
        SdlWindow* owner = find(old->spec().owner);
        auto remade = old->remake(owner ? owner->handle() : nullptr, error);
        if (!remade) {
            std::fprintf(stderr, "quorvex: %s\n", error.c_str());
            continue;
        }
        std::fprintf(stderr, "quorvex: the window \"%s\" closes only through its own buttons; it is shown again\n",
                     old->title().c_str());
        windows_[id] = std::move(remade);
        InputEvent exposed;
        exposed.type = InputEvent::Type::Exposed;
        exposed.window = id;
        out.push_back(exposed);
    }
}

void SdlBackend::position(WindowId id, int& x, int& y) {
    x = y = 0;
    if (auto* w = find(id)) w->position(x, y);
}

// The usable bounds of the display that shows the main window.
gdi::Rect SdlBackend::workArea() {
    int display = 0;
    if (auto* w = find(mainWindow_)) display = std::max(0, SDL_GetWindowDisplayIndex(w->handle()));
    SDL_Rect r;
    if (SDL_GetDisplayUsableBounds(display, &r) != 0) return Backend::workArea();
    return {sdl::FloorDiv(r.x, scale_), sdl::FloorDiv(r.y, scale_), sdl::FloorDiv(r.x + r.w, scale_),
            sdl::FloorDiv(r.y + r.h, scale_)};
}

// Without a desktop SDL falls back to drivers that show nothing; one is used only when
// asked for by name in SDL_VIDEODRIVER.
bool ShowsNothing(const char* driver) {
    if (!driver || (SDL_strcasecmp(driver, "offscreen") != 0 && SDL_strcasecmp(driver, "dummy") != 0)) return false;
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    return !asked || SDL_strcasecmp(asked, driver) != 0;
}

// SDL tries its drivers in turn, and one that fails may print a complaint of its own
// (libwayland's "XDG_RUNTIME_DIR is invalid"); so the driver is chosen here from the
// environment, and a missing display is told in the program's words alone.
bool ChooseVideoDriver(std::string& error) {
    auto set = [](const char* name) {
        const char* value = SDL_getenv(name);
        return value && *value;
    };
    if (set("SDL_VIDEODRIVER") || set("WAYLAND_DISPLAY")) return true;
    if (set("DISPLAY")) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
        return true;
    }
    error = "cannot open a display: no X11 or Wayland display was found (DISPLAY and WAYLAND_DISPLAY are not set)";
    return false;
}

}  // namespace

std::unique_ptr<Backend> CreateSdlBackend(const SdlOptions& options, std::string& error) {
    if (options.scale < 0 || options.scale > sdl::kMaxScale) {
        error = "the display scale must be 0 (automatic) or 1 to " + std::to_string(sdl::kMaxScale) +
                ", not " + std::to_string(options.scale);
        return nullptr;
    }
    SetDesktopHints();
    if (!ChooseVideoDriver(error)) return nullptr;
    sdl::CatchX11Failures(options.displayLost);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        const char* display = SDL_getenv("DISPLAY");
        error = "cannot open a display: " +
                sdl::DisplayStartFailure({display ? display : "", SDL_GetError(),
                                          sdl::DescriptorsLeft(sdl::kDescriptorsToConnect), sdl::DescriptorLimit()});
        return nullptr;
    }
    auto video = std::make_unique<SdlVideo>();
    if (ShowsNothing(SDL_GetCurrentVideoDriver())) {
        error = "cannot open a display: no X11 or Wayland display was found (DISPLAY and WAYLAND_DISPLAY are not set)";
        return nullptr;
    }
    const bool x11 = sdl::WatchX11Connection();
    SDL_StopTextInput();  // keys arrive as key events; the layer makes characters itself
    SdlOptions effective = options;
    if (effective.scale == 0) effective.scale = sdl::AutomaticScale();
    sdl::PresentChoice choice = sdl::ChoosePresentPath(options.present);
    effective.present = choice.path;
    if (options.verbose)
        std::fprintf(stderr, "quorvex: presenting through %s (%s)\n",
                     choice.path == PresentPath::Surface ? "the window surface" : "the OpenGL renderer",
                     choice.reason.c_str());
    return std::make_unique<SdlBackend>(std::move(video), effective, x11);
}

}  // namespace platform
