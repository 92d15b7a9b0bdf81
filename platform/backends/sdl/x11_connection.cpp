/*
 * Routes Xlib's two failure callbacks into the backend and reads raw X11 data out of SDL windows
 * and events. CatchX11Failures stores the callback that OnConnectionLost runs, and
 * WatchX11Connection installs both handlers again once SDL reports the x11 driver. X11WindowOf
 * records the display it meets in `watched`, which TakeX11Errors then syncs and clears.
 */
#include "platform/backends/sdl/x11_connection.h"

#include <SDL2/SDL_syswm.h>
#include <X11/Xlib.h>
#include <unistd.h>

#include <utility>

namespace platform::sdl {
namespace {

// Built on first use, so it exists whenever a handler asks for it; empty until CatchX11Failures
// fills it.
std::function<void()>& Lost() {
    static std::function<void()> lost;
    return lost;
}

// Xlib must not be returned to from here: the connection is unusable.
int OnConnectionLost(Display*) {
    static bool once = false;
    // `once` is set before the call, so a second connection error raised inside the callback skips
    // it and goes straight to _exit.
    if (!once && Lost()) {
        once = true;
        Lost()();
    }
    _exit(2);
}

// Xlib ignores the result; merely returning lets the program go on.
int OnProtocolError(Display*, XErrorEvent*) { return 0; }

bool installed = false;
Display* watched = nullptr;  // the connection, once a window has shown it

}  // namespace

void CatchX11Failures(std::function<void()> lost) {
    Lost() = std::move(lost);
    XSetIOErrorHandler(OnConnectionLost);
    XSetErrorHandler(OnProtocolError);
}

bool WatchX11Connection() {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver || SDL_strcmp(driver, "x11") != 0) return false;
    installed = true;
    watched = nullptr;
    XSetIOErrorHandler(OnConnectionLost);
    XSetErrorHandler(OnProtocolError);
    // Raw X events show when another client destroys one of the windows.
    SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
    return true;
}

unsigned long X11WindowOf(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return 0;
    // Without such a lookup since the last WatchX11Connection, TakeX11Errors has no display to
    // sync.
    watched = info.info.x11.display;
    return info.info.x11.window;
}

void TakeX11Errors() {
    if (installed && watched) XSync(watched, False);
    watched = nullptr;  // SDL closes this connection next; a later start opens another
}

unsigned long X11KeyWindow(const SDL_Event& event) {
    if (event.type != SDL_SYSWMEVENT || !event.syswm.msg || event.syswm.msg->subsystem != SDL_SYSWM_X11) return 0;
    const XEvent& x = event.syswm.msg->msg.x11.event;
    return x.type == KeyPress || x.type == KeyRelease ? x.xkey.window : 0;
}

unsigned long DestroyedX11Window(const SDL_Event& event) {
    if (event.type != SDL_SYSWMEVENT || !event.syswm.msg || event.syswm.msg->subsystem != SDL_SYSWM_X11) return 0;
    const XEvent& x = event.syswm.msg->msg.x11.event;
    return x.type == DestroyNotify ? x.xdestroywindow.window : 0;
}

void EndWaitForUnmapOfDestroyed(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
    XEvent unmap{};
    unmap.xunmap.type = UnmapNotify;
    unmap.xunmap.display = info.info.x11.display;
    unmap.xunmap.event = info.info.x11.window;
    unmap.xunmap.window = info.info.x11.window;
    // Goes to the head of Xlib's local queue; nothing is sent to the server.
    XPutBackEvent(info.info.x11.display, &unmap);
}

}  // namespace platform::sdl
