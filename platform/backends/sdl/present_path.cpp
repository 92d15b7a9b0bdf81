/*
 * Decides between the OpenGL renderer and the window surface. An explicit request is taken as it
 * is; Automatic is settled from facts that ProbeMachine gathers from the environment, /dev/dri and
 * the X server. Probing is kept apart from deciding, so the choice depends only on the arguments
 * given. SDL video must be running before the probe, since the driver's name comes from SDL.
 */
#include "platform/backends/sdl/present_path.h"

#include <SDL2/SDL.h>
#include <X11/Xlib.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <unistd.h>

namespace platform {

std::optional<PresentPath> PresentPathNamed(std::string_view name) {
    if (name == "gl") return PresentPath::Gl;
    if (name == "surface") return PresentPath::Surface;
    return std::nullopt;
}


}  // namespace platform

namespace platform::sdl {
namespace {

// Mesa told to rasterise in software.
bool SoftwareAsked() {
    const char* always = std::getenv("LIBGL_ALWAYS_SOFTWARE");
    // Unset, empty and "0" all count as not asked, and GALLIUM_DRIVER is looked at next.
    if (always && *always && std::strcmp(always, "0") != 0) return true;
    const char* gallium = std::getenv("GALLIUM_DRIVER");
    return gallium && (std::strcmp(gallium, "llvmpipe") == 0 || std::strcmp(gallium, "softpipe") == 0);
}

// A GPU this process may use: a render node of the kernel's DRM it can open.
bool HasRenderNode() {
    // With an error code passed, a missing /dev/dri gives an empty loop and so false, not an
    // exception.
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ec))
        if (entry.path().filename().string().starts_with("renderD") && access(entry.path().c_str(), R_OK | W_OK) == 0)
            return true;
    return false;
}

// An X server that lets clients render directly (DRI3 or DRI2); without it, GLX is
// Mesa's software rasteriser whatever the GPU.
bool XServerRendersDirectly() {
    // A short-lived connection, separate from SDL's own and closed before returning.
    Display* display = XOpenDisplay(nullptr);
    if (!display) return false;
    int opcode = 0, event = 0, error = 0;
    bool direct = XQueryExtension(display, "DRI3", &opcode, &event, &error) ||
                  XQueryExtension(display, "DRI2", &opcode, &event, &error);
    XCloseDisplay(display);
    return direct;
}

}  // namespace

MachineFacts ProbeMachine() {
    MachineFacts facts;
    facts.softwareAsked = SoftwareAsked();
    facts.renderNode = HasRenderNode();
    const char* driver = SDL_GetCurrentVideoDriver();
    facts.x11 = driver && std::strcmp(driver, "x11") == 0;
    // Asked only under SDL's x11 driver, so under Wayland no X connection is opened.
    facts.directRendering = facts.x11 && XServerRendersDirectly();
    return facts;
}

PresentChoice ChoosePresentPath(PresentPath asked, const MachineFacts& facts) {
    if (asked != PresentPath::Automatic) return {asked, "asked for with --present"};
    // The order settles which reason is reported: with software rendering set and no render node,
    // the first is given.
    if (facts.softwareAsked) return {PresentPath::Surface, "OpenGL is set to software rendering"};
    if (!facts.renderNode) return {PresentPath::Surface, "no GPU render node in /dev/dri: OpenGL would be software"};
    if (facts.x11 && !facts.directRendering)
        return {PresentPath::Surface, "the X server offers no direct rendering: OpenGL would be software"};
    return {PresentPath::Gl, "a GPU is available"};
}

PresentChoice ChoosePresentPath(PresentPath asked) {
    // When a path was asked for, the facts go unread, so default ones are passed and the probe is
    // skipped.
    return asked == PresentPath::Automatic ? ChoosePresentPath(asked, ProbeMachine())
                                           : ChoosePresentPath(asked, MachineFacts{});
}

}  // namespace platform::sdl
