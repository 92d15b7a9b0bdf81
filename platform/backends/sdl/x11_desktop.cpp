/*
 * Sets decoration hints on an SDL window and works out the desktop's DPI, both by direct Xlib
 * calls. AskForCaptionAndBorderOnly uses SDL's own connection, whereas X11DesktopDpi opens a
 * short-lived one and closes it on return. The DPI comes from the resource text through XftDpiIn,
 * or from the screen's measurements if that yields nothing.
 */
#include "platform/backends/sdl/x11_desktop.h"

#include <SDL2/SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <charconv>
#include <cstring>
#include <memory>

namespace platform::sdl {
namespace {

// The fields and bits of the _MOTIF_WM_HINTS property that window managers read.
constexpr unsigned long kHintFunctions = 1, kHintDecorations = 2;
constexpr unsigned long kFunctionMove = 4;
constexpr unsigned long kDecorationBorder = 2, kDecorationTitle = 8;

// Xlib takes format 32 property data as an array of longs, even where long is 64 bits, so each
// field is long-sized and the struct counts as five elements.
struct MotifHints {
    unsigned long flags, functions, decorations;
    long inputMode;
    unsigned long status;
};

bool OnX11() {
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver && std::strcmp(driver, "x11") == 0;
}

struct DisplayCloser {
    void operator()(Display* d) const { XCloseDisplay(d); }
};

std::string_view Trimmed(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

}  // namespace

void AskForCaptionAndBorderOnly(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
    MotifHints hints{kHintFunctions | kHintDecorations, kFunctionMove, kDecorationBorder | kDecorationTitle, 0, 0};
    Display* display = info.info.x11.display;
    Atom atom = XInternAtom(display, "_MOTIF_WM_HINTS", False);
    XChangeProperty(display, info.info.x11.window, atom, atom, 32, PropModeReplace,
                    reinterpret_cast<unsigned char*>(&hints), sizeof hints / sizeof(long));
    // Sends the request now instead of leaving it in Xlib's output buffer.
    XFlush(display);
}

std::optional<float> XftDpiIn(std::string_view resources) {
    constexpr std::string_view kName = "Xft.dpi:";
    while (!resources.empty()) {
        size_t end = resources.find('\n');
        std::string_view line = resources.substr(0, end);
        resources = end == std::string_view::npos ? std::string_view() : resources.substr(end + 1);
        if (!line.starts_with(kName)) continue;
        std::string_view value = Trimmed(line.substr(kName.size()));
        float dpi = 0;
        auto [last, ec] = std::from_chars(value.data(), value.data() + value.size(), dpi);
        // The number must fill the trimmed value: "Xft.dpi: 96" gives 96, while "96dpi" stops at
        // the d and the search goes on to later lines.
        if (ec == std::errc() && last == value.data() + value.size() && dpi > 0) return dpi;
    }
    return std::nullopt;
}

std::optional<float> X11DesktopDpi() {
    if (!OnX11()) return std::nullopt;
    std::unique_ptr<Display, DisplayCloser> display(XOpenDisplay(nullptr));
    if (!display) return std::nullopt;
    if (const char* resources = XResourceManagerString(display.get()))
        if (auto dpi = XftDpiIn(resources)) return dpi;
    int screen = DefaultScreen(display.get());
    int millimetres = DisplayWidthMM(display.get(), screen);
    if (millimetres <= 0) return std::nullopt;
    // For example, 1920 pixels across 508 mm give 1920 * 25.4 / 508 = 96 DPI.
    return float(DisplayWidth(display.get(), screen)) * 25.4f / float(millimetres);
}

}  // namespace platform::sdl
