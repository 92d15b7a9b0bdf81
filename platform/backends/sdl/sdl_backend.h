// The desktop backend: every top-level window of the layer is a real desktop window
// shown through SDL2.
#pragma once

#include "platform/backend.h"
#include "platform/backends/sdl/present_path.h"

#include <functional>
#include <memory>
#include <string>

namespace platform {

struct SdlOptions {
    bool vsync = true;  // the main window's presents wait for the display's refresh
    int scale = 1;      // desktop pixels per surface pixel, 1 to 8; 0 chooses from the DPI
    // Called once when the connection to the display is gone: it finishes what it must
    // without the display and ends the process (else the process ends with status 2).
    std::function<void()> displayLost = nullptr;
    PresentPath present = PresentPath::Automatic;  // chosen for the machine unless given
    bool verbose = false;                          // says on stderr which path was chosen and why
};

// Null with `error` set when the display cannot be used or the options are out of range.
std::unique_ptr<Backend> CreateSdlBackend(const SdlOptions& options, std::string& error);

}  // namespace platform
