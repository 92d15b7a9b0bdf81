// The table of backends. Headless is always there; SDL (in a build with it) needs an X11
// or Wayland display; the page's backend is there in the browser build.
#include "platform/backend_registry.h"

#include "platform/backends/headless/headless_backend.h"
#ifdef ZELPH_WITH_SDL
#include "platform/backends/sdl/sdl_backend.h"
#endif
#ifdef ZELPH_WITH_WEB
#include "platform/backends/web/web_backend.h"
#endif

#include <cstdlib>

namespace platform {
namespace {

std::unique_ptr<Backend> CreateHeadless(const BackendOptions& options, std::string&) {
    if (options.desktop) return std::make_unique<HeadlessBackend>(kHeadlessDesktopWidth, kHeadlessDesktopHeight);
    return std::make_unique<HeadlessBackend>();
}

#ifdef ZELPH_WITH_SDL
bool Set(const char* variable) {
    const char* value = std::getenv(variable);
    return value && *value;
}

std::unique_ptr<Backend> CreateSdl(const BackendOptions& options, std::string& error) {
    SdlOptions sdl{options.vsync, options.scale, options.displayLost};
    sdl.present = PresentPathNamed(options.present).value_or(PresentPath::Automatic);
    sdl.verbose = options.verbose;
    return CreateSdlBackend(sdl, error);
}
#endif

#ifdef ZELPH_WITH_WEB
std::unique_ptr<Backend> CreateWeb(const BackendOptions& options, std::string&) {
    return CreateWebBackend(options.vsync, options.scale);
}
#endif

// The ones that show windows first, in the order they are preferred.
const BackendEntry kBackends[] = {
#ifdef ZELPH_WITH_WEB
    {"web", true, [] { return true; }, CreateWeb},
#endif
#ifdef ZELPH_WITH_SDL
    {"sdl", true, [] { return Set("DISPLAY") || Set("WAYLAND_DISPLAY"); }, CreateSdl},
#endif
    {"headless", false, [] { return true; }, CreateHeadless},
};

}  // namespace

std::span<const BackendEntry> Backends() { return kBackends; }

const BackendEntry* FindBackend(std::string_view name) {
    for (const BackendEntry& entry : kBackends)
        if (name == entry.name) return &entry;
    return nullptr;
}

const BackendEntry* DisplayBackend() {
    const BackendEntry* first = nullptr;
    for (const BackendEntry& entry : kBackends) {
        if (!entry.shows) continue;
        if (entry.available()) return &entry;
        if (!first) first = &entry;
    }
    return first;
}

}  // namespace platform
