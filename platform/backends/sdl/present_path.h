// How the SDL backend puts pixels on the screen: through an accelerated renderer that
// waits for the display's refresh, or straight into the window's surface (shared memory
// on X11), pushing only the rectangles that changed. The second is what a machine whose
// only OpenGL is a software rasteriser (virtual machines, remote desktops, Xvfb) does best.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform {

enum class PresentPath { Automatic, Gl, Surface };

// "gl" or "surface" (nothing for any other text).
std::optional<PresentPath> PresentPathNamed(std::string_view name);

}  // namespace platform

namespace platform::sdl {

struct PresentChoice {
    PresentPath path;
    std::string reason;  // why, in a few words, for --verbose
};

// What the choice depends on, as this process finds it.
struct MachineFacts {
    bool softwareAsked = false;    // LIBGL_ALWAYS_SOFTWARE, or GALLIUM_DRIVER a software one
    bool renderNode = false;       // a GPU render node in /dev/dri this process may open
    bool x11 = false;              // SDL's video driver is x11
    bool directRendering = false;  // the X server offers DRI3 or DRI2
};
MachineFacts ProbeMachine();

// Resolves Automatic: the renderer where OpenGL is likely to be hardware, the window
// surface where it can only be software or absent. The first form probes the machine
// (for the running SDL video driver).
PresentChoice ChoosePresentPath(PresentPath asked);
PresentChoice ChoosePresentPath(PresentPath asked, const MachineFacts& facts);

}  // namespace platform::sdl
