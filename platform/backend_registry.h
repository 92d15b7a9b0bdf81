// The display backends of this build, by name: the host looks the one it needs up here
// instead of knowing each backend. A new backend is one more line in the table of
// registry.cpp (docs/porting.md).
#pragma once

#include "platform/backend.h"

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace platform {

struct BackendOptions {
    bool vsync = true;     // the main window's presents wait for the display's refresh
    int scale = 0;         // desktop pixels per surface pixel; 0 chooses from the DPI
    bool desktop = false;  // the layer's own desktop, for a backend that can keep one
    // For a backend on a real display: called once when the connection to it is gone; it
    // finishes what it must without the display and ends the process.
    std::function<void()> displayLost = nullptr;
    std::string present;   // how a backend with several ways shows windows ("gl", "surface"); empty: its choice
    bool verbose = false;  // the backend says on stderr what it chose
};

struct BackendEntry {
    const char* name;
    // Shows windows to a person in real time (recordings then take their delays from the
    // clock); the player's choice when no other is asked for.
    bool shows;
    // Whether this machine can run it now (a display is there); quick, and changes nothing.
    bool (*available)();
    // The backend, or null with `error` saying what is missing.
    std::unique_ptr<Backend> (*create)(const BackendOptions& options, std::string& error);
};

// Every backend of this build, the preferred ones for showing windows first.
std::span<const BackendEntry> Backends();
// The backend of that name, or null.
const BackendEntry* FindBackend(std::string_view name);
// The backend that shows windows: the first available one that shows, or else the first
// that shows (whose create() then says what is missing); null when the build has none.
const BackendEntry* DisplayBackend();

}  // namespace platform
