// Script commands for the layer's own desktop (a backend without a window manager, such
// as --headless --desktop), in desktop coordinates:
//
//   desktop mouse down left 120 50   also: up; mouse move X Y
//   desktop drag 120 50 300 200      the left button pressed at one point, moved, let go
//   screenshot desktop shot.png      the whole composed desktop, frames and captions too
//
// A line that needs the desktop stops the run when the backend has none.
#pragma once

#include "platform/player/script.h"

#include <map>
#include <string>

namespace host {

std::map<std::string, ScriptParser> DesktopScriptCommands();

// The action of "screenshot desktop FILE.png".
ScriptAction DesktopScreenshot(const std::string& file);

}  // namespace host
