// The player around the program: it chooses the display, runs a script, records the
// main window, and keeps a few keys for itself (F12 screenshots, Pause).
#pragma once

#include "platform/host/options.h"

#include <string>

namespace host {

// Sets everything up before WinMain runs; false with error when something can't be had.
bool StartPlayer(const Options& options, std::string& error);
// Finishes a recording; false with error when it could not be written.
bool StopPlayer(std::string& error);

}  // namespace host
